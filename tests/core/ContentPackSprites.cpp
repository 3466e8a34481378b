/*
 * Reduces one named sprite set to plain numbers, turning a failed load into error text so that the
 * caller never sees the exception.
 */
#include "ContentPackSprites.h"

#include <exception>
#include <limits>
#include <set>

#include "platform/Sprite.h"

SpriteSetSummary SummariseSpriteSet(const std::string& name) {
    SpriteSetSummary summary;
    try {
        const SpriteSet& set = SpriteSets::Load(name);
        summary.loaded = true;
        summary.frames = static_cast<int>(set.size());
        summary.fewestColours = std::numeric_limits<int>::max();
        for (const Sprite& frame : set.frames) {
            // Overwritten by each frame, so the summary keeps the size of the last one.
            summary.width = frame.width;
            summary.height = frame.height;
            std::set<uint32_t> colours;
            for (int y = frame.y; y < frame.y + frame.height; ++y)
                for (int x = frame.x; x < frame.x + frame.width; ++x) {
                    const uint32_t pixel = frame.picture->At(x, y);
                    // The low byte is the alpha: fully transparent pixels don't count as a colour.
                    if ((pixel & 0xffu) != 0) colours.insert(pixel);
                }
            summary.fewestColours = std::min(summary.fewestColours, static_cast<int>(colours.size()));
        }
    } catch (const std::exception& e) {
        summary.error = e.what();
    }
    return summary;
}
