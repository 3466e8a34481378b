#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Actor.h"
#include "core/Dialogue.h"
#include "core/Item.h"
#include "core/Modes.h"
#include "core/Quest.h"
#include "core/RecordAssets.h"
#include "platform/Calendar.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/PreferenceStore.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class Badges;
class BlackSmithMenu;
class Buildings;
class CastleWindow;
class DailyQuestMenu;
class DecoMenu;
class DefenceMap;
class DisplayWindow;
class DungeonTopUI;
class FarmMenu;
class GoldGain;
class Helpers;
class ItemGain;
class MailMenu;
class Language;
class OnlineHelper;
class ShipMenu;
class StoryMap;
class ThroneRoomMenu;
class TownMenu;
class UpStatMenu;
class WindowManager;

// The one central game state: every kind of progress, the references to the menus that keep the rest, and the
// common changes (money, items, badges, flags, quest progress) and messages every screen uses.
class SaveLoad : public Component {
public:
    Ref<Helpers> helper;
    Ref<OnlineHelper> oh;
    Ref<DisplayWindow> displayWindow;
    int goldStorage = 0;
    int gemStorage = 0;
    int defenceEnergy = 0;
    // A game has been loaded or started in this run; nothing is saved or uploaded before.
    bool gameActive = false;
    bool graphicsOn = true;
    static inline bool internetConnected = false;
    bool isLoggedIn = false;
    int tutorial = 0;
    int currentQuest = 0;
    float currentRelease = 0.f;
    bool castleEnteredYet = false;
    std::vector<std::shared_ptr<Item>> inventory;    // index = item id
    std::vector<std::shared_ptr<Quest>> mainQuests;  // index = quest number
    std::vector<std::shared_ptr<Buildings>> buildings;
    std::vector<int> miscQuests;
    Ref<TownMenu> townRef;
    Ref<ThroneRoomMenu> trmBadgeRef;
    Ref<FarmMenu> farmMenu;
    Ref<CastleWindow> cw;
    Ref<ShipMenu> shipMenu;
    Ref<StoryMap> sm;
    Ref<BlackSmithMenu> bm;
    Ref<DungeonTopUI> dti;
    Ref<Language> language;
    Ref<DefenceMap> dm;
    Ref<UpStatMenu> upStatMenu;
    Ref<DailyQuestMenu> dqm;
    Ref<MailMenu> mailMenu;  // the local mailbox, for the letters the game itself sends
    int dayFreeTreasureTaken = 0;
    int lastDayLogin = 0;
    int lastWeekLogin = 0;
    DateTime lastLoginTime;
    bool newWeekAtLoad = false;  // the load's weekly test: in a new week the towns keep only their stock
    int mPlayerLevel = 0;
    int repelStepsLeft = 0;
    int lastDungeonLevel = 1;  // the floor a resumed dungeon run starts from; 1 when no run is kept
    int lastStoryLevel = 0;
    int lastDungeonGold = 0;
    int lastStoryGold = 0;
    int lastStoryTileNum = 0;
    int highestDefMapLevel = 0;
    Ref<SceneObject> outputWindow;
    bool mapControls = true;
    bool defTimeCoActive = false;
    Ref<SceneObject> main;
    RoutineHandle voyageCountCo;
    RoutineHandle defTimeCo;
    int defTimeLeft = 0;  // minutes to the next energy point
    int defTimeReload = 120;
    Ref<WindowManager> manager;
    Ref<GoldGain> goldGainObj;
    Ref<ItemGain> itemGainObj;
    std::vector<std::shared_ptr<Actor>> heroActors;  // index = hero id
    std::vector<std::shared_ptr<Actor>> storyMonsterList;
    std::vector<std::shared_ptr<Actor>> dungeonMonsterList;
    std::vector<std::shared_ptr<Actor>> specialMonsterList;
    std::vector<Picture> skyDrops;  // by GetTimeType
    int lowestDungLevel = 0;
    static inline GameMode currGameMode = GameMode::Dungeon;
    bool isInBattle = false;
    DateTime lastPausedTime;
    bool onlineCheckFail = false;

    RoutineHandle saveTimerCo;  // the running save timer; one per run

    // The chapter of the content this build writes its saves at.
    static constexpr int saveChapter = 4;
    // The chapter the loaded save was written at; none for a save from before saves were marked.
    std::optional<int> loadedSaveChapter;
    // The house decoration's saved texts as the load read them, rebuilt into the house by the decoration menu
    // once all four are in.
    struct DecorationSave {
        std::string layout, placed, quantities, unlock;
    } decoration;

    SaveLoad() = default;
    SaveLoad(const SaveLoad&) = delete;

    // Keeps the screen awake, finds the window manager and greets the player.
    void OnCreate() override;

    // Money, items, badges and flags.
    // Adds gold with its pop-up and counts it for the gold badge; 0 or less does nothing.
    void AddGold(int amount);
    // Spends gold, never below 0.
    void UseGold(int amount);
    // Adds (or takes) gems with their pop-up, then saves the game.
    void AddGems(int amount);
    void AddItem(int itemIndex, int amt);
    void AddItem(const std::shared_ptr<Item>& item, int amt);
    void AddItem(const std::vector<std::shared_ptr<Item>>& items);
    void AddItem(const std::vector<std::shared_ptr<Item>>& items, const std::vector<int>& amts);
    // Adds to the gold of the run in progress.
    void AddTempDungeonGold(int amount);
    // Credits part of a kept run's gold and clears the run.
    void ResetLastMapValuesAndGainHalf(bool isStory);
    // The part of a kept run's gold that ResetLastMapValuesAndGainHalf credits.
    int GoldKeptFromRun(bool isStory) const;
    void SetMiscQuest(int questNum, int value);
    Badges* GetBadge(int badgeID) const;
    void BadgeAddToGoal(int badgeID, int amt);
    void SetTutorial(int amt) { tutorial = amt; }
    // The level of a castle building (0 when the building is missing).
    int BuildingLevel(int building) const;

    // Main quest.
    // The current main quest; null past the end of the quest line.
    Quest* GetCurrentQuest() const;
    void SetCurrentQuestGoal(int amt);
    // Moves the progress by amt, held between 0 and the target.
    void AddToCurrentQuestGoal(int amt);
    // Hands out the current quest's reward and makes the next quest current.
    void AcceptCurrentNextQuest();

    // Messages to the player, laid over the current screen.
    void LocalMessage(const std::string& message);
    void LocalMessage(const std::vector<std::string>& messages);
    void StoryMessage(const std::vector<Dialogue>& dialogue);
    void StoryMessage(const Dialogue& dialogue);
    // Slides a coloured notice in over the current screen.
    void OutputMessage(const std::string& message, Color color);
    void OpenSetUpStatsMenu(const std::vector<float>& oldStats, const std::vector<float>& newStats,
                            const Picture& heroFace, int physOrMag);

    // The local save: the whole game state into the encrypted store, then committed off the frame; nothing
    // before a game was loaded or started.
    void SaveAllInfoSecure();
    // Waits until the local saves handed over are written (pausing and quitting do). A save that cannot be
    // written keeps the game running and its changes pending for the next save, and the player is told once
    // (also without a wait, as soon as the store has tried); false then.
    bool WaitForLocalSave();
    // The local load: every record and menu filled from the encrypted store, in the order the rules need.
    void LoadAllInfoSecure();
    // Whether the game state lives in the encrypted store.
    static bool IsDataSecure();
    // One list of the monster book by its kind: 0 story, 1 dungeon, 2 special monsters, 3 the dungeon's
    // check-point bosses; none for another kind, or for the bosses in a scene without the dungeon.
    const std::vector<std::shared_ptr<Actor>>* MonsterBook(int monType) const;
    // One monster-book list as its unlocked flags, 0 or 1, joined by ",".
    std::string GetMonsterSaveString(int monType) const;
    // Sets the unlocked flags of one monster-book list from the front of a list of ints.
    void LoadInMonsters(int monType, const std::vector<int>& monInts);

    // A new game on the records in place; with saveAfter also the chapter migrations and the save.
    void SetUpNewGame(bool saveAfter);
    // The chapter migrations, each once per save: they reset what the chapter redefined.
    void CheckChapter3();
    void CheckChapter4();
    // Repairs known inconsistent progress after a load.
    void TempFix();
    // The wooden decoration style opens once the quest line is past the glowing fairy's quest.
    void UnlockWoodenStyle();
    // The decorated house back to its five first decorations, every stock empty, and its texts stored.
    void ResetDecoHouse();
    // The house decoration menu (held by the blacksmith's crafting menu); null when the scene has none.
    DecoMenu* DecoMenuOf() const;

    // Clocks, pause and quit, daily and weekly updates.
    // Starts the periodic save timer, once per run; a second call leaves the running one.
    void StartSaveTimer();
    // The combined save, started as a routine of its own.
    void SaveOnlineOffline();
    // The upload when logged in, 3 s later the local save; when not logged in the local save at once.
    Routine SaveOnAndOfflineCo(bool saveStart);
    // Credits the energy earned while the game was closed and runs the countdown to the next point.
    void SetDefenceOnLoad();
    // After a load: the castle's energy timer shows only while the energy is short, which then gets what it
    // earned while away.
    void SetEnergyAfterLoad();
    // Shows the energy timer and (re)starts the one countdown to the next energy point.
    void StartDefenceEnergyCountdown();
    // Ends the energy countdown and hides its timer (the energy is full).
    void StopDefenceEnergyCountdown();
    // Counts the running voyage's minutes down and keeps the routine in voyageCountCo; an old one is stopped.
    void StartVoyageCounter();
    // Stops the voyage's counter and lets go of its handle.
    void StopVoyageCounter();
    // True (once) when a new calendar week has begun since the last one seen.
    bool WeeklyUpdates();
    // Renews the daily content when the date has changed since the last daily update.
    void DailyUpdates();
    // The app goes to the background (saved) or comes back (clocks caught up); the app closes (saved).
    void OnPause(bool paused) override;
    void OnQuit() override;
    // The full upload of the game state to the backend account; never awaited.
    void SaveNoMatterWhatOnline(bool saveStart);

    // Queries.
    // 0 night (before 6 or after 20), 1 day (10 to 16), 2 morning or evening.
    static int GetTimeType();
    Picture GetSkySprite() const;
    // The week of the year of today (weeks begin on Sunday, week 1 holds 1 January).
    static int GetCurrentWeek();
    // Whether today's free treasure is still there.
    bool GetFreeTreasure() const;
    int GetTotalPlayerPower() const;
    int GetUnlockedHeroCount() const;
    // The party on the story map (true) or in the dungeon (false), in slot order.
    std::vector<int> GetLastDungeonActorsIdsSorted(bool getStoryActors) const;
    // Whether hero heroId leads that party and has learnt its leader passive.
    bool GetLastLeaderPassive(bool isStory, int heroId) const;

private:
    static constexpr Color goldColor{1.f, 0.92f, 0.f, 1.f};
    static constexpr Color gemColor{0.25f, 1.f, 0.f, 1.f};

    // Whether the game state predates a chapter and so still needs its migration.
    bool MigrationDue(int chapter, const char* deviceFlag) const;

    bool saveFailureShown = false;
    bool pausedNow = false;
    RoutineHandle saveReportCo;  // waits for the save handed to the store and reports its outcome

    // Tells the player once, in the notice, that progress is not being saved and why; answers whether it is.
    bool ReportLocalSave(PreferenceStore::SaveFault fault);
    Routine ReportLocalSaveCo();

    DateTime weekAnnouncedFor;  // the last login whose new week was last announced

    Routine SaveTimerCo();
    Routine DefenceEnergyCo();
    Routine VoyageCounterCo();
    // The energy timer's text and whether it shows.
    void ShowEnergyTimer(bool shown, const std::string& text = {});
    void ShowEnergyCount();
    // Credits whole energy points for minutes away; the minutes left over shorten the running countdown.
    int CreditEnergy(int64_t minutesAway);
    // Runs a save's writing with what the defence tutorial only lends put back in the heroes meanwhile.
    void WithLentHeroReturned(const std::function<void()>& write);

    void RefreshQuestReadyDot();
    void ShowItemGain(std::vector<std::shared_ptr<Item>> items);
    DisplayWindow* OpenDialogueWindow();
};
