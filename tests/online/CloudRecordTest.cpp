/*
 * Carries games through an account on the test service and back, and checks what the device and
 * the service hold afterwards. The usual path is a local save, a sign-up, an upload, a log-out, a
 * different local save and a log-in that loads the account's game. Mostly one scene plays both
 * devices: the second is the same scene with a new local save. A separate client, reader, looks at
 * the records or edits them as another device would. Each step has to finish before the next
 * starts, hence the waits between them.
 */
#include "AccountTest.h"

#include <limits>
#include <stdexcept>

#include "platform/TempFolder.h"

#include "battle/GameOverWindow.h"
#include "castle/Badges.h"
#include "castle/CastleWindow.h"
#include "castle/Buildings.h"
#include "castle/DecoMenu.h"
#include "castle/FarmMenu.h"
#include "castle/ShipMenu.h"
#include "castle/TavernMenu.h"
#include "castle/ThroneRoomMenu.h"
#include "core/Ability.h"
#include "core/Weapon.h"
#include "defence/DefenceMap.h"
#include "map/MapEnemy.h"
#include "map/MapMode.h"
#include "map/StoryMap.h"
#include "map/Town.h"
#include "map/TownMenu.h"
#include "online/OnlineHelper.h"

namespace {
// The last stage-series spot of the story maps, and the last scripted monster with a template.
MapMode& LastSpot(SaveLoad& s) {
    // Searches from the back, so the spot found sits at the end of the saved lists, where an entry
    // lost or shifted on the way would show.
    for (auto map = s.sm->storyMaps.rbegin(); map != s.sm->storyMaps.rend(); ++map)
        if (!(*map)->campModes.empty()) return *(*map)->campModes.back();
    throw std::logic_error("no stage series");
}
MapEnemy& LastMonster(SaveLoad& s) {
    // The index is unsigned, so it is tested before it is lowered: size 3 gives 2, 1, 0 and then
    // stops, and an empty list is never entered. A test for m >= 0 would hold forever.
    for (size_t m = s.sm->storyMaps.size(); m-- > 0;)
        for (size_t k = s.sm->storyMaps[m]->summonObjs.size(); k-- > 0;)
            if (MapEnemy* enemy = s.sm->SummonRecord(static_cast<int>(m), k)) return *enemy;
    throw std::logic_error("no map monster");
}

// Adds three things to the account fixture: a game with values set in many systems, an edit of any
// account record, and a text picture of the game to compare before and after a load.
class CloudRecordTest : public AccountTest {
protected:

    // A game played well into the story: heroes raised, castle built, a voyage at sea, kingdoms won.
    void PlayRichGame() {
        // The 4321 gold is also the number the upload test looks for on the service.
        SaveGameHere(4321);
        SaveLoad& s = sl();
        s.gemStorage = 17;
        s.currentQuest = 50;
        s.defenceEnergy = 3;
        s.inventory[5]->itemQuantity = 42;
        s.inventory[46]->toolDurability.x = 9.f;
        for (size_t id : {0u, 3u, 7u}) {
            Actor& hero = *s.heroActors[id];
            // Gives levels 5, 8 and 12 for heroes 0, 3 and 7, so heroes mixed up by a load would
            // not compare equal.
            hero.level = 5 + static_cast<int>(id);
            hero.exp = 11;
            hero.points = 2;
            hero.heroStars = 1;
            if (hero.weapon) hero.weapon->level = 4;
            // Keeps x within the node's own y and at most 1: a y of 3 gives 1, a y of 0 leaves 0.
            hero.skillTree.nodePoints[0].x = std::min(1.f, hero.skillTree.nodePoints[0].y);
            if (!hero.abilities.empty()) hero.abilities[0]->exp = 6;
        }
        // Has to agree with the ship's crew below, which lists hero 3.
        s.heroActors[3]->currMode = HeroMode::Voyage;
        s.trmBadgeRef->badges[2]->SetLoadedProgress(1, 33);
        // Whole numbers, since a fraction in a plot would not survive a save.
        s.farmMenu->farmPlots[1] = {2.f, 1.f, 3.f};
        s.buildings[4]->buildingLevel = 2;
        s.shipMenu->isOnVoyage = true;
        s.shipMenu->currVoyageID = 1;
        s.shipMenu->voyageStartTime = Calendar::Now();
        s.shipMenu->currentActors = {3};
        auto& kingdom = s.dm->defenceMaps[1];
        kingdom.isUnlocked = true;
        kingdom.isPresentTaken = 1;
        kingdom.defLevels[0].stars = 3;
        MapMode& spot = LastSpot(s);
        spot.currentLevel = 4;
        spot.dailyRepeats = 1;
        spot.resets = 2;
        LastMonster(s).questGoal = 3;
        Town& town = *s.townRef->townList[1];
        town.townLiberated = 1;
        town.taxesCollectedThisWeek = true;
        // The quest lists run in parallel: entry 0 is type 0, goal id 12, goal values 1 and 4, not
        // complete, reward item 5. They must keep the same length.
        town.questType = {0, 1};
        town.goalId = {12, 33};
        town.goals = {Vec2{1.f, 4.f}, Vec2{0.f, 3.f}};
        town.questComplete = {0, 1};
        town.rewardItemIds = {5, 6};
        // Offers are parallel as well: item 3 with quantity 1, item 9 with 4, item 14 with 2, item
        // 22 with 5.
        town.buyItemIDs = {3, 9, 14, 22};
        town.buyItemQuantities = {1, 4, 2, 5};
        s.SaveAllInfoSecure();
    }
    // Sets text fields of one of the account's records on the service, as another device would.
    void SetRecordTexts(const std::string& name, const char* pointer,
                        const std::vector<std::pair<std::string, std::string>>& fields) {
        // Called for its side effect: it replaces reader with a new client logged in as this
        // player. The user data it returns is not needed.
        CloudUserData(name);
        BackendObject record = reader->CurrentUser()->Get(pointer);
        auto fetch = record.FetchAsync();
        ASSERT_TRUE(RunUntil([&] { return fetch.IsCompleted(); }));
        // These edits touch only the fetched record; the service has them once the save below
        // completes.
        for (const auto& [field, text] : fields) record.SetText(field, text);
        auto save = record.SaveAsync();
        ASSERT_TRUE(RunUntil([&] { return save.IsCompleted(); }));
        ASSERT_FALSE(save.IsFaulted()) << save.ErrorMessage();
    }
    // Every field the cloud keeps, as texts.
    std::vector<std::string> Snapshot() {
        // The order of the entries is fixed, so the same index means the same field in two
        // snapshots and a mismatch can be traced by its number.
        SaveLoad& s = sl();
        std::vector<std::string> v{std::to_string(s.goldStorage), std::to_string(s.gemStorage),
                                   std::to_string(s.currentQuest), std::to_string(s.tutorial),
                                   std::to_string(s.inventory[5]->itemQuantity),
                                   std::to_string(s.inventory[46]->toolDurability.x)};
        // Six single values come first, so hero 0 is entry 6 and hero 3 is entry 9.
        for (const auto& hero : s.heroActors)
            v.push_back(OnlineHelper::HeroText(*hero) + "|" + OnlineHelper::SkillTreeText(*hero) + "|" +
                        OnlineHelper::AbilitiesText(*hero));
        v.push_back(std::to_string(s.trmBadgeRef->badges[2]->badgeLevel) + "," +
                    std::to_string(s.trmBadgeRef->badges[2]->badgeCurrAmount));
        v.push_back(std::to_string(s.farmMenu->farmPlots[1].z) + "," + std::to_string(s.buildings[4]->buildingLevel));
        v.push_back(std::to_string(s.shipMenu->isOnVoyage) + "," + std::to_string(s.shipMenu->currVoyageID) + "," +
                    std::to_string(s.shipMenu->currentActors.size()));
        v.push_back(s.oh->GetDefMapSaveData(1) + "|" + s.oh->GetDefLevelSaveData(1));
        for (int column = 0; column < 3; ++column) v.push_back(s.oh->GetMapModeSaveData(column));
        v.push_back(s.oh->GetMapEnemySaveData());
        for (size_t t = 0; t < s.townRef->townList.size(); ++t) {
            const int id = static_cast<int>(t);
            v.push_back(s.oh->GetTownSaveData(id) + "|" + s.oh->GetTownQuestSaveData(id) + "|" +
                        s.oh->GetTownMerchantSaveData(id));
        }
        // The current style is left out on purpose of the comparison: it stays with the device and
        // is checked on its own.
        const DecoMenu& deco = *s.DecoMenuOf();
        v.push_back(deco.GetDecoLayoutString() + "|" + deco.GetCurrDecosString() + "|" + deco.GetDecoInventoryString() +
                    "|" + deco.GetDecoTypeUnlockedString());
        return v;
    }
};
}  // namespace

TEST_F(CloudRecordTest, AGameUploadedWholeComesBackFieldByFieldOnAnotherDevice) {
    PlayRichGame();
    SignUp("Gale");
    RunRealSeconds(11);  // the sign-up's automatic log-in and full upload
    // The house decorated here goes up on its own save; the other device keeps its own style.
    DecoMenu& deco = *sl().DecoMenuOf();
    deco.decoTypeUnlocked.assign(DecoMenu::setCount, 1);
    deco.currDecoStyle = 1;
    deco.SaveAllDecoStuff();
    // Taken while the played game is still in memory; the local save for the second device
    // replaces it later.
    const std::vector<std::string> played = Snapshot();
    sl().SaveNoMatterWhatOnline(false);
    // Each try logs in with a new client and reads the record again, so it sees what the service
    // holds and not a kept copy. Gold stands in one record only, and the extra second below gives
    // the others time to arrive.
    ASSERT_TRUE(RunUntil([&] { return CloudUserData("Gale").TryGetInt("gold") == 4321; }));
    RunRealSeconds(1);
    web().LogOutUser();
    ASSERT_TRUE(RunUntil([&] { return !sl().isLoggedIn; }));
    // Another device: its own game, then the account's; a pause while it loads saves nothing half loaded.
    SaveGameHere(5);
    // Clears the house as well, so that decorations found after the load can only have come from
    // the account.
    sl().ResetDecoHouse();
    sl().DecoMenuOf()->decoTypeUnlocked.assign(DecoMenu::setCount, 0);
    sl().DecoMenuOf()->currDecoStyle = 0;
    web().Login("Gale", password, true);
    // The game goes inactive while the account's game loads, and the pause has to fall in just
    // that stretch.
    ASSERT_TRUE(RunUntil([&] { return !sl().gameActive; }));
    sl().OnPause(true);
    // Still the second device's own gold; 4321 here would mean the pause had written the account's
    // game.
    EXPECT_EQ(secure().GetInt("Gold"), 5);
    sl().OnPause(false);
    // The account is kept only once its game has loaded.
    ASSERT_TRUE(RunUntil([&] { return plain().GetInt("Online") == 1; }));
    EXPECT_TRUE(Shown(Windows::CastleWindow));
    const std::vector<std::string> loaded = Snapshot();
    // The loop below indexes both lists by the length of the first, so a difference in length must
    // stop the test.
    ASSERT_EQ(loaded.size(), played.size());
    for (size_t k = 0; k < played.size(); ++k) EXPECT_EQ(loaded[k], played[k]) << "field " << k;
    // The account's player used style 1, and this device was on 0.
    EXPECT_EQ(sl().DecoMenuOf()->currDecoStyle, 0);
}

TEST_F(CloudRecordTest, GoingOnFromTheGameOverWindowSavesToTheAccountAndThenTheDevice) {
    SaveGameHere(10);
    SignUp("Gale");
    RunRealSeconds(11);  // the sign-up's automatic log-in and full upload
    // Differs from the 10 gold uploaded at sign-up, so 777 on the service can only come from
    // OnNext.
    sl().goldStorage = 777;
    static_cast<GameOverWindow&>(window(Windows::GameOverWindow)).OnNext();
    ASSERT_TRUE(RunUntil([&] { return CloudUserData("Gale").TryGetInt("gold") == 777; }));
    // The device save comes after the account's. This runs 210 frames for it to begin, and the
    // wait below lets the write finish before the store is read.
    RunRealSeconds(3.5);
    ASSERT_TRUE(sl().WaitForLocalSave());
    EXPECT_EQ(secure().GetInt("Gold"), 777);
}

TEST_F(CloudRecordTest, AFreshInstallsFirstLogInListsTheItemsTheTavernCanUse) {
    SaveGameHere(20);
    SignUp("Gale");
    RunRealSeconds(11);  // the sign-up's automatic log-in and full upload
    // Another device, just installed: a scene of its own on empty stores, which has never loaded a game.
    for (SceneObject* object : root().Children()) Destroy(object);
    RunFrames(1);
    TempFolder install;
    // Declared after the folder it uses, so the session is destroyed first and its path stays
    // valid until then.
    CoreSession device(engine, LUMINO_DATA_DIR, {"new device", EncryptedPreferenceStore::KdfLimits::Light(), install.path()});
    RunFrames(1);
    SaveLoad& game = *device.scene().saveLoad;
    // The list must start empty, otherwise the count at the end would not show that the log-in
    // filled it.
    ASSERT_EQ(game.cw->tavern->useItemContentParent->childCount(), 0u);
    Web::web->Login("Gale", password, true);
    ASSERT_TRUE(RunUntil([&] { return game.gameActive && game.isLoggedIn; }));
    size_t usable = 0;
    // The comparison adds 1 or 0, which counts the items with useWhere equal to 1.
    for (const auto& item : game.inventory) usable += item->useWhere == 1;
    EXPECT_EQ(game.cw->tavern->useItemContentParent->childCount(), usable);
}

TEST_F(CloudRecordTest, AMalformedRecordEndsTheLoadAndLeavesTheDeviceSaveAsItWas) {
    SaveGameHere(90);
    SignUp("Hale");
    RunRealSeconds(11);
    struct Case {
        const char* record;
        const char* field;
        std::string value;
    };
    // Ends up one entry longer than the inventory: for three items it would be "1,1,1,1".
    std::string tooManyItems = "1";
    for (size_t k = 0; k < sl().inventory.size(); ++k) tooManyItems += ",1";
    // The breaks are of several kinds: lists too short, too long or empty. A good merchant text
    // for the offers set up above would be "3,1.9,4.14,2.22,5"; one case drops the fourth offer,
    // the other the quantity of the second. In the quest texts a quest has six values, and one
    // case leaves the second quest with five.
    for (const Case& c : {Case{"user_userHeroes", "hero0", "5,1,2"}, Case{"user_userBadges", "badgelevel", "1,2"},
                          Case{"user_userFarm", "plantType", ""}, Case{"user_userData", "inventory", tooManyItems},
                          Case{"user_heroSkillTree", "skilltree0", "1,2"}, Case{"user_mapMode", "mmDaily", "1"},
                          Case{"user_town", "riverrun", "1"}, Case{"user_townMerchant", "thornwick", "3,1.9,4.14,2"},
                          Case{"user_townMerchant", "riverrun", "3,1.9.14,2.22,5"},
                          Case{"user_townQuest", "riverrun", "0,12,1,4,0,5.1,33,0,3,0"},
                          Case{"user_townQuest", "thornwick", "0,12,1,4,0,5"}}) {
        // Put the record right, then break one field.
        sl().SaveNoMatterWhatOnline(false);
        // The good upload has to land first; if it arrived after the edit below, it would repair
        // the field and the log-in would succeed.
        RunRealSeconds(1);
        CloudUserData("Hale");
        BackendObject record = reader->CurrentUser()->Get(c.record);
        auto fetch = record.FetchAsync();
        ASSERT_TRUE(RunUntil([&] { return fetch.IsCompleted(); }));
        record.SetText(c.field, c.value);
        auto save = record.SaveAsync();
        ASSERT_TRUE(RunUntil([&] { return save.IsCompleted(); }));
        web().LogOutUser();
        ASSERT_TRUE(RunUntil([&] { return !sl().isLoggedIn; }));
        SaveGameHere(90);
        web().Login("Hale", password, true);
        // The failure text marks the end of the load, so the checks below look at a settled state.
        ASSERT_TRUE(RunUntil([&] { return web().loginMenu->infoText->text == Language::failLoginIn[0]; }))
            << c.record;
        // Without this the text left by one case would satisfy the wait of the next at once.
        web().loginMenu->infoText->text.clear();
        EXPECT_EQ(sl().goldStorage, 90) << c.record;
        // A refused load also ends the session, and the account is not kept for the next start.
        EXPECT_FALSE(web().CurrentUserName()) << c.record;
        EXPECT_EQ(PreferenceStore::Shared().GetInt("Online"), 0);
        // Back into the account for the next case.
        web().Login("Hale", password, false);
        ASSERT_TRUE(RunUntil([&] { return sl().isLoggedIn; }));
        RunRealSeconds(1);
    }
}

TEST_F(CloudRecordTest, InANewWeekATownFreedElsewhereStaysFreedAndTheDeviceKeepsItsTaxesOffersAndQuests) {
    SaveGameHere(70);
    SignUp("Wren");
    RunRealSeconds(11);
    // The scene stays the same through the test, so this reference serves for both devices.
    Town& town = *sl().townRef->townList[1];
    town.townLiberated = 1;
    town.taxesCollectedThisWeek = true;
    town.buyItemIDs = {3, 9, 14, 22};
    town.buyItemQuantities = {1, 4, 2, 5};
    town.goalId = {12, 33};
    sl().SaveNoMatterWhatOnline(false);
    RunRealSeconds(1);
    web().LogOutUser();
    ASSERT_TRUE(RunUntil([&] { return !sl().isLoggedIn; }));
    // Any week but the current one will do. In week 30 this stores 29; in week 1 the subtraction
    // would give 0, so it stores 2.
    SetCloud("Wren", {{"lastWeekLogin", SaveLoad::GetCurrentWeek() == 1 ? 2 : SaveLoad::GetCurrentWeek() - 1}});
    // Another device, whose towns rolled their own week.
    SaveGameHere(70);
    // Every value differs from the uploaded one, so each check below tells which side won.
    town.townLiberated = 0;
    town.taxesCollectedThisWeek = false;
    town.buyItemIDs = {5, 6, 7, 8};
    town.buyItemQuantities = {2, 2, 2, 2};
    town.goalId = {40, 41};
    web().Login("Wren", password, true);
    ASSERT_TRUE(RunUntil([&] { return plain().GetInt("Online") == 1; }));
    // The account's 1 wins over the device's 0, while taxes, offers and quests keep what the
    // device had.
    EXPECT_EQ(town.townLiberated, 1);
    EXPECT_FALSE(town.taxesCollectedThisWeek);
    EXPECT_EQ(town.buyItemIDs, (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(town.goalId[0], 40);
}

// A building raised in the throne room reaches the account when its page closes, before any full upload.
TEST_F(CloudRecordTest, ClosingTheBuildingsAfterAnUpgradeSendsTheLevelsAtOnce) {
    SaveGameHere(500);
    SignUp("Mason");
    RunRealSeconds(11);  // the sign-up's automatic log-in and full upload
    // Waits until service and game agree on the levels, so the later difference can come only from
    // the upgrade.
    ASSERT_TRUE(RunUntil([&] { return CloudUserData("Mason", "user_buildings").TryGetText("buildings") == sl().oh->GetBuildingSaveData(); }));
    // Stock for the upgrade; the level check after the button confirms that it went through.
    for (int item : {5, 6, 7}) sl().inventory[static_cast<size_t>(item)]->itemQuantity = 12;
    ThroneRoomMenu& room = *sl().trmBadgeRef;
    room.OpenBuildingMenu();
    room.OpenBuildingUpgradeMenu();
    room.UpgradeBuildingButton();
    ASSERT_EQ(sl().buildings[0]->buildingLevel, 1);
    // Read after the upgrade and before the page closes, as the text the service must then
    // receive.
    const std::string levels = sl().oh->GetBuildingSaveData();
    room.CloseBuildingMenu();
    EXPECT_TRUE(RunUntil([&] { return CloudUserData("Mason", "user_buildings").TryGetText("buildings") == levels; }));
}

// The account's values are read in the ranges of the local save: nothing from another device indexes past a list
// or overflows a sum.
TEST_F(CloudRecordTest, ValuesFromTheAccountAreHeldInTheRangesOfTheLocalSave) {
    constexpr int huge = std::numeric_limits<int>::max(), lowest = std::numeric_limits<int>::min();
    SaveGameHere(90);
    SignUp("Vale");
    RunRealSeconds(11);
    sl().SaveNoMatterWhatOnline(false);
    RunRealSeconds(1);
    web().LogOutUser();
    ASSERT_TRUE(RunUntil([&] { return !sl().isLoggedIn; }));
    size_t spots = 0;
    for (const auto& map : sl().sm->storyMaps) spots += map->campModes.size();
    // Builds one -1 per spot, as "-1,-1,-1" for three. The length has to be right, because a list
    // of the wrong length is refused as malformed and the range would never be tested.
    std::string allBelow = "-1";
    for (size_t k = 1; k < spots; ++k) allBelow += ",-1";
    const std::string most = std::to_string(huge);
    // Among the twelve values the first is the level, the ninth the stars and the last the
    // weapon's stage. Hero 0 goes over the top of each, and hero 1 goes below zero in stars and
    // stage.
    SetRecordTexts("Vale", "user_userHeroes",
                   {{"hero0", most + ",0,5,5,0,0,0,1,9,0,0," + most}, {"hero1", "3,0,5,5,0,0,0,1,-4,0,0,-1"}});
    SetRecordTexts("Vale", "user_buildings", {{"buildings", most}});
    SetRecordTexts("Vale", "user_mapMode", {{"mapModes", allBelow}});
    SetCloud("Vale", {{"gold", lowest}, {"gems", lowest}, {"tutorial", -7}, {"lastDungeonLevel", huge}});
    SaveGameHere(90);
    web().Login("Vale", password, true);
    // The load must succeed: values out of range are pulled in, unlike a malformed record, which
    // ends it.
    ASSERT_TRUE(RunUntil([&] { return plain().GetInt("Online") == 1; }));
    const Actor& first = *sl().heroActors[0];
    const Actor& second = *sl().heroActors[1];
    // The level stops at the largest signed 16-bit number; stars of 9 become 3 and of -4 become 0.
    EXPECT_EQ(first.level, 32767);
    EXPECT_EQ(first.heroStars, 3);
    EXPECT_EQ(first.weapon->evolveLevel, Weapon::lastStage);
    EXPECT_EQ(second.heroStars, 0);
    EXPECT_EQ(second.weapon->evolveLevel, 0);
    EXPECT_EQ(sl().goldStorage, 0);
    EXPECT_EQ(sl().gemStorage, 0);
    EXPECT_EQ(sl().tutorial, 0);
    // Unlike the others, a huge dungeon level is held to another value of the game,
    // lowestDungLevel, and not to a fixed number.
    EXPECT_EQ(sl().lastDungeonLevel, sl().lowestDungLevel);
    EXPECT_EQ(sl().buildings[0]->buildingLevel, sl().buildings[0]->MaxLevel());
    // The last of the -1 entries, raised to 0.
    EXPECT_EQ(LastSpot(sl()).currentLevel, 0);
}
