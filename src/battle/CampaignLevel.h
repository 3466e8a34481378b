#pragma once
#include <memory>
#include <vector>

#include "core/Actor.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class Image;
class Text;

// One level button of the arena: its monsters' pictures, its number and the monsters' total power.
class CampaignLevel : public Component {
public:
    std::vector<Ref<Image>> monsters;
    Ref<Text> level;
    Ref<Text> power;
    int powerAmount = 0;
    std::vector<std::shared_ptr<Actor>> levelMonsterActors;
    int expGain = 0;  // what the monsters are worth; the arena pays nothing

    // Shows the level's number, its monsters and their summed power.
    void SetLevel(int level, const std::vector<std::shared_ptr<Actor>>& monsters);
    const std::vector<std::shared_ptr<Actor>>& GetMonsterList() const { return levelMonsterActors; }
};
