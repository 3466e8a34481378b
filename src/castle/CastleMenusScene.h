#pragma once

class DailyQuestMenu;
class Language;
class SceneObject;
class ThroneRoomMenu;

// The castle's menu screens, laid out inside the hub by LayOutCastleWindow.

// The throne room: its three pages (quest board, badges, buildings), their windows and buttons.
void LayOutThroneRoom(ThroneRoomMenu& room, Language& language);
// The daily quest page: ten rows, three chests with their dots, and the chest window.
void LayOutDailyQuests(DailyQuestMenu& menu, Language& language);
