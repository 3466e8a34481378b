#include <algorithm>

#include "castle/CastleWindow.h"
#include "castle/DailyQuestMenu.h"
#include "castle/FarmMenu.h"
#include "castle/ShipMenu.h"
#include "castle/TavernMenu.h"
#include "core/Helpers.h"
#include "core/SaveLoad.h"
#include "defence/DefenceMenu.h"
#include "map/MapEnemy.h"
#include "map/MapMode.h"
#include "map/RandomMapTest.h"
#include "map/StoryMap.h"
#include "map/TownMenu.h"
#include "platform/Device.h"
#include "platform/EncryptedPreferenceStore.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

namespace {
constexpr float saveTimerSeconds = 120.f;
constexpr int saveCounterStep = 30;
constexpr int uploadAt = 600;
constexpr float tickSeconds = 60.f;
constexpr int fullEnergy = 5;
constexpr int lentHero = 1, lentNode = 4;

// Minutes as hours ":" minutes, the minutes with a leading zero when asked (1:05) or as a plain number (1:5).
std::string HoursMinutes(int minutes, bool leadingZero) {
    const int hours = minutes / 60;
    const int rest = minutes - 60 * hours;
    return std::to_string(hours) + ":" + (leadingZero && rest < 10 ? "0" : "") + std::to_string(rest);
}

// The calendar week with its year, so that week 5 of this year is not week 5 of the last.
std::pair<int, int> YearWeek(DateTime date) { return {date.Year(), Calendar::WeekOfYear(date)}; }

bool SameDate(DateTime a, DateTime b) { return a.Year() == b.Year() && a.DayOfYear() == b.DayOfYear(); }
}  // namespace

void SaveLoad::StartSaveTimer() {
    if (saveTimerCo) return;
    saveTimerCo = StartRoutine(SaveTimerCo());
}

Routine SaveLoad::SaveTimerCo() {
    int counter = EncryptedPreferenceStore::Shared().GetInt("LastSave");
    while (true) {
        co_await Wait::RealSeconds(saveTimerSeconds);
        counter += saveCounterStep;
        const bool defenceBattle = currGameMode == GameMode::Defence && isInBattle;
        const bool atCastle = cw && cw->object().shownSelf();
        const bool onLocalNetwork = Device::internetReachability() == Device::Reachability::ViaLocalAreaNetwork;
        // A guest has no account to upload to: the counter keeps growing until one is logged in.
        if (counter >= uploadAt && isLoggedIn && !defenceBattle && atCastle && onLocalNetwork) {
            SaveNoMatterWhatOnline(true);
            counter = 0;
        }
        EncryptedPreferenceStore::Shared().SetInt("LastSave", counter);
    }
}

void SaveLoad::SaveOnlineOffline() { StartRoutine(SaveOnAndOfflineCo(false)); }

Routine SaveLoad::SaveOnAndOfflineCo(bool saveStart) {
    if (isLoggedIn) {
        SaveNoMatterWhatOnline(saveStart);
        co_await Wait::RealSeconds(3.f);
    }
    SaveAllInfoSecure();
}

void SaveLoad::ShowEnergyTimer(bool shown, const std::string& text) {
    if (!cw || !cw->defEnergyTimeText) return;
    if (!text.empty()) cw->defEnergyTimeText->text = text;
    cw->defEnergyTimeText->object().SetShown(shown);
}

void SaveLoad::ShowEnergyCount() {
    if (cw && cw->defEnergyText) cw->defEnergyText->text = std::to_string(defenceEnergy) + " / 5";
}

int SaveLoad::CreditEnergy(int64_t minutesAway) {
    // A clock set back is no time away: it never takes energy.
    const int64_t minutes = std::max<int64_t>(0, minutesAway);
    const int64_t gained = minutes / defTimeReload;
    // Time away fills up to the full five; energy bought above it is kept.
    defenceEnergy = std::max({0, defenceEnergy, static_cast<int>(std::min<int64_t>(defenceEnergy + gained, fullEnergy))});
    return static_cast<int>(minutes - defTimeReload * gained);
}

void SaveLoad::SetDefenceOnLoad() {
    const int leftOver = CreditEnergy(Calendar::MinutesBetween(lastLoginTime, Calendar::Now()));
    ShowEnergyCount();
    if (defenceEnergy >= fullEnergy) {
        StopDefenceEnergyCountdown();
        return;
    }
    defTimeLeft = std::clamp(defTimeLeft - leftOver, 0, 500);
    StartDefenceEnergyCountdown();
}

void SaveLoad::SetEnergyAfterLoad() {
    ShowEnergyTimer(defenceEnergy < fullEnergy);
    if (defenceEnergy < fullEnergy) SetDefenceOnLoad();
}

void SaveLoad::StartDefenceEnergyCountdown() {
    ShowEnergyTimer(true, HoursMinutes(defTimeLeft, true));
    // One countdown at a time: a second one would count every minute twice.
    StopRoutine(defTimeCo);
    defTimeCo = StartRoutine(DefenceEnergyCo());
}

void SaveLoad::StopDefenceEnergyCountdown() {
    StopRoutine(defTimeCo);
    defTimeCo = {};
    defTimeCoActive = false;
    ShowEnergyTimer(false);
}

Routine SaveLoad::DefenceEnergyCo() {
    defTimeCoActive = true;
    while (defenceEnergy < fullEnergy) {
        co_await Wait::RealSeconds(tickSeconds);
        // Filled while waiting (a resume, an energy item): no point beyond the full five.
        if (defenceEnergy >= fullEnergy) break;
        defTimeLeft -= 1;
        ShowEnergyTimer(true, HoursMinutes(defTimeLeft, false));
        if (defTimeLeft <= 0) {
            defenceEnergy += 1;
            defTimeLeft = defTimeReload;
            ShowEnergyCount();
        }
    }
    // Ends itself: the handle is let go, not stopped from inside.
    defTimeCo = {};
    defTimeCoActive = false;
    ShowEnergyTimer(false);
}

void SaveLoad::StartVoyageCounter() {
    StopVoyageCounter();
    voyageCountCo = StartRoutine(VoyageCounterCo());
}

void SaveLoad::StopVoyageCounter() {
    StopRoutine(voyageCountCo);
    voyageCountCo = {};
}

Routine SaveLoad::VoyageCounterCo() {
    while (shipMenu && shipMenu->currVoyageTime > 0) {
        co_await Wait::RealSeconds(tickSeconds);
        if (!shipMenu) break;
        shipMenu->CountdDownTime();
        if (cw) cw->UpdateShipBoard();
    }
    // Ends itself: the handle is let go, so that the next voyage or resume starts a fresh one.
    voyageCountCo = {};
}

bool SaveLoad::WeeklyUpdates() {
    const DateTime now = Calendar::Now();
    const int week = GetCurrentWeek();
    // A new week is announced once: the question again, about the same last login, has had its answer.
    if (week == lastWeekLogin && lastLoginTime == weekAnnouncedFor) return false;
    // The week number alone comes back a year later: a week or more away, or another year's week, is new too.
    const bool newWeek = week != lastWeekLogin || YearWeek(lastLoginTime) != YearWeek(now) ||
                         Calendar::MinutesBetween(lastLoginTime, now) >= 7 * 24 * 60;
    if (!newWeek) return false;
    lastWeekLogin = week;
    weekAnnouncedFor = lastLoginTime;
    return true;
}

void SaveLoad::DailyUpdates() {
    const DateTime now = Calendar::Now();
    // The day of the month alone comes back a month later: another date is a new day too.
    if (now.Day() == lastDayLogin && SameDate(lastLoginTime, now)) return;
    Log("new day");
    lastDayLogin = now.Day();
    lastLoginTime = now;
    if (farmMenu) farmMenu->CheckDailyUpdates();
    if (helper && helper->tavernMenu) helper->tavernMenu->DailyTavernUpdate();
    if (townRef) townRef->DailyMerchantRefresh();
    if (cw && cw->rmt) cw->rmt->ResetBossesDaily();
    // The unicorn comes back every day until the druid has joined.
    constexpr size_t druid = 8;
    constexpr int unicornLevel = 7;
    if (sm && heroActors.size() > druid && heroActors[druid]->level <= 0)
        if (MapEnemy* unicorn = sm->SummonRecord(unicornLevel, 0)) unicorn->questGoal = 0;
    if (dqm) dqm->ResetDailyQuests();
    if (townRef) townRef->NewWeekNewTownQuests();
    // A finished stage series offers the day's repeats again.
    if (sm)
        for (const auto& level : sm->storyMaps)
            for (const Ref<MapMode>& spot : level->campModes)
                if (spot && spot->HasCompleted()) {
                    spot->dailyRepeats = 3;
                    spot->resets = 0;
                }
}

void SaveLoad::WithLentHeroReturned(const std::function<void()>& write) {
    Actor* hero = heroActors.size() > lentHero ? heroActors[lentHero].get() : nullptr;
    const DefenceMenu* defence = cw ? cw->defenceMenu.get() : nullptr;
    if (!hero || !defence || (!defence->archressNotUnlocked && !defence->archSkillNotUnlocked)) {
        write();
        return;
    }
    // The defence tutorial only lends hero 1 and its skill, whatever the quest: what is written keeps what the
    // player owns, so a game killed during the loan never keeps the hero.
    auto& nodes = hero->skillTree.nodePoints;
    // The loan is put back after the write, also when the write throws.
    struct LoanBack {
        Actor& hero;
        int level;
        float node;
        ~LoanBack() {
            hero.level = level;
            if (hero.skillTree.nodePoints.size() > lentNode) hero.skillTree.nodePoints[lentNode].x = node;
        }
    } back{*hero, hero->level, nodes.size() > lentNode ? nodes[lentNode].x : 0.f};
    if (defence->archressNotUnlocked) hero->level = 0;
    if (defence->archSkillNotUnlocked && nodes.size() > lentNode) nodes[lentNode].x = 0.f;
    write();
}

void SaveLoad::OnPause(bool paused) {
    if (!gameActive) return;
    if (paused) {
        pausedNow = true;
        lastPausedTime = Calendar::Now();
        // The game may be killed in the background: the save is on the disk before the pause ends.
        SaveAllInfoSecure();
        WaitForLocalSave();
        return;
    }
    // Focus and minimising both pause: the clocks catch up once per pause.
    if (!pausedNow) return;
    pausedNow = false;
    if (currentQuest <= 5) return;
    if (shipMenu && shipMenu->isOnVoyage) {
        shipMenu->SetOnVoyageLoad();
        if (cw) cw->UpdateShipBoard();
    }
    if (defenceEnergy <= fullEnergy - 1) {
        const int64_t minutes = std::max<int64_t>(0, Calendar::MinutesBetween(lastPausedTime, Calendar::Now()));
        const int before = defenceEnergy;
        CreditEnergy(minutes);
        ShowEnergyCount();
        if (defenceEnergy >= fullEnergy) StopDefenceEnergyCountdown();
        else defTimeLeft = std::clamp(static_cast<int>(defTimeLeft + defTimeReload * (defenceEnergy - before) - minutes), 0, defTimeReload);
    }
    const DateTime now = Calendar::Now();
    if (now.Day() != lastDayLogin || !SameDate(lastLoginTime, now)) {
        WeeklyUpdates();
        DailyUpdates();
    }
}

void SaveLoad::OnQuit() {
    if (!gameActive) return;
    SaveAllInfoSecure();
    WaitForLocalSave();
}
