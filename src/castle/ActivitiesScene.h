#pragma once

class BalloonMenu;
class CastleWindow;
class Language;
class RecordSet;
class SaveLoad;
class ShipMenu;
class TreasureMenu;

// The castle's side activities, each laid out as a hidden page of the hub by LayOutCastleWindow.

// The ship: the destination list, the crew picker with the reward view, and the early-return panel.
ShipMenu& LayOutShipMenu(CastleWindow& hub, SaveLoad& sl, const RecordSet& records, Language& language);
// Siren Rock: the three chests, the buy buttons and the reward window.
TreasureMenu& LayOutTreasureMenu(CastleWindow& hub, SaveLoad& sl, Language& language);
// The gem exchange the balloon flies in with: the gold packs, the item packs, the confirmation and success.
BalloonMenu& LayOutBalloonMenu(CastleWindow& hub, SaveLoad& sl, const RecordSet& records, Language& language);
