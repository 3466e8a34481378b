#pragma once
#include <array>
#include <vector>

#include "castle/BalloonMenu.h"
#include "castle/BlackSmithMenu.h"
#include "castle/DailyQuestMenu.h"
#include "castle/ShipMenu.h"
#include "castle/TavernMenu.h"
#include "castle/ThroneRoomMenu.h"
#include "castle/TowerMenu.h"
#include "castle/TreasureMenu.h"
#include "core/GenericWindow.h"
#include "core/Helpers.h"
#include "core/SaveLoad.h"
#include "defence/DefenceMenu.h"
#include "map/DungeonMenu.h"
#include "map/RandomMapTest.h"
#include "map/StoryMap.h"
#include "online/LoginMenu.h"
#include "online/MailMenu.h"
#include "online/PowerMenu.h"
#include "platform/Image.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/ScrollView.h"
#include "platform/Text.h"
#include "platform/Vec.h"

// The castle hub: the screen from which every castle menu, the maps and the defence mode are reached. Its
// building buttons open the menus by number; gates keep them shut until the tutorial or the story has come far
// enough.
class CastleWindow : public GenericWindow {
public:
    // The menus of OpenMenu, by number.
    enum Menu {
        StoryParty = 0, DungeonParty = 1, Settings = 2, ComingSoon = 3, ThroneRoom = 4, MageTower = 5,
        Treasure = 6, Ship = 7, Tavern = 8, BlackSmith = 9, DefenceWorld = 10, Nothing = 11, Balloon = 12,
    };

    Ref<SaveLoad> sl;
    Ref<Helpers> helper;
    Ref<SceneObject> portalGlow;
    // The tutorial's pointing hand and swipe hint.
    Ref<SceneObject> clickHelper;
    Ref<SceneObject> swipeHelper;
    // The map kind the party picker serves: true the story map, false the dungeon.
    bool isStoryMap = false;
    Ref<Image> sky;
    // The marks: 0 quest board and badges, 1 skill points and abilities, 2 treasure, 3 daily quests, 4 mail.
    std::array<Ref<SceneObject>, 5> levelUpImages;
    bool isNewWeek = false;
    // The defence energy followed by " / 5", and the time to the next point while the energy refills.
    Ref<Text> defEnergyText;
    Ref<Text> defEnergyTimeText;
    // The hub's horizontal scroll; frozen while the balloon is open.
    Ref<ScrollView> mmScrollRect;
    Ref<SceneObject> throneRoomMenu, blackSmithMenu, settingsMenu, treasureMenu, tavernMenu, mageTowerMenu,
        shipMenu, balloonMenu, powerMenu;
    Ref<DungeonMenu> dungeonMenu;
    Ref<DefenceMenu> defenceMenu;
    Ref<ThroneRoomMenu> throneRoom;
    Ref<TavernMenu> tavern;
    Ref<TowerMenu> tower;
    Ref<BlackSmithMenu> blackSmith;
    Ref<ShipMenu> ship;
    Ref<TreasureMenu> treasure;
    Ref<BalloonMenu> balloonExchange;
    Ref<DailyQuestMenu> dailyQuests;
    Ref<MailMenu> mail;
    Ref<PowerMenu> powerBoard;  // the leaderboard, which also asks for the day's top player
    Ref<LoginMenu> loginMenu;
    // The party handed to a map.
    std::vector<int> dungeonActors;
    Ref<RandomMapTest> rmt;
    Ref<StoryMap> storyMap;
    RoutineHandle shipEmbarkCo;
    Ref<SceneObject> balloon;
    // The ship at its dock, the sign with the voyage's countdown and its text.
    Ref<SceneObject> shipImage;
    Ref<SceneObject> shipSignButton;
    Ref<Text> voyageText;
    // The day's strongest player: name and power; the avatar's parent is the whole panel.
    std::array<Ref<Text>, 2> powerUserTexts;
    Ref<Image> powerUserImage;
    // Per building, its upgrade pictures on the castle; picture j shows from level j + 1 on.
    std::vector<std::vector<Ref<SceneObject>>> buildingUpgradeImages;

    // The ship's dock and where it sails off to, in the hub's units.
    static constexpr float shipDockX = -364.f;
    static constexpr float shipAwayX = -680.f;

    // Opening the hub: sky, tutorial, menus closed, energy, the save, the ship, the balloon and the music.
    void Open() override;
    // The marks, every time the hub is shown.
    void OnShow() override;
    // Turns the portal's glow while animations are on.
    void OnFrame() override;

    // Opens a castle menu by number, or refuses while its gate is shut.
    void OpenMenu(int menuType);
    // The party picker for the story map (true) or the dungeon (false).
    void OpenHeroSelection(bool isStory);
    // The hand-offs of the party picker: into the chosen map, the dungeon from a floor, the run under way.
    void OpenDungeon();
    void TeleportDungeon(int level);
    void LoadLastDungeon();
    // Sends home every hero out on the map kind of isStoryMap and credits part of that run's gold.
    void RecallAllHeroes();
    void OpenDefenceMap();

    void CheckNotifications();
    // The current main quest's goal is reached.
    static bool UpImageQuests(const SaveLoad& sl);
    // Some badge is ready to level.
    static bool UpImageBadges(const SaveLoad& sl);
    // The hub's tutorial step on every opening, and the reminder of a gated menu.
    void TutorialOnOpen();
    void TutorialOnMenuClick();
    void TurnOffSwipeHelper();

    // The defence energy counter, shown from quest 36 on.
    void SetDefCounter();
    // The voyage's countdown on the ship's sign.
    void UpdateShipBoard();
    // The ship sails off as a voyage starts, and comes back to its dock when the time is up.
    void StartShipEmbark();
    void MoveShipToDock();
    // The day's strongest player, loaded when online; a panel whose name reads "99999" stays hidden.
    void SetDailyPowerUser();
    // Shows each building's upgrade pictures up to its level.
    void SetCastleUpgradeImages();
    // Closes the menus a load must not leave open (not the throne room, not the party picker).
    void TurnOffAllMenusOnLoad();
    // The linear remap of value from [inMin, inMax] onto [outMin, outMax].
    static float Map(float value, float inMin, float inMax, float outMin, float outMax);

    // The pointer's places in the hub.
    static constexpr Vec2 pointerAtCastle{11.f, 11.f};
    static constexpr Vec2 pointerAtSirenRock{-324.f, 23.f};
    static constexpr Vec2 pointerAtBlackSmith{112.f, -82.f};
    static constexpr Vec2 pointerAtDefence{443.f, -34.f};
    static constexpr Vec2 pointerAtTavern{-160.f, -93.f};

private:
    Routine ShipEmbarkCo();
    Routine ShipReturnCo();
    void PointAt(Vec2 place);
    void Notice(const std::string& text);
    bool HandOff(bool story, bool resume);
    void SkillMark();
};
