/*
 * Runs the power leaderboard and the castle's display of the strongest player. Opening the menu
 * starts two routines side by side: one slides the border in, the other stores the player's own
 * power, counts the stronger players for the rank and then fills the rows, strictly in that order.
 * The loading overlay is raised for the queries and lowered when their results have been handled.
 * LoadTopUser is a separate path that writes to the castle window instead of this menu's rows.
 */
#include "online/PowerMenu.h"

#include "castle/CastleWindow.h"
#include "core/AvatarButton.h"
#include "core/Helpers.h"
#include "core/LoadingScreen.h"
#include "core/SaveLoad.h"
#include "core/SettingsMenu.h"
#include "online/PowerUser.h"
#include "online/Web.h"
#include "platform/BackendClient.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/ScrollView.h"
#include "platform/Text.h"

namespace {
constexpr Vec3 borderStart{-8.3f, -266.f, 1.f}, borderOpen{0.f, -77.f, 1.f};
constexpr float borderSeconds = 0.55f;

void Overlay(SaveLoad* sl, bool shown) {
    // Any missing link in this chain makes the call do nothing, so callers needn't test for the
    // overlay.
    LoadingScreen* overlay = sl && sl->helper ? sl->helper->loadingScreen.get() : nullptr;
    if (!overlay) return;
    if (shown) overlay->OpenLoadingScreen(false, true);
    else overlay->object().SetShown(false);
}
}  // namespace

bool PowerMenu::Online() const { return client && Web::CheckInternetConnection(); }

void PowerMenu::ShowOffline() {
    // With a Web object the failure is reported there; without one, just the overlay is lowered.
    // The offline text appears in both cases.
    if (Web::web) Web::web->OnlineFailReason(0);
    else Overlay(sl.get(), false);
    if (offlineText) offlineText->object().SetShown(true);
}

Sprite PowerMenu::Portrait(int number) const {
    // A number without an avatar, or an avatar without an image, gives an empty sprite, so callers
    // can assign the result directly.
    const AvatarButton* avatar = settings ? settings->AvatarFor(number) : nullptr;
    return avatar && avatar->avatarImage ? avatar->avatarImage->sprite : Sprite{};
}

void PowerMenu::OpenLeaderBoardMenu() {
    // What an earlier opening left visible is hidden before the menu is shown. The back button
    // returns after the slide, the rows once SetAllUserInfo has filled them.
    if (backButton) backButton->SetShown(false);
    if (rewardsButton) rewardsButton->SetShown(false);
    if (border) border->SetLocalPosition(borderStart);
    if (contentParent) contentParent->SetShown(false);
    if (offlineText) offlineText->object().SetShown(false);
    object().SetShown(true);
    StartRoutine(UpdateFrontLeaderboard());
    if (currUserImage) currUserImage->sprite = Portrait(PreferenceStore::Shared().GetInt(SettingsMenu::avatarKey));
    if (currUserPower && sl) currUserPower->text = std::to_string(sl->GetTotalPlayerPower());
    StartRoutine(OpenLeaderBoardCo());
    if (rect) rect->SetVerticalNormalizedPosition(1.f);
}

Routine PowerMenu::OpenLeaderBoardCo() {
    // Waiting for the slide keeps the back button hidden while the border moves; without a border
    // it appears at once.
    if (border) co_await Helpers::MoveObjectLocalCo(border, borderOpen, borderSeconds);
    if (backButton) backButton->SetShown(true);
}

Routine PowerMenu::UpdateFrontLeaderboard() {
    // The player's own record is brought up to date before it is counted against the others.
    if (sl && sl->isLoggedIn && Online()) {
        // The flag carries the outcome out of the awaited routine. It starts false and is set only
        // after the save, so every early exit of UploadPower reads as "not stored". The
        // leaderboard loads either way.
        auto stored = std::make_shared<bool>(false);
        co_await UploadPower(stored);
        if (!*stored) Log("leaderboard: the power could not be stored; the rank counts the last one stored");
    }
    co_await LoadTopTenPowerUsers();
}

Routine PowerMenu::UploadPower(std::shared_ptr<bool> stored) {
    BackendUser* user = client ? client->CurrentUser() : nullptr;
    if (!user || !sl) co_return;
    BackendObject record = user->Get("user_userData");
    // The user's linked record is fetched before its power is set, and a failed fetch ends the
    // routine with nothing written.
    AsyncTask<> fetched = record.FetchIfNeededAsync();
    co_await fetched;
    if (fetched.IsFaulted()) co_return;
    record.SetInt("power", sl->GetTotalPlayerPower());
    AsyncTask<> saved = record.SaveAsync();
    co_await saved;
    *stored = !saved.IsFaulted();
}

Routine PowerMenu::LoadTopTenPowerUsers() {
    if (!Online()) {
        ShowOffline();
        co_return;
    }
    Overlay(sl.get(), true);
    // The rank is one more than the number of records with strictly greater power, leaving out the
    // excluded id: 4 stronger players give "#5", and players of equal power share a rank.
    const int power = sl ? sl->GetTotalPlayerPower() : 0;
    AsyncTask<int> stronger = client->Query("UserData")
                                  .WhereNotEqualTo("userid", excludedUserId)
                                  .WhereGreaterThan("power", power)
                                  .CountAsync();
    co_await stronger;
    if (stronger.IsFaulted()) co_return;  // the overlay goes at its own time-out
    if (currUserRank) currUserRank->text = "#" + std::to_string(stronger.Result() + 1);

    // The limit applies before the filter in the loop below, so dropping the excluded id or
    // records without power can leave fewer than topListSize entries.
    AsyncTask<std::vector<BackendObject>> top =
        client->Query("UserData").OrderByDescending("power").Limit(topListSize).FindAsync();
    co_await top;
    if (top.IsFaulted()) co_return;
    std::vector<std::string> names;
    std::vector<int> powers, portraits;
    try {
        for (const BackendObject& record : top.Result()) {
            const int recordPower = record.GetInt("power");
            if (recordPower <= 0 || record.GetInt("userid") == excludedUserId) continue;
            names.push_back(record.TryGetText("username"));
            powers.push_back(recordPower);
            portraits.push_back(record.GetInt("portrait"));
        }
    } catch (const BackendReadError& e) {
        // One unreadable field gives up the whole list: the partly filled vectors are dropped, the
        // menu is hidden and the overlay is lowered so that it doesn't stay over the screen.
        Log(std::string("leaderboard: ") + e.what());
        OnFailLoadUsers();
        Overlay(sl.get(), false);
        co_return;
    }
    SetAllUserInfo(names, powers, portraits);
    Overlay(sl.get(), false);
}

void PowerMenu::SetAllUserInfo(const std::vector<std::string>& usernames, const std::vector<int>& power,
                               const std::vector<int>& portrait) {
    if (!contentParent) return;
    const std::vector<SceneObject*> rows = contentParent->Children();
    for (size_t i = 0; i < rows.size(); ++i) {
        // A row needs an entry in all three lists and a power of at least 1, otherwise it is
        // hidden. With 7 players and 10 rows, the last 3 disappear, including any left from an
        // earlier load.
        const bool filled = i < usernames.size() && i < power.size() && i < portrait.size() && power[i] >= 1;
        rows[i]->SetShown(filled);
        if (!filled) continue;
        if (auto* row = rows[i]->GetComponent<PowerUser>())
            row->SetUserInfo(Portrait(portrait[i]), static_cast<int>(i) + 1, usernames[i], power[i]);
    }
    contentParent->SetShown(true);
    if (offlineText) offlineText->object().SetShown(false);
}

void PowerMenu::OnFailLoadUsers() { object().SetShown(false); }

Routine PowerMenu::LoadTopUser(CastleWindow* castle) {
    if (!Online()) {
        if (Web::web) Web::web->OnlineFailReason(0);
        co_return;
    }
    if (!client->CurrentUser()) co_return;  // the service shows its records to signed-in players only
    Overlay(sl.get(), true);
    AsyncTask<std::vector<BackendObject>> top = client->Query("UserData").OrderByDescending("power").Limit(1).FindAsync();
    co_await top;
    // The empty test must come first, because front() on an empty list is undefined.
    if (top.IsFaulted()) Log("leaderboard: the day's strongest player is not shown: " + top.ErrorMessage());
    else if (top.Result().empty() || !ShowTopUser(top.Result().front(), castle))
        Log("leaderboard: the day's strongest player is not shown: the service holds no whole record of one");
    Overlay(sl.get(), false);  // the castle takes taps again whatever the answer
}

bool PowerMenu::ShowTopUser(const BackendObject& first, CastleWindow* castle) const {
    try {
        // All fields are read before the castle is touched, so a record that throws leaves the
        // previous display whole.
        const std::string name = first.GetText("username");
        const int power = first.GetInt("power");
        const Sprite picture = Portrait(first.GetInt("portrait"));
        // A readable record counts as success even without a castle, so the caller logs nothing.
        if (!castle) return true;
        if (castle->powerUserTexts[0]) castle->powerUserTexts[0]->text = name;
        if (castle->powerUserTexts[1]) castle->powerUserTexts[1]->text = std::to_string(power);
        if (castle->powerUserImage) {
            castle->powerUserImage->sprite = picture;
            // The panel around the picture is shown only after its texts and sprite have been set.
            if (SceneObject* panel = castle->powerUserImage->object().parent()) panel->SetShown(true);
        }
        return true;
    } catch (const BackendReadError&) {
        return false;
    }
}
