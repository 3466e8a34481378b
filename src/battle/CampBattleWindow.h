#pragma once
#include <memory>
#include <vector>

#include "core/Actor.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class CampaignWindow;
class Enemy;
class Hero;

// The arena's fight: up to three hero units against up to three monster units, each attacking on its own.
class CampBattleWindow : public Component {
public:
    Ref<CampaignWindow> cw;
    std::vector<Ref<Enemy>> enemyObjs;
    std::vector<Ref<Hero>> heroObjs;
    std::vector<std::shared_ptr<Actor>> playerList;
    std::vector<std::shared_ptr<Actor>> enemyList;
    bool battleOver = false;

    // Sets the units up with clones of the fighters, hides the spare ones and starts every attack loop.
    void StartBattle(std::vector<std::shared_ptr<Actor>> players, std::vector<std::shared_ptr<Actor>> enemies);
    // Ends the fight once: every unit stops and the result panel follows. Nothing is credited.
    void EndBattle(bool winOrLose);
    // The indexes of the units still standing, in unit order.
    std::vector<int> GetAliveHeroes() const;
    std::vector<int> GetAliveEnemies() const;
};
