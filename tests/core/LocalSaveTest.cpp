#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <thread>
#include <variant>

#include "castle/Badges.h"
#include "castle/Buildings.h"
#include "castle/CastleWindow.h"
#include "castle/DailyQuestMenu.h"
#include "castle/DecoMenu.h"
#include "castle/FarmMenu.h"
#include "castle/ShipMenu.h"
#include "castle/ThroneRoomMenu.h"
#include "core/Ability.h"
#include "core/OutputWindow.h"
#include "core/SaveLoad.h"
#include "core/SaveLoadKeys.h"
#include "core/WindowManager.h"
#include "core/Weapon.h"
#include "defence/DefenceMap.h"
#include "map/CustomMap.h"
#include "map/MapMode.h"
#include "map/RandomMapTest.h"
#include "map/StoryMap.h"
#include "online/MailMenu.h"
#include "online/OnlineHelper.h"
#include "platform/EncryptedPreferenceStore.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/TempFolder.h"
#include "support/GameTest.h"
#include "support/LateGame.h"
#include "text/Language.h"

namespace {
using Value = std::variant<int, std::string>;
// Every value the table writes, by stored name.
using Snapshot = std::map<std::string, Value>;

// A store in memory that remembers what the table wrote.
class SnapshotStore : public KeyValueStore {
public:
    Snapshot values;
    int GetInt(std::string_view key) const override {
        auto it = values.find(std::string(key));
        return it != values.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : 0;
    }
    std::string GetString(std::string_view key) const override {
        auto it = values.find(std::string(key));
        return it != values.end() && std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second)
                                                                                      : "";
    }
    void SetInt(std::string_view key, int value) override { Put(key, value); }
    void SetString(std::string_view key, std::string_view value) override { Put(key, std::string(value)); }
    bool HasKey(std::string_view key) const override { return values.count(std::string(key)) > 0; }
    void DeleteKey(std::string_view key) override { values.erase(std::string(key)); }

    std::vector<std::string> twice;  // names written more than once in one save

private:
    void Put(std::string_view key, Value value) {
        if (!values.emplace(std::string(key), value).second) twice.emplace_back(key);
        values[std::string(key)] = std::move(value);
    }
};

Snapshot Take(const SaveLoad& sl) {
    SnapshotStore store;
    SaveKeys::SaveAll(sl, store);
    return store.values;
}

class LocalSaveTest : public GameTest {
protected:
    EncryptedPreferenceStore& secure() { return EncryptedPreferenceStore::Shared(); }
};
}  // namespace

TEST_F(LocalSaveTest, EveryKeyOfTheTableIsWrittenOnceUnderItsOwnNameAndReadBack) {
    FillLateGame(sl());
    SnapshotStore store;
    SaveKeys::SaveAll(sl(), store);
    // Only the marker of the hero texts goes with each hero.
    for (const std::string& name : store.twice) EXPECT_EQ(name, "NewSaveStrings");
    std::set<std::string> families;
    for (const SaveKeys::Group& group : SaveKeys::Table())
        for (const SaveKeys::Key& key : group.keys) {
            EXPECT_TRUE(families.insert(key.name).second) << key.name << " stands twice in the table";
            const bool written = key.getInt || key.getText;
            const bool read = key.setInt || key.setText;
            // Only an older save's keys are read without being written, and only the marker of the save's hero
            // texts is written without being read (the load asks for it by name).
            if (!written) {
                EXPECT_NE(std::string("SkillTree Ability AbiExp").find(key.name), std::string::npos) << key.name;
            }
            if (!read) {
                EXPECT_STREQ(key.name, "NewSaveStrings");
            }
            // A family's first record may have no second index to write (a story level without stage series).
            const bool firstHasEntries = key.inner == SaveKeys::Inner::None || SaveKeys::Count(sl(), group.scope) == 0 ||
                                         SaveKeys::Count(sl(), key.inner, 0) > 0;
            if (written && firstHasEntries && group.scope != SaveKeys::Scope::One && SaveKeys::Count(sl(), group.scope) > 0) {
                EXPECT_TRUE(store.values.count(SaveKeys::Name(group, key, {0, 0}))) << key.name;
            }
        }
    // One hero's keys as the table names them.
    for (const char* name : {"Level3", "Tree3", "Abi3", "Item74", "BadgeGoal19", "PlantType15", "Building7",
                             "MiscQuest19", "DefMapStars0L0", "StoryMon0", "Rod1D", "V_Hero3", "DecoLayout",
                             "SaveChapter", "LastLoginTime", "MapModes20", "MMResets20", "TaxesCollected2",
                             "TownQuestReward21", "BuyItemQuantity23"})
        EXPECT_TRUE(store.values.count(name)) << name;
    EXPECT_EQ(std::get<int>(store.values.at("V_Hero3")), -1);
}

TEST_F(LocalSaveTest, TwoIndexFamiliesStopAtTenEntriesPerRecord) {
    EXPECT_NO_THROW(SaveKeys::CheckFamilyLimits(sl()));
    // A family whose second index runs over the skill-tree nodes (25 of them) would make "Key1" + "12" and
    // "Key11" + "2" one name.
    SaveKeys::Group group;
    group.scope = SaveKeys::Scope::Hero;
    SaveKeys::Key key{"Node"};
    key.inner = SaveKeys::Inner::Node;
    key.getInt = [](const SaveLoad&, SaveKeys::Index) { return 0; };
    group.keys = {key};
    try {
        SaveKeys::CheckFamilyLimits(sl(), {group});
        ADD_FAILURE() << "no stop";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("\"Node\""), std::string::npos) << error.what();
    }
}

TEST_F(LocalSaveTest, ALateGameComesBackFieldByFieldInAFreshScene) {
    TempFolder saves;
    const CoreSession::Keys keys{"round trip", EncryptedPreferenceStore::KdfLimits::Light(), saves.path()};
    Snapshot before;
    std::string heroTree;
    std::string savedAt;
    {
        auto first = std::make_unique<CoreSession>(engine, LUMINO_DATA_DIR, keys);
        RunFrames(1);
        SaveLoad& state = *first->scene().saveLoad;
        FillLateGame(state);
        heroTree = OnlineHelper::SkillTreeText(*state.heroActors[5]);
        state.SaveAllInfoSecure();
        ASSERT_TRUE(state.WaitForLocalSave());
        savedAt = EncryptedPreferenceStore::Shared().GetString("LastLoginTime");
        before = Take(state);
        for (SceneObject* object : root().Children()) Destroy(object);
        RunFrames(1);
    }
    CoreSession second(engine, LUMINO_DATA_DIR, keys);
    RunFrames(1);
    SaveLoad& loaded = *second.scene().saveLoad;
    EXPECT_FALSE(loaded.gameActive);
    loaded.LoadAllInfoSecure();
    EXPECT_TRUE(loaded.gameActive);
    EXPECT_EQ(Calendar::ToText(loaded.lastLoginTime), savedAt);
    Snapshot after = Take(loaded);
    after.erase("LastLoginTime");  // the time of each save
    before.erase("LastLoginTime");
    for (const auto& [name, value] : before) {
        auto it = after.find(name);
        ASSERT_NE(it, after.end()) << name;
        EXPECT_EQ(it->second, value) << name;
    }
    EXPECT_EQ(after.size(), before.size());
    // A few fields read directly, past the table's own getters.
    EXPECT_EQ(loaded.goldStorage, 123456);
    EXPECT_EQ(loaded.heroActors[7]->currMode, HeroMode::Voyage);
    EXPECT_EQ(OnlineHelper::SkillTreeText(*loaded.heroActors[5]), heroTree);
    EXPECT_EQ(loaded.shipMenu->currentActors, (std::vector<int>{4, 6}));
    EXPECT_EQ(loaded.farmMenu->farmPlots[4].z, 1.f);
    const DecoMenu& deco = *loaded.DecoMenuOf();
    const CustomMap& house = *deco.houseMaps[DecoMenu::decoratedHouse];
    EXPECT_EQ(house.decos, (std::vector<Vec3>{{0, 1, 72}, {0, 8, 78}, {1, 3, 44}}));
    EXPECT_EQ(house.GetMapInt()[55], 11);
    EXPECT_EQ(deco.woodDecos[3]->decoQuantity, 4);
    EXPECT_EQ(deco.treeHouseDecos[13]->decoQuantity, 2);
    EXPECT_EQ(loaded.loadedSaveChapter, SaveLoad::saveChapter);
}

// The monster book's last page: a check-point boss met in the dungeon stays in the book at the next start, and
// goes up with the rest of the book.
TEST_F(LocalSaveTest, ABossMetInTheDungeonIsRememberedAtTheNextStart) {
    TempFolder saves;
    const CoreSession::Keys keys{"boss book", EncryptedPreferenceStore::KdfLimits::Light(), saves.path()};
    {
        auto first = std::make_unique<CoreSession>(engine, LUMINO_DATA_DIR, keys);
        RunFrames(1);
        SaveLoad& state = *first->scene().saveLoad;
        state.SetUpNewGame(false);
        state.gameActive = true;
        RandomMapTest& dungeon = *state.cw->rmt;
        ASSERT_GE(dungeon.checkPointBosses.size(), 2u);
        EXPECT_FALSE(dungeon.checkPointBosses[0]->isUnlocked);
        dungeon.SetCurrentActors({0});
        first->scene().manager->Open(WindowIndex(Windows::GameWindow), true);
        RunFrames(2);
        dungeon.currentLevel = 10;
        dungeon.BossDescendBattleButton();
        RunFrames(2);
        ASSERT_TRUE(dungeon.checkPointBosses[0]->isUnlocked) << "the battle shows the boss";
        EXPECT_EQ(state.GetMonsterSaveString(3).substr(0, 4), "1,0,");
        state.SaveAllInfoSecure();
        ASSERT_TRUE(state.WaitForLocalSave());
        for (SceneObject* object : root().Children()) Destroy(object);
        RunFrames(1);
    }
    CoreSession second(engine, LUMINO_DATA_DIR, keys);
    RunFrames(1);
    SaveLoad& loaded = *second.scene().saveLoad;
    loaded.LoadAllInfoSecure();
    const auto& bosses = loaded.cw->rmt->checkPointBosses;
    EXPECT_TRUE(bosses[0]->isUnlocked);
    EXPECT_FALSE(bosses[1]->isUnlocked);
    // The account's list reads the same way.
    loaded.LoadInMonsters(3, {0, 1});
    EXPECT_FALSE(bosses[0]->isUnlocked);
    EXPECT_TRUE(bosses[1]->isUnlocked);
}

TEST_F(LocalSaveTest, TheLoadKeepsItsOrder) {
    secure().SetInt("CurrentQuest", 4);
    secure().SetInt("QuestGoal", 1);
    secure().SetInt("Level0", 2);
    secure().SetInt("Exp0", 1'000'000);  // beyond level 2: held below the level's need
    secure().SetInt("Item30", 1);
    secure().SetInt("Rod1D", 3);  // the saved durability wins over a fresh rod's
    secure().SetInt("SaveChapter", SaveLoad::saveChapter);
    secure().SetInt("DefMapStars1L0", 3);  // kingdom 1 is stored as locked
    sl().dm->defenceMaps[1].defLevels[0].stars = 2;
    sl().LoadAllInfoSecure();
    EXPECT_EQ(sl().dm->defenceMaps[1].defLevels[0].stars, 2);
    EXPECT_EQ(sl().heroActors[0]->level, 2);
    EXPECT_EQ(sl().heroActors[0]->exp, sl().heroActors[0]->MaxExpCurrentLevel() - 1);
    EXPECT_EQ(sl().inventory[30]->toolDurability.x, 3.f);
    // The quest's progress is set before its start check, which a release quest overrides.
    const Quest& quest = *sl().mainQuests[4];
    EXPECT_EQ(quest.goal.x, quest.questType == Quest::QuestType::Release ? (sl().currentRelease >= quest.itemId ? quest.goal.y : 0.f)
                                                                         : 1.f);
}

TEST_F(LocalSaveTest, TheEnergyTimerShowsAfterALoadOnlyWhileTheEnergyIsShort) {
    sl().gameActive = true;
    Text& timer = *sl().cw->defEnergyTimeText;
    struct Case { int energy; bool shown; };
    for (auto [energy, shown] : {Case{5, false}, Case{3, true}, Case{5, false}}) {
        sl().defenceEnergy = energy;
        sl().lastLoginTime = Calendar::Now();
        sl().SaveAllInfoSecure();
        ASSERT_TRUE(sl().WaitForLocalSave());
        timer.object().SetShown(!shown);  // as the game before the load left it
        sl().LoadAllInfoSecure();
        EXPECT_EQ(timer.object().shownSelf(), shown) << "energy " << energy;
    }
}

TEST_F(LocalSaveTest, StoredValuesOutOfRangeAreTakenAsTheyAreAndTheLoadCompletes) {
    secure().SetInt("CurrentQuest", 999);
    secure().SetInt("QuestGoal", 5);
    secure().SetInt("PlantType0", 99);
    secure().SetInt("CurrMode0", 7);
    secure().SetInt("CurrMode1", -2);
    secure().SetInt("Stars0", 9);
    secure().SetInt("Stars1", -1);
    secure().SetInt("SpotInMap0", -4);
    secure().SetInt("MapId0", -5);
    secure().SetInt("LastStoryLevel", 999);
    secure().SetInt("LastStoryTile", 12345);
    secure().SetInt("OnVoyage", 1);
    secure().SetInt("CurrentVoyage", 88);
    secure().SetString("VoyageStartTime", "not a time");
    secure().SetInt("V_Hero1", 40);
    sl().LoadAllInfoSecure();
    EXPECT_TRUE(sl().gameActive);
    EXPECT_EQ(sl().currentQuest, 999);
    EXPECT_EQ(sl().GetCurrentQuest(), nullptr);
    EXPECT_EQ(sl().farmMenu->farmPlots[0].z, 99.f);
    EXPECT_EQ(sl().farmMenu->GetCurrPlotSprite(sl().farmMenu->farmTileIndex[0]).empty(), true);
    // Modes and stars index pictures and lists: they are held to 0..3. Hero 0's 7 becomes the voyage, and a
    // voyage that names no destination sends its crew home.
    EXPECT_EQ(sl().heroActors[0]->currMode, HeroMode::Castle);
    EXPECT_EQ(sl().heroActors[1]->currMode, HeroMode::Castle);
    EXPECT_EQ(sl().heroActors[0]->heroStars, 3);
    EXPECT_EQ(sl().heroActors[1]->heroStars, 0);
    EXPECT_EQ(sl().lastStoryLevel, 999);
    EXPECT_EQ(sl().shipMenu->currVoyageID, 88);
    sl().SaveAllInfoSecure();
    EXPECT_TRUE(sl().WaitForLocalSave());
}

// The evolve stage picks the weapon's picture and the forge's evolve item: a stage past the last reads as the
// nearest one, and the weapon's stats follow it.
TEST_F(LocalSaveTest, AWeaponStageOutsideTheStagesIsHeldInRange) {
    struct Case { int stored, stage; };
    for (auto [stored, stage] : {Case{-2, 0}, Case{2, 2}, Case{9, 3}}) {
        sl().SetUpNewGame(true);
        secure().SetInt("WeaponEvolve0", stored);
        sl().LoadAllInfoSecure();
        const Weapon& weapon = *sl().heroActors[0]->weapon;
        EXPECT_EQ(weapon.evolveLevel, stage) << stored;
        EXPECT_FALSE(weapon.GetWeaponImage().empty()) << stored;
    }
}

// Values that index lists or feed sums are held at the nearest bound of their range, each with one log line.
TEST_F(LocalSaveTest, StoredValuesThatIndexOrAddUpAreHeldInTheirRanges) {
    constexpr int huge = std::numeric_limits<int>::max(), lowest = std::numeric_limits<int>::min();
    // The first stage series of the story maps, and a node of hero 2's tree.
    size_t level = 0;
    while (sl().sm->storyMaps[level]->campModes.empty()) ++level;
    const MapMode& spot = *sl().sm->storyMaps[level]->campModes[0];
    const std::string series = "MapModes" + std::to_string(level) + "0";
    const Vec3& node = sl().heroActors[2]->skillTree.nodePoints[3];
    const Badges& badge = *sl().trmBadgeRef->badges[1];
    const Buildings& building = *sl().buildings[2];
    ASSERT_GT(building.MaxLevel(), 0);
    struct Case {
        std::string key;
        int stored;
        std::function<int()> read;
        int held;
    };
    const int deepest = sl().lowestDungLevel;
    const std::vector<Case> cases = {
        {series, -1, [&] { return spot.currentLevel; }, 0},
        {"LastDungeonLevel", huge, [&] { return sl().lastDungeonLevel; }, deepest},
        {"BadgeLevel1", -1, [&] { return badge.badgeLevel; }, 0},
        {"Building2", huge, [&] { return building.buildingLevel; }, building.MaxLevel()},
        {"SkillTree23", huge, [&] { return static_cast<int>(node.x); }, static_cast<int>(node.y)},
        {"Gold", lowest, [&] { return sl().goldStorage; }, 0},
        {"Level2", huge, [&] { return sl().heroActors[2]->level; }, 32767},
        {"Stars3", huge, [&] { return sl().heroActors[3]->heroStars; }, 3},
        // Kept as floats: whole numbers a float holds exactly, so they read back as ints.
        {"PlantType1", huge, [&] { return static_cast<int>(sl().farmMenu->farmPlots[1].z); }, 1 << 24},
        {"PlantDay2", lowest, [&] { return static_cast<int>(sl().farmMenu->farmPlots[2].x); }, -(1 << 24)},
        {"Hammer", huge, [&] { return static_cast<int>(sl().inventory[46]->toolDurability.x); }, 1 << 24},
    };
    secure().SetInt("Level2", 4);
    for (const Case& c : cases) secure().SetInt(c.key, c.stored);
    LogCapture log;
    sl().LoadAllInfoSecure();
    const std::vector<std::string> lines = log.Lines();
    for (const Case& c : cases) {
        EXPECT_EQ(c.read(), c.held) << c.key;
        const std::string line = c.key + " of " + std::to_string(c.stored) + " is outside";
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& l) { return l.find(line) != std::string::npos; }),
                  1)
            << c.key;
    }
    // Values inside their ranges read as they are, and without a word.
    secure().SetInt(series, 2);
    secure().SetInt("LastDungeonLevel", 11);
    LogCapture quiet;
    sl().LoadAllInfoSecure();
    EXPECT_EQ(spot.currentLevel, 2);
    EXPECT_EQ(sl().lastDungeonLevel, 11);
    EXPECT_FALSE(quiet.Contains(series + " of"));
    EXPECT_FALSE(quiet.Contains("LastDungeonLevel of"));
}

TEST_F(LocalSaveTest, ASaveFromBeforeTheHeroTextsAndTheChapterMarkStillOpens) {
    // The older hero keys, node by node, and a game past chapter 4's first quest without the mark.
    secure().SetInt("CurrentQuest", 50);
    secure().SetInt("Level1", 6);
    secure().SetInt("SkillTree1" + std::to_string(0), 1);
    secure().SetInt("Ability1" + std::to_string(1), 3);
    secure().SetInt("AbiExp1" + std::to_string(1), 12);
    secure().SetInt("StoryMon2", 1);
    secure().SetInt("DefMapUnlocked0", 1);
    secure().SetInt("DefMapStars0L1", 2);
    sl().LoadAllInfoSecure();
    const Actor& hero = *sl().heroActors[1];
    EXPECT_EQ(hero.skillTree.nodePoints[0].x, 1.f);
    EXPECT_EQ(hero.abilities[1]->level, 3);
    EXPECT_EQ(hero.abilities[1]->exp, 12);
    // Counted as migrated: nothing of chapters 3 and 4 is taken away.
    EXPECT_TRUE(sl().storyMonsterList[2]->isUnlocked);
    EXPECT_TRUE(sl().dm->defenceMaps[0].isUnlocked);
    EXPECT_EQ(sl().dm->defenceMaps[0].defLevels[1].stars, 2);
    sl().SaveAllInfoSecure();
    ASSERT_TRUE(sl().WaitForLocalSave());
    EXPECT_EQ(secure().GetInt("SaveChapter"), SaveLoad::saveChapter);
    EXPECT_EQ(secure().GetString("Tree1").substr(0, 2), "1,");
}

TEST_F(LocalSaveTest, AChapterTwoSaveIsMigratedOnceAndAMarkedSaveNeverAgain) {
    struct Case {
        std::optional<int> mark;
        int quest;
        bool chapter3, chapter4;
    };
    for (const Case& c : {Case{std::nullopt, 20, true, true}, Case{2, 20, true, true}, Case{3, 40, false, true},
                          Case{4, 20, false, false}, Case{std::nullopt, 40, false, true}}) {
        SCOPED_TRACE(c.quest + 100 * c.mark.value_or(-1));
        PreferenceStore::Shared().DeleteKey("Chapter3");  // a fresh data folder: the device remembers nothing
        PreferenceStore::Shared().DeleteKey("Ch4");
        secure().DeleteKey(MailMenu::mailKey);
        if (c.mark) secure().SetInt("SaveChapter", *c.mark);
        else secure().DeleteKey("SaveChapter");
        secure().SetInt("CurrentQuest", c.quest);
        secure().SetInt("DefMapUnlocked0", 1);
        secure().SetInt("DefMapStars0L0", 3);
        secure().SetInt("DefMapUnlocked6", 1);
        secure().SetInt("StoryMon0", 1);
        secure().SetInt("BossMon0", 1);
        secure().SetInt("Item70", 5);
        sl().LoadAllInfoSecure();
        EXPECT_EQ(sl().cw->rmt->checkPointBosses[0]->isUnlocked, !c.chapter4);
        EXPECT_EQ(sl().dm->defenceMaps[0].defLevels[0].stars, c.chapter3 ? 0 : 3);
        EXPECT_EQ(sl().dm->defenceMaps[6].isUnlocked, !(c.chapter3 || c.chapter4));
        EXPECT_EQ(sl().storyMonsterList[0]->isUnlocked, !c.chapter4);
        EXPECT_EQ(sl().inventory[70]->itemQuantity, c.chapter4 ? 0 : 5);
        EXPECT_EQ(sl().mailMenu->mails.size(), c.chapter4 ? 1u : 0u);
        EXPECT_EQ(PreferenceStore::Shared().HasKey("Ch4"), c.chapter4);
        // Once saved, the same save restored anywhere is not migrated again.
        sl().SaveAllInfoSecure();
        ASSERT_TRUE(sl().WaitForLocalSave());
        PreferenceStore::Shared().DeleteKey("Chapter3");
        PreferenceStore::Shared().DeleteKey("Ch4");
        sl().mailMenu->mails.clear();
        sl().LoadAllInfoSecure();
        EXPECT_EQ(sl().storyMonsterList[0]->isUnlocked, !c.chapter4);
        // The migration's letter was stored with it: read back, not lost and not written twice.
        EXPECT_EQ(sl().mailMenu->mails.size(), c.chapter4 ? 1u : 0u);
    }
}

TEST_F(LocalSaveTest, TheFixesAfterALoadMendTheTutorialAndQuest39) {
    struct Case { int quest, tutorial, stars, wantTutorial; float wantGoal; };
    for (const Case& c : {Case{7, 12, 0, 17, 0.f}, Case{7, 20, 0, 20, 0.f}, Case{39, 30, 1, 30, 1.f}, Case{39, 30, 0, 30, 0.f}}) {
        secure().SetInt("CurrentQuest", c.quest);
        secure().SetInt("QuestGoal", 0);
        secure().SetInt("Tutorial", c.tutorial);
        secure().SetInt("Stars0", c.stars);
        secure().SetInt("SaveChapter", SaveLoad::saveChapter);
        sl().LoadAllInfoSecure();
        EXPECT_EQ(sl().tutorial, c.wantTutorial) << c.quest;
        EXPECT_EQ(sl().GetCurrentQuest()->goal.x, c.wantGoal) << c.quest;
    }
}

TEST_F(LocalSaveTest, LateQuestsUnlockTheFirstHouseStyleAndChapterFourLocksItAgain) {
    DecoMenu& deco = *sl().DecoMenuOf();
    struct Case { int quest; std::optional<int> mark; int unlocked; };
    for (const Case& c : {Case{50, 4, 1}, Case{30, 4, 0}, Case{30, std::nullopt, 0}}) {
        deco.decoTypeUnlocked = {0, 1};
        deco.currDecoStyle = 1;
        secure().SetInt("CurrentQuest", c.quest);
        secure().SetString("DecoLayout", "kept");
        secure().SetString("DecoUnlock", "0,1");
        secure().SetInt("DecoStyle", 1);
        if (c.mark) secure().SetInt("SaveChapter", *c.mark);
        else secure().DeleteKey("SaveChapter");
        PreferenceStore::Shared().DeleteKey("Ch4");
        sl().LoadAllInfoSecure();
        EXPECT_EQ(deco.decoTypeUnlocked[0], c.unlocked) << c.quest;
        EXPECT_EQ(deco.currDecoStyle, c.mark ? 1 : 0) << c.quest;  // the migration puts the wood house back
        EXPECT_EQ(sl().decoration.layout, "kept");
    }
}

TEST_F(LocalSaveTest, ANewGameStartsFreshAndKeepsWhatItShould) {
    FillLateGame(sl());
    sl().gemStorage = 40;
    sl().SetUpNewGame(false);
    EXPECT_TRUE(sl().gameActive);
    EXPECT_EQ(sl().gemStorage, 40);
    EXPECT_EQ(sl().repelStepsLeft, 17);
    EXPECT_EQ(sl().defTimeLeft, 77);
    EXPECT_EQ(sl().lastStoryGold, 678);
    EXPECT_TRUE(sl().storyMonsterList[0]->isUnlocked);
    EXPECT_TRUE(sl().shipMenu->isOnVoyage);
    EXPECT_EQ(sl().goldStorage, 0);
    EXPECT_EQ(sl().currentQuest, 0);
    EXPECT_EQ(sl().tutorial, 1);
    EXPECT_EQ(sl().defenceEnergy, 5);
    EXPECT_EQ(sl().lastDayLogin, Calendar::Now().Day());
    const Actor& first = *sl().heroActors[0];
    EXPECT_EQ(first.level, 1);
    EXPECT_EQ(first.health, first.maxHealth - 2);
    for (size_t h = 1; h < sl().heroActors.size(); ++h) {
        const Actor& hero = *sl().heroActors[h];
        EXPECT_EQ(hero.level, 0);
        EXPECT_EQ(hero.weapon->level, 1);
        EXPECT_EQ(hero.heroStars, 0);
        EXPECT_EQ(hero.currMode, HeroMode::Castle);
        EXPECT_EQ(OnlineHelper::AbilitiesText(hero).find_first_not_of("0,!"), std::string::npos);
    }
    for (const Vec3& plot : sl().farmMenu->farmPlots) EXPECT_EQ(plot.z, -1.f);
    for (const auto& item : sl().inventory) EXPECT_EQ(item->itemQuantity, 0);
    EXPECT_EQ(sl().GetBadge(4)->badgeCurrAmount, 1);
    EXPECT_EQ(sl().BuildingLevel(3), 0);
    EXPECT_FALSE(secure().HasKey("Gold"));  // saved only when asked
    sl().SetUpNewGame(true);
    EXPECT_EQ(secure().GetInt("Gem"), 40);
    EXPECT_EQ(PreferenceStore::Shared().GetInt("Ch4"), 1);
}

// What a fresh game writes its own load takes as it is: no value is read back as another.
TEST_F(LocalSaveTest, AFreshGamesSaveReadsBackWithoutAWord) {
    sl().SetUpNewGame(true);
    EXPECT_EQ(secure().GetInt("LastDungeonLevel"), 1);
    LogCapture log;
    sl().LoadAllInfoSecure();
    EXPECT_FALSE(log.Contains("is outside"));
    EXPECT_EQ(sl().lastDungeonLevel, 1);
}

TEST_F(LocalSaveTest, ASaveThatCannotBeWrittenKeepsTheGameAndSaysSoOnce) {
    FillLateGame(sl());
    sl().SaveAllInfoSecure();
    ASSERT_TRUE(sl().WaitForLocalSave());
    // The disk looks full: no file of this test grows past the store's size (each test runs in its own process).
    const auto size = static_cast<rlim_t>(std::filesystem::file_size(session.storeFolder() / PreferenceStore::fileName));
    struct FullDisk {
        rlimit before{};
        explicit FullDisk(rlim_t size) {
            signal(SIGXFSZ, SIG_IGN);
            getrlimit(RLIMIT_FSIZE, &before);
            const rlimit full{size, before.rlim_max};
            setrlimit(RLIMIT_FSIZE, &full);
        }
        ~FullDisk() { setrlimit(RLIMIT_FSIZE, &before); }
    };
    auto& notice = static_cast<OutputWindow&>(window(Windows::OutputWindow));
    {
        FullDisk full(size);
        LogCapture quiet;
        sl().goldStorage = 7;
        // Enough placed decorations to outgrow the disk.
        sl().DecoMenuOf()->houseMaps[DecoMenu::decoratedHouse]->decos.assign(150000, Vec3{0, 1, 72});
        // Saved off the frame, as after a battle: the player hears of it as the game plays on, not at a pause.
        sl().SaveAllInfoSecure();
        for (int frame = 0; frame < 3000 && notice.textInstance->text.empty(); ++frame) {
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(notice.textInstance->text, Language::saveFailedDiskFull[0]);
        notice.textInstance->text.clear();
        sl().SaveAllInfoSecure();
        EXPECT_FALSE(sl().WaitForLocalSave());
        RunFrames(2);
        EXPECT_TRUE(notice.textInstance->text.empty()) << "told twice";
        EXPECT_EQ(sl().goldStorage, 7);
        const auto lines = quiet.Lines();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& line) { return line.find("saving to") != std::string::npos; }),
                  2) << "each failed save is logged";
    }
    sl().SaveAllInfoSecure();
    EXPECT_TRUE(sl().WaitForLocalSave());
    EXPECT_EQ(secure().GetInt("Gold"), 7);
}
