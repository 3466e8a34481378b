#pragma once

class BlackSmithMenu;
class CastleWindow;
class Language;
class SaveLoad;

// The blacksmith's screens inside its page of the castle: the front page by the forge, the forge with its
// scrolling weapon cards and the fortify panel, the inventory with its use, sale and bag panels, and the
// crafting menu with its scrolling recipes; one weapon card per hero of the records. Wires the menus to the game
// state and the hub.
void LayOutBlackSmith(BlackSmithMenu& smith, CastleWindow& hub, SaveLoad& sl, Language& language, int heroCount);
