#pragma once

class CastleWindow;
class SaveLoad;
class SettingsMenu;
struct OnlineScene;

// The mailbox's screens (the list, the open letter, the settings' mail button) and the power leaderboard on the
// castle's leaderboard page with the hub's button to it; the pictures are the settings' profile pictures.
void LayOutMailAndLeaderboard(const OnlineScene& online, SaveLoad& sl, CastleWindow& castle, SettingsMenu& settings);
