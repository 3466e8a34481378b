// The online load: the account's records into the game state, then what the local load does after its read.
#include <utility>

#include "castle/CastleWindow.h"
#include "castle/DailyQuestMenu.h"
#include "castle/ShipMenu.h"
#include "core/Helpers.h"
#include "core/Quest.h"
#include "core/SaveLoad.h"
#include "core/SettingsMenu.h"
#include "core/StartWindow.h"
#include "online/Web.h"
#include "platform/BackendClient.h"
#include "platform/Calendar.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"

namespace {
// The tools whose durability the record keeps: the two rods, the hammer and the axe.
constexpr int toolItems[] = {30, 31, 46, 47};

// The progress values after the main quest, in the record's reading order.
constexpr std::pair<const char*, int SaveLoad::*> progressFields[] = {
    {"tutorial", &SaveLoad::tutorial},
    {"repelSteps", &SaveLoad::repelStepsLeft},
    {"dayFreeTreasureTaken", &SaveLoad::dayFreeTreasureTaken},
    {"lastDayLogin", &SaveLoad::lastDayLogin},
    {"lastWeekLogin", &SaveLoad::lastWeekLogin},
    {"lastDungeonLevel", &SaveLoad::lastDungeonLevel},
    {"lastStoryLevel", &SaveLoad::lastStoryLevel},
    {"lastDungeonGold", &SaveLoad::lastDungeonGold},
    {"lastStoryGold", &SaveLoad::lastStoryGold},
    {"lastStoryTile", &SaveLoad::lastStoryTileNum},
    {"defMapLevel", &SaveLoad::highestDefMapLevel},
    {"defEnergy", &SaveLoad::defenceEnergy},
    {"defTimeLeft", &SaveLoad::defTimeLeft},
};

// A list the record holds that does not fit the game's array.
void FailedRead(const std::string& why) { throw BackendReadError(BackendErrorCode::ValidationError, why); }

// Reads every field of "user_userData" into the game state, in the record's order; a failed read throws.
void ReadUserData(const BackendObject& record, SaveLoad& sl) {
    sl.goldStorage = record.GetInt("gold");
    sl.gemStorage = record.GetInt("gems");
    const int quest = record.GetInt("currentQuest");
    if (quest < 0 || quest >= static_cast<int>(sl.mainQuests.size())) FailedRead("no main quest " + std::to_string(quest));
    sl.currentQuest = quest;
    const int goal = record.GetInt("questGoal");
    if (Quest* current = sl.GetCurrentQuest()) current->goal.x = static_cast<float>(goal);
    for (const auto& [name, field] : progressFields) sl.*field = record.GetInt(name);
    PreferenceStore::Shared().SetInt(SettingsMenu::avatarKey, record.GetInt("portrait"));

    const std::string dailies = record.GetText("dailyQuest"), taken = record.GetText("dailyQuestCollected"),
                      chests = record.GetText("dailyChests");
    if (sl.dqm) {
        sl.dqm->SetDailyQuestAmounts(dailies);
        sl.dqm->SetDailyQuestCompleted(taken);
        sl.dqm->SetDailyChestsCollected(chests);
    }
    if (auto time = Calendar::FromText(record.GetText("lastLoginTime"))) sl.lastLoginTime = *time;

    std::vector<std::string> misc;
    const std::string miscText = record.GetText("miscQuests");
    for (size_t at = 0;;) {
        const size_t comma = miscText.find(',', at);
        misc.push_back(miscText.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    for (size_t k = 0; k < misc.size() && k < sl.miscQuests.size(); ++k) sl.miscQuests[k] = Web::TryParseInt(misc[k]);

    record.GetText("mapEnemy");  // the map monsters' goals, read by the story map's loader once it keeps them

    const std::vector<int> tools = Web::TryParseSplit(record.GetText("tools"));
    if (tools.size() < std::size(toolItems)) FailedRead("\"tools\" holds fewer than four durabilities");
    for (size_t k = 0; k < std::size(toolItems); ++k)
        if (static_cast<size_t>(toolItems[k]) < sl.inventory.size())
            sl.inventory[static_cast<size_t>(toolItems[k])]->toolDurability.x = static_cast<float>(tools[k]);

    const char* books[] = {"storyMon", "dungMon", "specialMon", "bossMon"};
    for (int kind = 0; kind < 4; ++kind)
        if (record.Has(books[kind])) sl.LoadInMonsters(kind, Web::TryParseSplit(record.GetText(books[kind])));

    const std::vector<int> quantities = Web::TryParseSplit(record.GetText("inventory"));
    if (quantities.size() > sl.inventory.size()) FailedRead("\"inventory\" lists more items than the game has");
    for (size_t k = 0; k < quantities.size(); ++k) sl.inventory[k]->itemQuantity = quantities[k];
}
}  // namespace

Routine Web::LoadUserData(std::shared_ptr<Outcome> outcome) {
    outcome->success = false;
    BackendUser* user = client ? client->CurrentUser() : nullptr;
    if (!user) co_return;
    ShowOverlay();
    BackendObject record = user->Get(userData);
    co_await record.FetchIfNeededAsync();
    try {
        ReadUserData(record, *sl);
    } catch (const BackendReadError& e) {
        Log(std::string("the account's user data could not be read: ") + e.what());
        co_return;
    }
    outcome->success = true;
    HideOverlay();
}

Routine Web::LoadAllOnLogin(std::shared_ptr<Outcome> outcome) {
    sl->gameActive = false;
    for (size_t k = 0; k < sl->storyMonsterList.size(); ++k) sl->storyMonsterList[k]->id = static_cast<int>(k);
    co_await LoadUserData(outcome);
    if (!outcome->success) co_return;
    const bool newWeek = sl->WeeklyUpdates();
    (void)newWeek;  // the towns read their records by it once they keep them
    if (Quest* quest = sl->GetCurrentQuest();
        quest && (quest->questType == Quest::QuestType::Item || quest->questType == Quest::QuestType::Token))
        quest->LoadCheckItemQuest(*sl);
    if (sl->cw && sl->cw->defEnergyTimeText) sl->cw->defEnergyTimeText->object().SetShown(sl->defenceEnergy < 5);
    if (sl->defenceEnergy <= 4) sl->SetDefenceOnLoad();
    if (sl->shipMenu) sl->shipMenu->InitializeAllVoyagesFirstTime();
    if (sl->cw) sl->cw->SetCastleUpgradeImages();
    sl->DailyUpdates();
    if (sl->cw && sl->cw->settingsMenu)
        if (auto* settings = sl->cw->settingsMenu->GetComponent<SettingsMenu>()) {
            settings->SetGraphics();
            settings->SetAllAvatarButtonsFirstTime();
        }
    sl->CheckChapter3();
    sl->CheckChapter4();
    sl->TempFix();
    sl->StartSaveTimer();
    sl->gameActive = true;
    sl->SaveAllInfoSecure();
    // The day and week of this log-in reach the record only now, so a load that failed renews them next time.
    BackendFields login;
    login.emplace("lastDayLogin", Calendar::Now().Day());
    login.emplace("lastWeekLogin", SaveLoad::GetCurrentWeek());
    SaveFields(userData, std::move(login));
    HideLoginPanel();
    HideOverlay();
    if (sw) sw->OnFifthWindow();
}
