/*
 * Fills one portrait of the turn queue, hiding the slot letter for heroes.
 */
#include "battle/QueuePrefab.h"

#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/Text.h"

void QueuePrefab::SetUpPrefab(const Picture& sprite, int battlePos, bool isHero) {
    if (avatar) avatar->sprite = SpriteOf(sprite);
    if (!posText) return;
    if (isHero) {
        posText->object().SetShown(false);
        return;
    }
    posText->object().SetShown(true);
    static constexpr const char* letters[] = {"M", "L", "R"};
    // Slots 0, 1 and 2 read "M", "L" and "R"; any other position leaves the text as it was.
    if (battlePos >= 0 && battlePos < 3) posText->text = letters[battlePos];
}
