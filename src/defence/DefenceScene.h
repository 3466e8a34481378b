#pragma once

class CastleWindow;
class DailyQuestMenu;
class DefenceMap;
class DefenceMenu;
class SaveLoad;
class SceneAssembly;
class SceneObject;
struct DefenceRecords;

// The defence mode's objects the other rooms hold.
struct DefenceScene {
    DefenceMap* map = nullptr;
    DefenceMenu* menu = nullptr;
};

// Scene assembly of the tower-defence screens: the defence window in its place of the window order, with the
// match's map on its object, and the defence menu (world map, level panel, raid and present panel, team picker)
// as a hidden menu of the castle window, whose hub opens it.
DefenceScene LayOutDefenceWindow(SceneAssembly& scene, SceneObject& castleWindow);

// Hands the authored kingdoms to the match's map, one world-map button per kingdom to the menu, and the menu the
// game state, the castle and the daily quests.
void WireDefence(const DefenceScene& defence, const DefenceRecords* content, SaveLoad& sl, CastleWindow& castle,
                 DailyQuestMenu* dailyQuests);
