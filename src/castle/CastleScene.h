#pragma once
#include <vector>

class BlackSmithMenu;
class CastleWindow;
class Component;
class SceneObject;
class SettingsMenu;
class DailyQuestMenu;
class FarmMenu;
class FishingMenu;
class MonsterView;
class RecordSet;
class SceneAssembly;
class ShipMenu;
class TavernMenu;
class ThroneRoomMenu;
class DungeonMenu;

// The castle's objects the game state and the other rooms hold.
struct CastleScene {
    CastleWindow* window = nullptr;
    ShipMenu* ship = nullptr;
    TavernMenu* tavern = nullptr;
    BlackSmithMenu* blackSmith = nullptr;
    MonsterView* monsterView = nullptr;
    DailyQuestMenu* dailyQuests = nullptr;
    FarmMenu* farm = nullptr;
    FishingMenu* fishing = nullptr;
    ThroneRoomMenu* throneRoom = nullptr;
    DungeonMenu* partyPicker = nullptr;
    // The decorations the animation level switches: the drifting clouds and the twinkling star shown or hidden,
    // the keep's flag waving (its frame animation) and the balloon floating (its floating effect) or still.
    std::vector<SceneObject*> anims;
    Component* frameAnimation = nullptr;
    Component* floatingEffect = nullptr;
};

// Scene assembly of the castle hub: the castle window in its place of the window order, the castle drawn with
// its building buttons, the marks, the energy texts and the ship, and its menus (hidden panels the hub shows).
// The buildings, badges and daily quests come from the authored records.
CastleScene LayOutCastleWindow(SceneAssembly& scene, const RecordSet& records);
// Hands the settings the castle's decorations that its animation level switches.
void WireCastleAnimations(SettingsMenu& settings, const CastleScene& castle);
