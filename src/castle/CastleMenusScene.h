#pragma once

class DailyQuestMenu;
class Language;
class MonsterView;
class SaveLoad;
class SceneObject;
class TavernMenu;
class TowerMenu;
class ThroneRoomMenu;

// The castle's menu screens, laid out inside the hub by LayOutCastleWindow.

// The throne room: its three pages (quest board, badges, buildings), their windows and buttons.
void LayOutThroneRoom(ThroneRoomMenu& room, Language& language);
// The daily quest page: ten rows, three chests with their dots, and the chest window.
void LayOutDailyQuests(DailyQuestMenu& menu, Language& language);
// The tavern: the roster of every hero in two lists, the care and hire panels, the hero's information panel,
// Recall All and the item list; a row for each of the heroCount heroes.
void LayOutTavern(TavernMenu& tavern, SaveLoad& sl, int heroCount, Language& language);
// The mage tower: the choice of an owned hero, the hero's view, its skill tree of 25 nodes in five parts, the
// magic altar, the monster book and the monster information panel.
void LayOutMageTower(TowerMenu& tower, MonsterView& monsterView, SaveLoad& sl, int heroCount, Language& language);
