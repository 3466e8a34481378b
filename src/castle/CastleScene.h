#pragma once
#include <nlohmann/json.hpp>

class BlackSmithMenu;
class CastleWindow;
class DailyQuestMenu;
class FarmMenu;
class MonsterView;
class SceneAssembly;
class ShipMenu;
class TavernMenu;
class ThroneRoomMenu;

// The castle's objects the game state and the other rooms hold.
struct CastleScene {
    CastleWindow* window = nullptr;
    ShipMenu* ship = nullptr;
    TavernMenu* tavern = nullptr;
    BlackSmithMenu* blackSmith = nullptr;
    MonsterView* monsterView = nullptr;
    DailyQuestMenu* dailyQuests = nullptr;
    FarmMenu* farm = nullptr;
    ThroneRoomMenu* throneRoom = nullptr;
};

// Scene assembly of the castle hub: the castle window in its place of the window order, its energy texts and
// its menus (hidden panels the hub shows). The scene values' "castle" section gives the number of buildings
// the game state keeps and of the throne room's badges.
CastleScene LayOutCastleWindow(SceneAssembly& scene, const nlohmann::json& sceneValues);
