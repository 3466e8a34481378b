#pragma once

class CampBattleOverMenu;
class CampModeMenu;
class SaveLoad;
class StoryMap;
class TownMenu;
struct StoryLevels;

// Scene assembly of the town screen and the stage menu, both under the story window, and of the stage-series
// spots of the story levels.

// The town screen over the story map: the town's square and name, taxes, the quest board and the merchant.
TownMenu& LayOutTownMenu(StoryMap& story, SaveLoad& sl);
// The stage menu over the story map: the spot's picture and title, the stage's monsters, the power comparison,
// the repeat rewards and the battle button.
CampModeMenu& LayOutCampModeMenu(StoryMap& story, SaveLoad& sl);
// The towns of the levels go to the town screen and the game state; each authored spot becomes a template of
// its level (hidden, under the story window) that the level build copies onto the map; the story map's town,
// stage and kill seams and the result screen's repeat rewards are filled.
void WireTownsAndStages(StoryMap& story, TownMenu& towns, CampModeMenu& stages, const StoryLevels& levels,
                        CampBattleOverMenu* results);
// The level's stage-series spots that are not finished, copied onto their tiles; each copy points back at its
// authored spot.
void PlaceStageSpots(StoryMap& story);
