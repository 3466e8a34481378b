/*
 * Shows an actor's recurring effects as a row of small icons. Make creates the hidden row once for
 * a figure, and Show is then called with that row whenever the effects change.
 */
#include "defence/RecurringIcons.h"

#include <string>

#include "core/Ability.h"
#include "core/Actor.h"
#include "core/RecordAssets.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"

namespace RecurringIcons {

void Show(const std::vector<Ref<SpriteRenderer>>& icons, const Actor& actor) {
    const std::vector<std::shared_ptr<Ability>>& effects = actor.recurAbilities;
    for (size_t i = 0; i < icons.size(); ++i) {
        SpriteRenderer* icon = icons[i].get();
        if (!icon) continue;
        // An empty effect hides its own slot and does not shift the later ones; effects beyond the
        // last icon are not shown.
        const bool shown = i < effects.size() && effects[i];
        if (shown) icon->sprite = SpriteOf(effects[i]->aSpriteRecurIcon);
        icon->object().SetShown(shown);
    }
}

std::vector<Ref<SpriteRenderer>> Make(SceneObject& figure, float y) {
    std::vector<Ref<SpriteRenderer>> icons;
    for (int i = 0; i < slots; ++i) {
        SceneObject& slot = figure.CreateChild("RecurIcon" + std::to_string(i));
        // The three slots stand at x -5, 0 and 5 from the figure's centre.
        slot.SetLocalPosition({-5.f + 5.f * static_cast<float>(i), y, 0.f});
        slot.SetLocalScale({0.3f, 0.3f, 1.f});
        auto& icon = slot.AddComponent<SpriteRenderer>();
        icon.sortingOrder = 3;
        slot.SetShown(false);
        icons.push_back(&icon);
    }
    return icons;
}

}  // namespace RecurringIcons
