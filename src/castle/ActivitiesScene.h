#pragma once

class BalloonMenu;
class CastleWindow;
class FarmMenu;
class FishingMenu;
class Language;
class RecordSet;
class SaveLoad;
class SceneAssembly;
class ShipMenu;
class TreasureMenu;

// The castle's side activities, each laid out as a hidden page of the hub by LayOutCastleWindow.

// The ship: the destination list, the crew picker with the reward view, and the early-return panel.
ShipMenu& LayOutShipMenu(CastleWindow& hub, SaveLoad& sl, const RecordSet& records, Language& language);
// Siren Rock: the three chests, the buy buttons and the reward window.
TreasureMenu& LayOutTreasureMenu(CastleWindow& hub, SaveLoad& sl, Language& language);
// The gem exchange the balloon flies in with: the gold packs, the item packs, the confirmation and success.
BalloonMenu& LayOutBalloonMenu(CastleWindow& hub, SaveLoad& sl, const RecordSet& records, Language& language);
// The farm screen, over the story map on a canvas of its own: the plot, its plant, the buttons and the seed list.
FarmMenu& LayOutFarmMenu(SceneAssembly& scene, SaveLoad& sl, const RecordSet& records, Language& language);
// Fishing at a spot of the story map, on a canvas of its own: the sea, the rod and float, the rod buttons and
// the catch.
FishingMenu& LayOutFishingMenu(SceneAssembly& scene, SaveLoad& sl, const RecordSet& records, Language& language);
