#pragma once
#include <memory>
#include <vector>

#include "defence/CustomDefMap.h"
#include "platform/Component.h"

class Actor;

// The defence world map of kingdoms and the match played on it. The menu hands a match its kingdom, level and
// team here; the match itself starts when the defence window opens.
class DefenceMap : public Component {
public:
    // The kingdoms in order.
    std::vector<CustomDefMap> defenceMaps;
    // The match is paused: walkers and timed moves wait.
    bool paused = false;
    // The match to play: its kingdom, the level's index and record, and the team in pick order.
    int currKingdom = 0;
    int kingdomLevel = 0;
    Def_Levels* currLevel = nullptr;
    std::vector<std::shared_ptr<Actor>> currHeroes;

    // Chooses the kingdom and level of the next match.
    void SetDefMapVariables(int kingdom, int level);
    // Back to the castle, every other screen closed.
    void CloseToCastle();
};
