/*
 * Looks up the sprite for a picture name, splitting it at "#" into set and frame.
 */
#include "core/PictureSprite.h"

#include <charconv>

#include "platform/Log.h"

Sprite PictureSprite(const Picture& picture) {
    if (picture.empty()) return {};
    const size_t hash = picture.find('#');
    // Without a "#" hash is npos, and substr takes the whole name.
    const std::string set = picture.substr(0, hash);
    size_t frame = 0;
    if (hash != std::string::npos) {
        const char* first = picture.data() + hash + 1;
        // When no number can be read, as in "set#", frame stays 0.
        std::from_chars(first, picture.data() + picture.size(), frame);
    }
    if (!SpriteSets::Exists(set)) {
        Log("no sprite set " + set + " for the picture " + picture);
        return {};
    }
    const SpriteSet& frames = SpriteSets::Load(set);
    return frame < frames.size() ? frames[frame] : Sprite{};
}
