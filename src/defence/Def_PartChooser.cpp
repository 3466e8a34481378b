/*
 * Draws a kingdom's group from its saved state and plays the unlocking. SetupPart sets everything
 * at once, while TurnOffAllClouds starts the gradual change from locked to open. Neither changes
 * the kingdom's own data.
 */
#include "defence/Def_PartChooser.h"

#include <string>

#include "core/Helpers.h"
#include "defence/CustomDefMap.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

Def_PartChooser::Def_PartChooser() = default;
Def_PartChooser::~Def_PartChooser() = default;

void Def_PartChooser::SetupPart(const CustomDefMap& map, bool previousBeat) {
    const bool locked = !map.isUnlocked;
    cloudParent->SetShown(locked);
    for (SceneObject* cloud : cloudParent->Children()) {
        cloud->SetShown(true);
        // Restores the opacity, which an earlier fade may have taken away.
        if (auto* image = cloud->GetComponent<Image>()) image->color.a = 1.f;
    }
    unlockButton->SetShown(locked);
    levelButton->SetShown(!locked);
    const Vec2 stars = map.GetTotalStarAmount();
    const int earned = static_cast<int>(stars.x), possible = static_cast<int>(stars.y);
    levelStarText->text = std::to_string(earned) + "/" + std::to_string(possible);
    // Red tells that the caller reported the previous kingdom as not yet beaten.
    unlockText->color = previousBeat ? Color::White() : Color{1.f, 0.f, 0.f, 1.f};
    unlockText->text = unlockQuestNum == noQuestYet ? "" : "Q" + std::to_string(unlockQuestNum);
    present->SetShown(earned == possible && map.isPresentTaken == 0);
}

void Def_PartChooser::TurnOffAllClouds() { StartRoutine(TurnOffCloudsCo()); }

Routine Def_PartChooser::TurnOffCloudsCo() {
    unlockButton->SetShown(false);
    for (SceneObject* cloud : cloudParent->Children()) {
        if (auto* image = cloud->GetComponent<Image>()) StartRoutine(Helpers::FadeOutObject(image, 0.07f, true));
        // The fade itself is not awaited, just this pause, so the level button appears half a
        // second after the last cloud starts to fade.
        co_await Wait::Seconds(0.5f);
    }
    levelButton->SetShown(true);
}
