#pragma once
#include <string>
#include <vector>

#include "core/SaveLoad.h"
#include "core/SettingsMenu.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/ScrollView.h"
#include "platform/Sprite.h"
#include "platform/Text.h"

class BackendClient;
class BackendObject;
class CastleWindow;

// The power leaderboard: the player's picture, power and rank over the strongest players; the castle's panel of
// the day's strongest player.
class PowerMenu : public Component {
public:
    // Never counted in the rank, never listed.
    static constexpr int excludedUserId = 65;
    static constexpr int topListSize = 20;

    Ref<SaveLoad> sl;
    Ref<ScrollView> rect;
    Ref<SceneObject> border;
    Ref<SceneObject> contentParent;  // one PowerUser per child
    Ref<SceneObject> backButton, rewardsButton;
    Ref<Image> currUserImage;
    Ref<Text> currUserPower, currUserRank;
    // Over the empty list while the board cannot be asked for: the game's no-internet words.
    Ref<Text> offlineText;
    Ref<SettingsMenu> settings;  // the profile pictures
    // The service; none: every query reads as offline.
    BackendClient* client = nullptr;

    void OpenLeaderBoardMenu();
    // Uploads the player's power (when logged in) and waits for it, then asks for the rank and the top list.
    Routine UpdateFrontLeaderboard();
    Routine OpenLeaderBoardCo();
    void SetAllUserInfo(const std::vector<std::string>& usernames, const std::vector<int>& power,
                        const std::vector<int>& portrait);
    void OnFailLoadUsers();

    Routine LoadTopTenPowerUsers();
    // Fills the castle's panel of the day's strongest player.
    Routine LoadTopUser(CastleWindow* castle);

    // The profile picture of a stored number; picture 0 for one outside the list.
    Sprite Portrait(int number) const;

private:
    // Sets the player's "power" on the service; false when it was not stored there.
    Routine UploadPower(std::shared_ptr<bool> stored);
    bool Online() const;
    // Fills the castle's panel from the strongest player's record, and shows it; false when a field is missing.
    bool ShowTopUser(const BackendObject& first, CastleWindow* castle) const;
    // Without a connection: the online frame's no-internet report, and its words on the board.
    void ShowOffline();
};
