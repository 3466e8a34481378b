/*
 * Fills one level's entry with its number, monster pictures and total power, and keeps the
 * monsters and their summed experience for later use.
 */
#include "battle/CampaignLevel.h"

#include <string>

#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

void CampaignLevel::SetLevel(int levelNumber, const std::vector<std::shared_ptr<Actor>>& monsterActors) {
    level->text = std::to_string(levelNumber);
    for (size_t i = 0; i < monsterActors.size(); ++i) {
        const auto& monster = monsterActors[i];
        if (i < monsters.size()) {
            monsters[i]->object().SetShown(true);
            monsters[i]->sprite = SpriteOf(monster->heroImage);
        }
        // Monsters without a picture slot count too. The totals and the list grow from what they
        // hold, so SetLevel expects a fresh object.
        powerAmount += monster->GetPower();
        levelMonsterActors.push_back(monster);
        expGain += monster->exp;
    }
    for (size_t i = monsterActors.size(); i < monsters.size(); ++i) monsters[i]->object().SetShown(false);
    power->text = std::to_string(powerAmount);
}
