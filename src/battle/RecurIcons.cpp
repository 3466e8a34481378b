/*
 * Matches a slot's icons to its fighter's effects by index; hiding them all is the same pass with
 * no actor.
 */
#include "battle/RecurIcons.h"

#include "core/Ability.h"
#include "core/Actor.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"

void ShowRecurIcons(const std::vector<Ref<Image>>& icons, const Actor* actor) {
    const size_t effects = actor ? actor->recurAbilities.size() : 0;
    for (size_t i = 0; i < icons.size(); ++i) {
        if (!icons[i]) continue;
        // An empty effect entry hides its icon without shifting later ones; effects beyond the
        // last icon are not shown.
        const bool shown = i < effects && actor->recurAbilities[i];
        if (shown) icons[i]->sprite = SpriteOf(actor->recurAbilities[i]->aSpriteRecurIcon);
        icons[i]->object().SetShown(shown);
    }
}

void HideRecurIcons(const std::vector<Ref<Image>>& icons) { ShowRecurIcons(icons, nullptr); }
