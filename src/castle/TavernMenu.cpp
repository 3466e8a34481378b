#include "castle/TavernMenu.h"

#include <algorithm>

#include "core/SaveLoad.h"
#include "platform/SceneObject.h"

void TavernMenu::OnTavernOpen() { object().SetShown(true); }

void TavernMenu::DailyTavernUpdate() {
    const int tavernLevel = sl->BuildingLevel(3);
    if (tavernLevel <= 0) return;
    const float share = tavernLevel <= 2 ? 0.1f : 0.25f;
    for (const auto& hero : sl->heroActors) {
        if (!hero) continue;
        const int heal = static_cast<int>(static_cast<float>(hero->maxHealth) * share);
        hero->health = std::min(hero->maxHealth, hero->health + heal);
    }
}

float TavernMenu::RecallPercOff() const {
    switch (sl->BuildingLevel(0)) {
        case 3: return 0.8f;
        case 2: return 0.65f;
        default: return 0.5f;
    }
}
