/*
 * Describes the save as one table of groups of keys, walked in the same order to write it
 * (SaveAll) and to read it (LoadAll). A key joins a getter and a setter on SaveLoad, either of
 * which may be absent, to a stored name that Name builds from the record's indices; Count says how
 * many records there are. Numbers read back pass through Hold, which keeps them within the key's
 * range if it has one. The groups' hooks run on load alone and rebuild what depends on the
 * restored values. The order therefore matters: the week test precedes the towns, and DailyUpdates
 * follows the values it resets.
 */
#include "core/SaveLoadKeys.h"

#include <algorithm>
#include <stdexcept>

#include "castle/Badges.h"
#include "castle/BlackSmithMenu.h"
#include "castle/Buildings.h"
#include "castle/CastleWindow.h"
#include "castle/DailyQuestMenu.h"
#include "castle/DecoMenu.h"
#include "castle/FarmMenu.h"
#include "castle/ShipMenu.h"
#include "castle/ThroneRoomMenu.h"
#include "core/Ability.h"
#include "core/RecordMath.h"
#include "core/SaveLoad.h"
#include "core/Weapon.h"
#include "defence/DefenceMap.h"
#include "map/MapEnemy.h"
#include "map/MapMode.h"
#include "map/StoryMap.h"
#include "map/Town.h"
#include "map/TownMenu.h"
#include "online/OnlineHelper.h"
#include "platform/Calendar.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

namespace SaveKeys {
namespace {

// --- Reaching the records behind an index ---

Actor& Hero(const SaveLoad& sl, Index i) { return *sl.heroActors[i.outer]; }
// The table's loops take i.outer from Count, so it lies within the inventory. Held and Read pass
// on the index their caller gives, which must lie there too.
Item& InventoryItem(const SaveLoad& sl, Index i) { return *sl.inventory[i.outer]; }
// An entry of the badge list may be empty, hence a pointer: the badge getters then give 0 and the
// setters drop the value. The badge menu itself is not tested, because Count reports no badges
// without it.
Badges* Badge(const SaveLoad& sl, Index i) { return sl.trmBadgeRef->badges[i.outer].get(); }
// Needs the farm menu. Count gives 0 plots without one, so the table's loops do not get here in a
// scene that lacks it.
Vec3& Plot(const SaveLoad& sl, Index i) { return sl.farmMenu->farmPlots[i.outer]; }
CustomDefMap& Kingdom(const SaveLoad& sl, Index i) { return sl.dm->defenceMaps[i.outer]; }
// Null when there is no story map, which Count turns into 0 levels.
const std::vector<std::shared_ptr<CustomMap>>* StoryLevels(const SaveLoad& sl) { return sl.sm ? &sl.sm->storyMaps : nullptr; }
// The story record of summon k of level m; none for a summon without a template.
MapEnemy* SummonRecord(const SaveLoad& sl, Index i) { return sl.sm ? sl.sm->SummonRecord(static_cast<int>(i.outer), i.inner) : nullptr; }

// Tells the two forms of a hero's tree and abilities apart: with a stored 1 they are the texts
// Tree and Abi, otherwise one number per node and ability. The heroes' group writes this 1 itself,
// so a save written with at least one hero reads back in the text form.
bool NewSaveStrings(const KeyValueStore& store) { return store.GetInt("NewSaveStrings") == 1; }

// --- The ranges of the stored values ---

// The highest level whose experience need (2 level² + 10) still fits an int; no hero reaches it by play.
constexpr int highestLevel = 32767;
// A hero's stars, as the tavern's star rows show them.
constexpr int highestStars = 3;

// Gives the lower end alone and leaves the upper one to Range's own default. A stored Gold of -50
// is read as 0.
Range NotNegative(const SaveLoad&, Index) { return {0}; }
// A value the game keeps as a float: the whole numbers a float holds exactly, which also read back as ints.
Range WholeFloat(const SaveLoad&, Index) { return {-(1 << 24), 1 << 24}; }

// The range is a function asked at the moment a value is read, not a fixed pair, so it can depend
// on what was restored just before, as the bound of Exp depends on Level.
Key Bounded(Key key, Range (*range)(const SaveLoad&, Index)) {
    key.range = range;
    return key;
}

// The four tools whose durability is kept, by key and item id.
constexpr std::pair<const char*, size_t> tools[] = {{"Rod1D", 30}, {"Rod2D", 31}, {"Hammer", 46}, {"Axe", 47}};

// Null when the inventory is too short for the item's id or its place is empty. The tool keys then
// write 0 and ignore what they read.
Item* Tool(const SaveLoad& sl, size_t seat) {
    const size_t item = tools[seat].second;
    return item < sl.inventory.size() ? sl.inventory[item].get() : nullptr;
}

// The lambdas capture nothing, so they cannot know which tool they serve. The seat is stored in
// the key instead, and the read and write loops hand it back as i.inner: seat 2 leads to tools[2],
// the Hammer with item 46.
Key ToolKey(size_t seat) {
    Key key{tools[seat].first};
    key.seat = seat;
    key.getInt = [](const SaveLoad& sl, Index i) {
        const Item* tool = Tool(sl, i.inner);
        return tool ? static_cast<int>(tool->toolDurability.x) : 0;
    };
    key.setInt = [](SaveLoad& sl, Index i, int v) {
        if (Item* tool = Tool(sl, i.inner)) tool->toolDurability.x = static_cast<float>(v);
    };
    // The durability is a float, so a number beyond 16777216 could not be kept exactly: 16777217
    // would turn into its neighbour.
    key.range = WholeFloat;
    return key;
}

// The voyage's seats: -1 for an empty one.
Key SeatKey(const char* name, size_t seat) {
    Key key{name};
    key.seat = seat;
    // A voyage with fewer heroes than seats writes -1 for the rest, so all three keys are present
    // and an empty seat differs from hero 0.
    key.getInt = [](const SaveLoad& sl, Index i) {
        const auto& seats = sl.shipMenu->currentActors;
        return i.inner < seats.size() ? seats[i.inner] : -1;
    };
    // Appends instead of using the index, so the seats fill in the order of the keys and gaps
    // close: 4, -1, 7 comes back as 4, 7. The list must be empty beforehand, which the voyage
    // group's before hook sees to.
    key.setInt = [](SaveLoad& sl, Index, int v) {
        if (v >= 0) sl.shipMenu->currentActors.push_back(v);
    };
    return key;
}

// Either function may be null. A key without a getter is read but not written, as for the forms of
// older saves; one without a setter is written but not read back through the table, as for
// NewSaveStrings.
Key IntKey(const char* name, int (*get)(const SaveLoad&, Index), void (*set)(SaveLoad&, Index, int)) {
    Key key{name};
    key.getInt = get;
    key.setInt = set;
    return key;
}

// Texts do not pass through Hold, so a range set on such a key would have no effect. What a
// malformed text does is decided by its setter.
Key TextKey(const char* name, std::string (*get)(const SaveLoad&, Index), void (*set)(SaveLoad&, Index, const std::string&)) {
    Key key{name};
    key.getText = get;
    key.setText = set;
    return key;
}

// A text of the house decoration: written from the decoration menu's builder, read into the texts the menu
// rebuilds the house from (a scene without the menu keeps the text as it was read).
template <std::string SaveLoad::DecorationSave::*text, std::string (DecoMenu::*build)() const>
Key DecoTextKey(const char* name) {
    // The two members arrive as template arguments because TextKey takes plain function pointers:
    // a lambda that captured them would not convert to one.
    return TextKey(
        name,
        [](const SaveLoad& sl, Index) {
            const DecoMenu* menu = sl.DecoMenuOf();
            return menu ? (menu->*build)() : sl.decoration.*text;
        },
        [](SaveLoad& sl, Index, const std::string& v) { sl.decoration.*text = v; });
}

// Single values of the game state.
#define FIELD(name, field)                                                       \
    IntKey(                                                                      \
        name, [](const SaveLoad& sl, Index) { return static_cast<int>(sl.field); }, \
        [](SaveLoad& sl, Index, int v) { sl.field = v; })

std::vector<Key> Tools() {
    std::vector<Key> keys;
    for (size_t seat = 0; seat < std::size(tools); ++seat) keys.push_back(ToolKey(seat));
    return keys;
}

// --- Stage series and towns ---

MapMode& Spot(const SaveLoad& sl, Index i) { return *sl.sm->storyMaps[i.outer]->campModes[i.inner]; }
Town& TownAt(const SaveLoad& sl, Index i) { return *sl.townRef->townList[i.outer]; }

// A lambda called on the spot, so that the macro yields a finished key inside a list. IntKey alone
// leaves inner unset, and without Inner::Mode the loops would visit just the first series of each
// level.
#define SPOT(name, field)                                                                      \
    [] {                                                                                       \
        Key key = IntKey(                                                                      \
            name, [](const SaveLoad& sl, Index i) { return Spot(sl, i).field; },               \
            [](SaveLoad& sl, Index i, int v) { Spot(sl, i).field = v; });                      \
        key.inner = Inner::Mode;                                                               \
        return key;                                                                            \
    }()

// A town's value that a load in a new calendar week leaves as it is.
bool SameWeek(const SaveLoad& sl, const KeyValueStore&, Index) { return !sl.newWeekAtLoad; }

// A town's quest slot, read in the same week; a town the save does not know keeps the quests just rolled for it.
#define TOWN_SLOT(name, get, set)                                                                   \
    [] {                                                                                            \
        Key key = IntKey(                                                                           \
            name, [](const SaveLoad& sl, Index i) { return static_cast<int>(TownAt(sl, i).get); },  \
            [](SaveLoad& sl, Index i, int v) { TownAt(sl, i).set; });                               \
        key.inner = Inner::QuestSlot;                                                               \
        key.readWhen = SameWeek;                                                                    \
        key.keepWhenMissing = true;                                                                 \
        return key;                                                                                 \
    }()

// A merchant slot: the saved stock is read in any week; a slot missing from the save keeps the stock rolled
// for it.
Key MerchantKey(const char* name, bool quantity) {
    Key key{name};
    key.inner = Inner::MerchantSlot;
    key.keepWhenMissing = true;
    // The choice is made once, when the key is built, since the lambdas capture nothing and could
    // not ask for it later. Both pairs follow the same scheme and differ in the list and in the
    // value for a slot it lacks: 0 for a quantity, -1 for an item id.
    if (quantity) {
        key.getInt = [](const SaveLoad& sl, Index i) {
            const auto& list = TownAt(sl, i).buyItemQuantities;
            return i.inner < list.size() ? list[i.inner] : 0;
        };
        key.setInt = [](SaveLoad& sl, Index i, int v) {
            auto& list = TownAt(sl, i).buyItemQuantities;
            // The stored slots may outnumber those the town has rolled, so the list grows to fit.
            // Slots skipped on the way get 0, which is also what the getter reports for a slot
            // beyond the end.
            if (list.size() <= i.inner) list.resize(i.inner + 1, 0);
            list[i.inner] = v;
        };
    } else {
        key.getInt = [](const SaveLoad& sl, Index i) {
            const auto& list = TownAt(sl, i).buyItemIDs;
            return i.inner < list.size() ? list[i.inner] : -1;
        };
        key.setInt = [](SaveLoad& sl, Index i, int v) {
            auto& list = TownAt(sl, i).buyItemIDs;
            // Here the filling is -1, the getter's value for no item; 0 would be an item id.
            if (list.size() <= i.inner) list.resize(i.inner + 1, -1);
            list[i.inner] = v;
        };
    }
    return key;
}

// Step 9: every stage series of every level; steps 10 and 11: the towns, after the weekly test.
void AddStageSeriesAndTowns(std::vector<Group>& table) {
    // Two indices select a series: the story level and its place in that level's campModes. The
    // bound on MapModes comes from the series itself, so with 5 stages a stored 9 is read as 5.
    Group spots;
    spots.scope = Scope::StoryLevel;
    // A series has won at most all of its stages.
    spots.keys = {Bounded(SPOT("MapModes", currentLevel),
                          [](const SaveLoad& sl, Index i) { return Range{0, Spot(sl, i).GetNumberOfLevels()}; }),
                  SPOT("MMDaily", dailyRepeats), SPOT("MMResets", resets)};
    table.push_back(spots);

    Group towns;
    towns.scope = Scope::Town;
    // Written as 1 or 0, and just an exact 1 reads back as collected.
    Key taxes = IntKey(
        "TaxesCollected", [](const SaveLoad& sl, Index i) { return TownAt(sl, i).taxesCollectedThisWeek ? 1 : 0; },
        [](SaveLoad& sl, Index i, int v) { TownAt(sl, i).taxesCollectedThisWeek = v == 1; });
    Key freed = IntKey(
        "TownLiberated", [](const SaveLoad& sl, Index i) { return TownAt(sl, i).townLiberated; },
        [](SaveLoad& sl, Index i, int v) { TownAt(sl, i).townLiberated = v; });
    // In a new week both keys are passed over, so the town keeps the values it has at that moment.
    taxes.readWhen = freed.readWhen = SameWeek;
    // The quest and merchant keys carry the town and the slot, the first two the town alone: slot
    // 1 of town 3 is TownQuestID31, its taxes are TaxesCollected3. The goals' x and y are floats,
    // so a fraction is cut off when they are written.
    towns.keys = {taxes, freed,
                  TOWN_SLOT("TownQuestID", questType[i.inner], questType[i.inner] = v),
                  TOWN_SLOT("TownQuestGoalID", goalId[i.inner], goalId[i.inner] = v),
                  Bounded(TOWN_SLOT("TownQuestX", goals[i.inner].x, goals[i.inner].x = static_cast<float>(v)), WholeFloat),
                  Bounded(TOWN_SLOT("TownQuestY", goals[i.inner].y, goals[i.inner].y = static_cast<float>(v)), WholeFloat),
                  TOWN_SLOT("TownQuestComplete", questComplete[i.inner], questComplete[i.inner] = v),
                  TOWN_SLOT("TownQuestReward", rewardItemIds[i.inner], rewardItemIds[i.inner] = v),
                  MerchantKey("BuyItemId", false), MerchantKey("BuyItemQuantity", true)};
    // A town the save does not know yet gets its quests and stock, unless a new week leaves it as it is.
    towns.before = [](SaveLoad& sl, const KeyValueStore& store) {
        if (sl.newWeekAtLoad || !sl.townRef) return;
        for (size_t t = 0; t < sl.townRef->townList.size(); ++t) {
            Town* town = sl.townRef->townList[t];
            // The taxes key serves as the mark of a known town, because it is written for each
            // town. A save made with 5 towns has TaxesCollected0 to TaxesCollected4, so a sixth
            // town is rolled afresh. The text must match what Name builds for that key.
            if (!town || store.HasKey("TaxesCollected" + std::to_string(t))) continue;
            // Rolled before the reading, not after: the slot keys missing from the save then keep
            // these values, while a later roll would overwrite slots that had been read.
            town->SetNewSideQuests();
            town->SetNewMerchantItems(sl);
        }
    };
    table.push_back(towns);
}
#undef SPOT
#undef TOWN_SLOT

// The unlocked flags of one list of the monster book, by its kind.
template <int kind>
Group BookGroup(Scope scope, const char* name) {
    // Scope and kind must name the same list: Count takes the number of entries from the scope,
    // while the getter and setter take the entry from the kind. The kind is a template argument so
    // that the lambdas need no capture.
    Group book;
    book.scope = scope;
    book.keys = {IntKey(
        name, [](const SaveLoad& sl, Index i) { return (*sl.MonsterBook(kind))[i.outer]->isUnlocked ? 1 : 0; },
        [](SaveLoad& sl, Index i, int v) { (*sl.MonsterBook(kind))[i.outer]->isUnlocked = v != 0; })};
    return book;
}

// The order of the pushes is the order in which LoadAll restores the game, so moving a group can
// make a hook or a range work on values not yet read. A group may also hold no keys and serve for
// its hook alone, as the first one does.
std::vector<Group> MakeTable() {
    std::vector<Group> table;

    // Step 1: the story monsters know their place in the book.
    Group ids;
    // Nothing is stored for this: the id is simply the position in the list, set anew at each
    // load, so rearranging the list changes the ids.
    ids.before = [](SaveLoad& sl, const KeyValueStore&) {
        for (size_t i = 0; i < sl.storyMonsterList.size(); ++i) sl.storyMonsterList[i]->id = static_cast<int>(i);
    };
    table.push_back(ids);

    // Step 2: money and the main quest, its progress before its start check.
    Group money;
    // CurrentQuest stands before QuestGoal, whose setter asks GetCurrentQuest for the quest to
    // fill. Without a current quest the progress is written as 0 and dropped on reading.
    money.keys = {Bounded(FIELD("Gold", goldStorage), NotNegative), Bounded(FIELD("Gem", gemStorage), NotNegative),
                  FIELD("mPlayerLevel", mPlayerLevel),
                  FIELD("CurrentQuest", currentQuest),
                  Bounded(IntKey(
                      "QuestGoal",
                      [](const SaveLoad& sl, Index) {
                          const Quest* quest = sl.GetCurrentQuest();
                          return quest ? static_cast<int>(quest->goal.x) : 0;
                      },
                      [](SaveLoad& sl, Index, int v) {
                          if (Quest* quest = sl.GetCurrentQuest()) quest->goal.x = static_cast<float>(v);
                      }), WholeFloat)};
    money.after = [](SaveLoad& sl, const KeyValueStore&) {
        if (Quest* quest = sl.GetCurrentQuest()) quest->CheckQuestOnStart(sl);
    };
    table.push_back(money);

    // Step 3: the small counters; the move buttons follow the settings' switch in the plain store.
    Group counters;
    counters.keys = {Bounded(FIELD("Tutorial", tutorial), NotNegative), FIELD("RepelSteps", repelStepsLeft)};
    counters.after = [](SaveLoad& sl, const KeyValueStore&) {
        // The switch is inverted: 0 turns mapControls on and other values turn it off. It comes
        // from the preference store, not from the save being loaded, so a save does not carry this
        // setting along.
        sl.mapControls = PreferenceStore::Shared().GetInt("Controls") == 0;
    };
    table.push_back(counters);
    Group days;
    // These values feed later steps: LastDayLogin and LastWeekLogin the daily and weekly tests,
    // DefEnergy and DefTimeLeft the energy credit. LastWeekLogin is written as the week of saving,
    // not as the field it is read into, so WeeklyUpdates compares that week with the present one.
    // The dungeon floor is held between 1 and lowestDungLevel: with 12 floors a stored 40 is read
    // as 12, and with none the range is 1 to 1.
    days.keys = {FIELD("DayFreeTreasureTaken", dayFreeTreasureTaken), FIELD("LastDayLogin", lastDayLogin),
                 IntKey(
                     "LastWeekLogin", [](const SaveLoad&, Index) { return SaveLoad::GetCurrentWeek(); },
                     [](SaveLoad& sl, Index, int v) { sl.lastWeekLogin = v; }),
                 // A run resumes on a floor the dungeon has.
                 Bounded(FIELD("LastDungeonLevel", lastDungeonLevel),
                         [](const SaveLoad& sl, Index) { return Range{1, std::max(1, sl.lowestDungLevel)}; }),
                 FIELD("LastStoryLevel", lastStoryLevel),
                 FIELD("LastDungeonGold", lastDungeonGold), FIELD("LastStoryGold", lastStoryGold),
                 FIELD("LastStoryTile", lastStoryTileNum), FIELD("DefMapLevel", highestDefMapLevel),
                 FIELD("DefEnergy", defenceEnergy), FIELD("DefTimeLeft", defTimeLeft)};
    // Written from the constant but read into another field, so after a load the game can compare
    // the chapter that wrote the save with its own.
    Key chapter = IntKey(
        "SaveChapter", [](const SaveLoad&, Index) { return SaveLoad::saveChapter; },
        [](SaveLoad& sl, Index, int v) { sl.loadedSaveChapter = v; });
    // A save without the key leaves loadedSaveChapter as it was instead of setting it from an
    // absent number.
    chapter.keepWhenMissing = true;
    days.keys.push_back(chapter);
    table.push_back(days);

    // Step 4: the daily quests, as the menu writes them; a save without them starts a new day's quests.
    Group daily;
    daily.keys = {
        TextKey(
            "DailyQuestsX", [](const SaveLoad& sl, Index) { return sl.dqm->GetDailyQuestAmounts(true); },
            [](SaveLoad& sl, Index, const std::string& v) { sl.dqm->SetDailyQuestAmounts(v); }),
        TextKey(
            "DailyQuestsZ", [](const SaveLoad& sl, Index) { return sl.dqm->GetDailyQuestAmounts(false); },
            [](SaveLoad& sl, Index, const std::string& v) { sl.dqm->SetDailyQuestCompleted(v); }),
        TextKey(
            "DailyChests", [](const SaveLoad& sl, Index) { return sl.dqm->GetChestCollected(); },
            [](SaveLoad& sl, Index, const std::string& v) { sl.dqm->SetDailyChestsCollected(v); })};
    // A group of single values counts as one record whatever exists, and these getters go straight
    // through dqm, so the group as a whole has to be skipped when there is no menu.
    daily.writeWhen = [](const SaveLoad& sl) { return static_cast<bool>(sl.dqm); };
    // The first text stands for all three: if it is empty or absent, none of them is read.
    daily.readWhen = [](const SaveLoad& sl, const KeyValueStore& store) {
        return sl.dqm && !store.GetString("DailyQuestsX").empty();
    };
    // An after hook runs even when the group's readWhen said no, which is why the test for an
    // empty text is repeated here. The upload follows in both cases, once the quests are either
    // restored or reset.
    daily.after = [](SaveLoad& sl, const KeyValueStore& store) {
        if (sl.dqm && store.GetString("DailyQuestsX").empty()) sl.dqm->ResetDailyQuests();
        if (sl.oh) sl.oh->UploadChangedDailyQuests();
    };
    table.push_back(daily);

    // Step 5: the time of this save; an older save without it keeps the run's.
    Group login;
    // What is written is the moment of saving, not lastLoginTime. The weekly test, the energy
    // credit and the daily update all measure from this value, so it is read before any of them.
    Key loginTime = TextKey(
        "LastLoginTime", [](const SaveLoad&, Index) { return Calendar::ToText(Calendar::Now()); },
        [](SaveLoad& sl, Index, const std::string& v) {
            // A text that cannot be parsed leaves lastLoginTime unchanged, like a missing one.
            if (auto time = Calendar::FromText(v)) sl.lastLoginTime = *time;
        });
    loginTime.keepWhenMissing = true;
    login.keys = {loginTime};
    table.push_back(login);

    // Step 6: the heroes, the level before the experience that it bounds.
    Group heroes;
    heroes.scope = Scope::Hero;
    // All keys of one hero are read in this order before the next hero's. Exp is held to one less
    // than the level's need, so Level must be in first: level 10 needs 210, which allows 0 to 209.
    // The top level follows from the same formula: 32767 needs 2147352588, while 32768 would need
    // 2147483658, more than the largest int, 2147483647.
    heroes.keys = {
        Bounded(IntKey(
                    "Level", [](const SaveLoad& sl, Index i) { return Hero(sl, i).level; },
                    [](SaveLoad& sl, Index i, int v) { Hero(sl, i).level = v; }),
                [](const SaveLoad&, Index) { return Range{0, highestLevel}; }),
        Bounded(IntKey(
                    "Exp", [](const SaveLoad& sl, Index i) { return Hero(sl, i).exp; },
                    [](SaveLoad& sl, Index i, int v) { Hero(sl, i).exp = v; }),
                [](const SaveLoad& sl, Index i) { return Range{0, std::max(0, Hero(sl, i).MaxExpCurrentLevel() - 1)}; }),
        IntKey(
            "Health", [](const SaveLoad& sl, Index i) { return Hero(sl, i).health; },
            [](SaveLoad& sl, Index i, int v) { Hero(sl, i).health = v; }),
        IntKey(
            "Magic", [](const SaveLoad& sl, Index i) { return Hero(sl, i).magic; },
            [](SaveLoad& sl, Index i, int v) { Hero(sl, i).magic = v; }),
        IntKey(
            "Points", [](const SaveLoad& sl, Index i) { return Hero(sl, i).points; },
            [](SaveLoad& sl, Index i, int v) { Hero(sl, i).points = v; }),
        Bounded(IntKey(
                    "CurrMode", [](const SaveLoad& sl, Index i) { return static_cast<int>(Hero(sl, i).currMode); },
                    [](SaveLoad& sl, Index i, int v) { Hero(sl, i).currMode = static_cast<HeroMode>(v); }),
                [](const SaveLoad&, Index) { return Range{0, 3}; }),
        IntKey(
            "SpotInMap", [](const SaveLoad& sl, Index i) { return Hero(sl, i).spotInMap; },
            [](SaveLoad& sl, Index i, int v) { Hero(sl, i).spotInMap = v; }),
        IntKey(
            "WeaponLevel", [](const SaveLoad& sl, Index i) { return Hero(sl, i).weapon ? Hero(sl, i).weapon->level : 0; },
            [](SaveLoad& sl, Index i, int v) {
                // A hero without a weapon writes 0 for the weapon's level and stage, and both are
                // dropped on reading.
                if (Hero(sl, i).weapon) Hero(sl, i).weapon->level = v;
            }),
        // The stage picks a picture and an evolve item.
        Bounded(IntKey(
                    "WeaponEvolve",
                    [](const SaveLoad& sl, Index i) { return Hero(sl, i).weapon ? Hero(sl, i).weapon->evolveLevel : 0; },
                    [](SaveLoad& sl, Index i, int v) {
                        if (Hero(sl, i).weapon) Hero(sl, i).weapon->evolveLevel = v;
                    }),
                [](const SaveLoad&, Index) { return Range{0, Weapon::lastStage}; }),
        IntKey(
            "MapId", [](const SaveLoad& sl, Index i) { return Hero(sl, i).battleIndex; },
            [](SaveLoad& sl, Index i, int v) { Hero(sl, i).battleIndex = v; }),
        IntKey(
            "Token",
            [](const SaveLoad& sl, Index i) { return Hero(sl, i).heroToken ? Hero(sl, i).heroToken->itemQuantity : 0; },
            [](SaveLoad& sl, Index i, int v) {
                if (Hero(sl, i).heroToken) Hero(sl, i).heroToken->itemQuantity = v;
            }),
        Bounded(IntKey(
                    "Stars", [](const SaveLoad& sl, Index i) { return Hero(sl, i).heroStars; },
                    [](SaveLoad& sl, Index i, int v) { Hero(sl, i).heroStars = v; }),
                [](const SaveLoad&, Index) { return Range{0, highestStars}; }),
        TextKey(
            "Tree", [](const SaveLoad& sl, Index i) { return OnlineHelper::SkillTreeText(Hero(sl, i)); },
            [](SaveLoad& sl, Index i, const std::string& v) { Hero(sl, i).SetSkillTreeData(v); }),
        TextKey(
            "Abi", [](const SaveLoad& sl, Index i) { return OnlineHelper::AbilitiesText(Hero(sl, i)); },
            [](SaveLoad& sl, Index i, const std::string& v) { Hero(sl, i).SetAbilityData(v); }),
        // Older saves: node by node and ability by ability.
        // A node never holds more points than it takes, as the text form reads it.
        Bounded(IntKey("SkillTree", nullptr,
                       [](SaveLoad& sl, Index i, int v) { Hero(sl, i).skillTree.nodePoints[i.inner].x = static_cast<float>(v); }),
                [](const SaveLoad& sl, Index i) {
                    // A node's x holds the points spent and y the most it takes: with y at 5, a
                    // stored 8 is read as 5. A negative y counts as 0, so the range cannot end
                    // below its start.
                    return Range{0, TruncToInt(std::max(Hero(sl, i).skillTree.nodePoints[i.inner].y, 0.f))};
                }),
        Bounded(IntKey("Ability", nullptr,
                       [](SaveLoad& sl, Index i, int v) { Hero(sl, i).abilities[i.inner]->level = v; }),
                [](const SaveLoad&, Index) { return Range{0, Ability::maxLevel}; }),
        IntKey("AbiExp", nullptr, [](SaveLoad& sl, Index i, int v) { Hero(sl, i).abilities[i.inner]->exp = v; }),
        IntKey(
            "NewSaveStrings", [](const SaveLoad&, Index) { return 1; }, nullptr)};
    // The conditions that depend on the save's form are attached here by name, after the list is
    // built. The two tests are opposites, so a hero is filled from the texts or from the single
    // numbers, not from both.
    for (Key& key : heroes.keys) {
        const std::string name = key.name;
        if (name == "Tree" || name == "Abi")
            key.readWhen = [](const SaveLoad&, const KeyValueStore& store, Index) { return NewSaveStrings(store); };
        if (name == "SkillTree" || name == "Ability" || name == "AbiExp") {
            // Without an inner kind the loops would read one number per hero; with it they read
            // one for each node or ability the hero has.
            key.inner = name == "SkillTree" ? Inner::Node : Inner::Ability;
            key.readWhen = [](const SaveLoad&, const KeyValueStore& store, Index) { return !NewSaveStrings(store); };
        }
        // The name then carries no hero number: each hero writes the same key with the same 1, and
        // NewSaveStrings finds it without knowing a hero.
        if (name == "NewSaveStrings") key.bare = true;
    }
    // The weapon's stats before the hero's tree and abilities are read, the hero's own stats after.
    heroes.afterEach = [](SaveLoad& sl, const KeyValueStore&, size_t h) {
        Actor& hero = *sl.heroActors[h];
        // The weapon's level has been read by now, so its stats are worked out first and
        // SetHeroStats finds them up to date. A hero without a weapon goes straight to his own.
        if (hero.weapon) hero.weapon->SetLevelStats();
        hero.SetHeroStats(false);
    };
    table.push_back(heroes);

    // Step 7: the items, then their tools' fresh durability, which the saved durability overrides later.
    Group items;
    items.scope = Scope::Item;
    // The place in the inventory is the item's id, and reading sets it even where the quantity is
    // 0. The tool keys rely on the same rule: Item30 counts the item whose durability is kept as
    // Rod1D.
    items.keys = {IntKey(
        "Item", [](const SaveLoad& sl, Index i) { return InventoryItem(sl, i).itemQuantity; },
        [](SaveLoad& sl, Index i, int v) {
            InventoryItem(sl, i).itemID = static_cast<int>(i.outer);
            InventoryItem(sl, i).itemQuantity = v;
        })};
    items.afterEach = [](SaveLoad& sl, const KeyValueStore&, size_t i) { sl.inventory[i]->CheckToolOnLoad(); };
    table.push_back(items);

    // Step 8: badges, farm plots and buildings.
    Group badges;
    badges.scope = Scope::Badge;
    // A badge's level counts the goals claimed.
    badges.keys = {Bounded(IntKey(
                               "BadgeLevel",
                               [](const SaveLoad& sl, Index i) { return Badge(sl, i) ? Badge(sl, i)->badgeLevel : 0; },
                               [](SaveLoad& sl, Index i, int v) {
                                   if (Badges* badge = Badge(sl, i)) badge->badgeLevel = v;
                               }),
                           [](const SaveLoad& sl, Index i) {
                               // With 4 goals a stored level of 6 is read as 4. An empty badge
                               // gives 0 to 0, and its setter ignores the value in any case.
                               return Range{0, Badge(sl, i) ? static_cast<int>(Badge(sl, i)->goalAmounts.size()) : 0};
                           }),
                   IntKey(
                       "BadgeGoal",
                       [](const SaveLoad& sl, Index i) { return Badge(sl, i) ? Badge(sl, i)->badgeCurrAmount : 0; },
                       [](SaveLoad& sl, Index i, int v) {
                           if (Badges* badge = Badge(sl, i)) badge->badgeCurrAmount = v;
                       })};
    table.push_back(badges);
    Group plots;
    plots.scope = Scope::Plot;
    // One vector holds a plot's three values: x the day, y the watering, z the plant. As they are
    // floats, each is written as a whole number and held to what a float keeps exactly.
    plots.keys = {Bounded(IntKey(
                      "PlantDay", [](const SaveLoad& sl, Index i) { return static_cast<int>(Plot(sl, i).x); },
                      [](SaveLoad& sl, Index i, int v) { Plot(sl, i).x = static_cast<float>(v); }), WholeFloat),
                  Bounded(IntKey(
                      "PlantWatered", [](const SaveLoad& sl, Index i) { return static_cast<int>(Plot(sl, i).y); },
                      [](SaveLoad& sl, Index i, int v) { Plot(sl, i).y = static_cast<float>(v); }), WholeFloat),
                  Bounded(IntKey(
                      "PlantType", [](const SaveLoad& sl, Index i) { return static_cast<int>(Plot(sl, i).z); },
                      [](SaveLoad& sl, Index i, int v) { Plot(sl, i).z = static_cast<float>(v); }), WholeFloat)};
    table.push_back(plots);
    Group buildings;
    buildings.scope = Scope::Building;
    // A building rises as far as its upgrade pictures go.
    buildings.keys = {Bounded(IntKey(
                                  "Building", [](const SaveLoad& sl, Index i) { return sl.BuildingLevel(static_cast<int>(i.outer)); },
                                  [](SaveLoad& sl, Index i, int v) {
                                      if (sl.buildings[i.outer]) sl.buildings[i.outer]->buildingLevel = v;
                                  }),
                              [](const SaveLoad& sl, Index i) {
                                  // With a highest level of 3, a stored 7 is read as 3. A building
                                  // missing from the list has the range 0 to 0 and its setter does
                                  // nothing.
                                  const Buildings* building = sl.buildings[i.outer].get();
                                  return Range{0, building ? building->MaxLevel() : 0};
                              })};
    table.push_back(buildings);

    // Step 9: the story levels' scripted objects.
    Group summons;
    summons.scope = Scope::StoryLevel;
    Key goal = IntKey(
        "MapEnemy", [](const SaveLoad& sl, Index i) { return SummonRecord(sl, i) ? SummonRecord(sl, i)->questGoal : 0; },
        [](SaveLoad& sl, Index i, int v) {
            if (MapEnemy* record = SummonRecord(sl, i)) record->questGoal = v;
        });
    goal.inner = Inner::Summon;
    // A summon without a template still writes its key, as 0, but is passed over on reading. It
    // keeps its number, so the summons after it keep theirs.
    goal.readWhen = [](const SaveLoad& sl, const KeyValueStore&, Index i) { return SummonRecord(sl, i) != nullptr; };
    summons.keys = {goal};
    // Step 10: whether a new calendar week has begun, before the towns.
    summons.after = [](SaveLoad& sl, const KeyValueStore&) { sl.newWeekAtLoad = sl.WeeklyUpdates(); };
    // Has to come before the towns, whose keys and before hook test newWeekAtLoad, and after
    // LastWeekLogin and LastLoginTime, from which it is worked out. The answer is kept in a field
    // because WeeklyUpdates says yes just once for the same last login; asking again for each town
    // would give no.
    table.push_back(summons);
    AddStageSeriesAndTowns(table);

    // Step 12: the numbered flags; step 13: an item quest counts what is now held.
    Group misc;
    misc.scope = Scope::Misc;
    misc.keys = {IntKey(
        "MiscQuest", [](const SaveLoad& sl, Index i) { return sl.miscQuests[i.outer]; },
        [](SaveLoad& sl, Index i, int v) { sl.miscQuests[i.outer] = v; })};
    misc.after = [](SaveLoad& sl, const KeyValueStore&) {
        // Done here and not with the main quest in step 2, because the item quantities and hero
        // tokens it counts were not restored then.
        Quest* quest = sl.GetCurrentQuest();
        if (quest && (quest->questType == Quest::QuestType::Item || quest->questType == Quest::QuestType::Token))
            quest->LoadCheckItemQuest(sl);
    };
    table.push_back(misc);

    // Step 14: the tools' durability.
    Group toolGroup;
    toolGroup.keys = Tools();
    table.push_back(toolGroup);

    // Step 15: the voyage; its details only while one runs.
    Group voyage;
    voyage.keys = {IntKey(
        "OnVoyage", [](const SaveLoad& sl, Index) { return sl.shipMenu->isOnVoyage ? 1 : 0; },
        [](SaveLoad& sl, Index, int v) {
            if (v == 1) sl.shipMenu->isOnVoyage = true;
        })};
    // Both conditions are needed because the getter and setter use shipMenu without a test of
    // their own.
    voyage.writeWhen = [](const SaveLoad& sl) { return static_cast<bool>(sl.shipMenu); };
    voyage.readWhen = [](const SaveLoad& sl, const KeyValueStore&) { return static_cast<bool>(sl.shipMenu); };
    table.push_back(voyage);
    Group atSea;
    atSea.keys = {IntKey(
                      "CurrentVoyage", [](const SaveLoad& sl, Index) { return sl.shipMenu->currVoyageID; },
                      [](SaveLoad& sl, Index, int v) { sl.shipMenu->currVoyageID = v; }),
                  TextKey(
                      "VoyageStartTime",
                      [](const SaveLoad& sl, Index) { return Calendar::ToText(sl.shipMenu->voyageStartTime); },
                      [](SaveLoad& sl, Index, const std::string& v) {
                          // Unlike the login time, a start that cannot be parsed becomes a default
                          // DateTime, so no earlier voyage's start is left standing.
                          sl.shipMenu->voyageStartTime = Calendar::FromText(v).value_or(DateTime{});
                      }),
                  SeatKey("V_Hero1", 0), SeatKey("V_Hero2", 1), SeatKey("V_Hero3", 2)};
    atSea.writeWhen = [](const SaveLoad& sl) { return sl.shipMenu && sl.shipMenu->isOnVoyage; };
    // Asks the stored OnVoyage, not the menu's flag. Voyage details still in the store from an
    // earlier trip are thus ignored once it holds 0.
    atSea.readWhen = [](const SaveLoad& sl, const KeyValueStore& store) {
        return sl.shipMenu && store.GetInt("OnVoyage") == 1;
    };
    atSea.before = [](SaveLoad& sl, const KeyValueStore& store) {
        // The seats' setters append, so without this a second load in the same run would turn
        // three heroes into six. A before hook runs ahead of the group's readWhen and so repeats
        // its test; otherwise the list would be emptied even when no seats are read.
        if (sl.shipMenu && store.GetInt("OnVoyage") == 1) sl.shipMenu->currentActors.clear();
    };
    atSea.after = [](SaveLoad& sl, const KeyValueStore&) {
        if (sl.shipMenu) sl.shipMenu->SetOnVoyageLoad();
    };
    table.push_back(atSea);

    // Step 16: the defence kingdoms; a locked kingdom keeps its authored stars.
    Group kingdoms;
    kingdoms.scope = Scope::Kingdom;
    kingdoms.keys = {IntKey(
                         "DefMapUnlocked", [](const SaveLoad& sl, Index i) { return Kingdom(sl, i).isUnlocked ? 1 : 0; },
                         [](SaveLoad& sl, Index i, int v) { Kingdom(sl, i).isUnlocked = v != 0; }),
                     IntKey(
                         "DefPresent", [](const SaveLoad& sl, Index i) { return Kingdom(sl, i).isPresentTaken; },
                         [](SaveLoad& sl, Index i, int v) { Kingdom(sl, i).isPresentTaken = v; })};
    // Pushed ahead of the stars, whose readWhen looks at the isUnlocked restored here.
    table.push_back(kingdoms);
    Group stars;
    stars.scope = Scope::Kingdom;
    Key starKey = IntKey(
        "DefMapStars", [](const SaveLoad& sl, Index i) { return Kingdom(sl, i).defLevels[i.inner].stars; },
        [](SaveLoad& sl, Index i, int v) { Kingdom(sl, i).defLevels[i.inner].stars = v; });
    starKey.inner = Inner::Level;
    // The letter parts the two numbers, so a kingdom may have more than ten levels:
    // DefMapStars1L12 and DefMapStars11L2 stay distinct, while both would be DefMapStars112
    // without it.
    starKey.infix = "L";
    starKey.readWhen = [](const SaveLoad& sl, const KeyValueStore&, Index i) { return Kingdom(sl, i).isUnlocked; };
    stars.keys = {starKey};
    // Steps 17 and 18: the energy earned while away, then the ship sends home the heroes left at sea when no
    // voyage runs.
    stars.after = [](SaveLoad& sl, const KeyValueStore&) {
        // Credits the minutes since lastLoginTime to the energy and remaining time read in step 3.
        // It has to run before DailyUpdates, which on a new day moves lastLoginTime to now and
        // would leave no time away to credit.
        sl.SetEnergyAfterLoad();
        if (sl.shipMenu) sl.shipMenu->InitializeAllVoyagesFirstTime();
        if (sl.bm && sl.bm->craftMenu) sl.bm->craftMenu->AddCraftItemsFirstTime();
    };
    table.push_back(stars);

    // Step 19: the house decoration: its style on the decoration menu, its four texts built by the menu and, as
    // read, rebuilt by it once all four are in.
    Group deco;
    deco.keys = {IntKey(
                     "DecoStyle", [](const SaveLoad& sl, Index) { return sl.DecoMenuOf() ? sl.DecoMenuOf()->currDecoStyle : 0; },
                     [](SaveLoad& sl, Index, int v) {
                         if (DecoMenu* menu = sl.DecoMenuOf()) menu->currDecoStyle = v;
                     }),
                 DecoTextKey<&SaveLoad::DecorationSave::layout, &DecoMenu::GetDecoLayoutString>("DecoLayout"),
                 DecoTextKey<&SaveLoad::DecorationSave::placed, &DecoMenu::GetCurrDecosString>("CurrDecos"),
                 DecoTextKey<&SaveLoad::DecorationSave::quantities, &DecoMenu::GetDecoInventoryString>("DecoInv"),
                 DecoTextKey<&SaveLoad::DecorationSave::unlock, &DecoMenu::GetDecoTypeUnlockedString>("DecoUnlock")};
    // Written from quest 50 on. Reading does not look at the quest but at whether the save holds a
    // DecoLayout.
    deco.writeWhen = [](const SaveLoad& sl) { return sl.currentQuest > 49; };
    deco.readWhen = [](const SaveLoad&, const KeyValueStore& store) { return store.HasKey("DecoLayout"); };
    // Step 20: what the castle rebuilds from the restored values, and the daily update.
    deco.after = [](SaveLoad& sl, const KeyValueStore& store) {
        DecoMenu* menu = sl.DecoMenuOf();
        // The hook also runs for a save without decoration, so the key is tested again; the menu
        // is then left as it is.
        if (menu && store.HasKey("DecoLayout")) {
            const SaveLoad::DecorationSave& read = sl.decoration;
            menu->LoadAllDecoStuff(read.layout, read.placed, read.quantities, read.unlock);
        }
        if (sl.cw) sl.cw->SetCastleUpgradeImages();
        if (sl.cw && sl.cw->tavern) sl.cw->tavern->SetUpUseItemsFirstTime();
        if (sl.cw && sl.cw->tower) sl.cw->tower->SetUpMonstersOneTime();
        // Placed after the groups it changes, since a later read would undo its work: a finished
        // series given 3 repeats for the new day would get yesterday's MMDaily back.
        sl.DailyUpdates();
    };
    table.push_back(deco);

    // Step 21: the monster book, the dungeon's check-point bosses last.
    table.push_back(BookGroup<0>(Scope::StoryMon, "StoryMon"));
    table.push_back(BookGroup<1>(Scope::DungMon, "DungMon"));
    table.push_back(BookGroup<2>(Scope::SpecialMon, "SpecialMon"));
    table.push_back(BookGroup<3>(Scope::BossMon, "BossMon"));
    return table;
}
#undef FIELD

// Calls fn for each inner entry of one record, or once with inner 0 for a key that has none.
// Writing and reading share it, so both visit the same indices.
template <class Fn>
void ForEachIndex(const SaveLoad& sl, const Key& key, size_t outer, Fn&& fn) {
    if (key.inner == Inner::None) {
        fn(Index{outer, 0});
        return;
    }
    const size_t count = Count(sl, key.inner, outer);
    for (size_t j = 0; j < count; ++j) fn(Index{outer, j});
}

// A key with neither getter writes nothing, which is how the keys of older saves stay readable
// without being written again.
void WriteKey(const SaveLoad& sl, KeyValueStore& store, const Group& group, const Key& key, Index index) {
    const std::string name = Name(group, key, index);
    if (key.getText) store.SetString(name, key.getText(sl, index));
    else if (key.getInt) store.SetInt(name, key.getInt(sl, index));
}

// Returns the nearest value within the key's range and logs when that differs from the given one;
// without a range the value passes unchanged. Nothing is stored here, so it serves Held as well as
// the reading.
int Hold(const SaveLoad& sl, const Group& group, const Key& key, Index index, int value) {
    if (!key.range) return value;
    const Range range = key.range(sl, index);
    // std::clamp requires an upper bound not below the lower one. A range that comes out reversed,
    // such as 0 to -3, therefore shrinks to its lowest value, 0.
    const int held = std::clamp(value, range.lowest, std::max(range.lowest, range.highest));
    if (held != value)
        Log(Name(group, key, index) + " of " + std::to_string(value) + " is outside " + std::to_string(range.lowest) +
            ".." + std::to_string(range.highest) + ": read as " + std::to_string(held));
    return held;
}

void ReadKey(SaveLoad& sl, const KeyValueStore& store, const Group& group, const Key& key, Index index) {
    // This condition belongs to a single key and index, in addition to the group's own, so one
    // entry can be passed over while its neighbours are read.
    if (key.readWhen && !key.readWhen(sl, store, index)) return;
    const std::string name = Name(group, key, index);
    // Without keepWhenMissing an absent key still reaches the setter, with whatever the store
    // returns for an unknown name, and so replaces the value in the game.
    if (key.keepWhenMissing && !store.HasKey(name)) return;
    if (key.setText) key.setText(sl, index, store.GetString(name));
    else if (key.setInt) key.setInt(sl, index, Hold(sl, group, key, index, store.GetInt(name)));
}
}  // namespace

const std::vector<Group>& Table() {
    // Built at the first call and kept for the rest of the run, so the pointers that Find returns
    // into it stay valid.
    static const std::vector<Group> table = MakeTable();
    return table;
}

// Stored names come from here for both directions, so a change makes values already saved
// unfindable. Hero 4's level is Level4, while single values and bare keys use the name alone; a
// tool's or voyage seat's number is not part of its name.
std::string Name(const Group& group, const Key& key, Index index) {
    std::string name = key.name;
    if (group.scope == Scope::One || key.bare) return name;
    name += std::to_string(index.outer);
    if (key.inner != Inner::None) name += key.infix + std::to_string(index.inner);
    return name;
}

// The number of records a scope has at the moment. A missing menu or map counts as 0, which keeps
// the getters and setters of its group from being called, so they need no test of their own.
size_t Count(const SaveLoad& sl, Scope scope) {
    switch (scope) {
        case Scope::One: return 1;
        case Scope::Hero: return sl.heroActors.size();
        case Scope::Item: return sl.inventory.size();
        case Scope::Badge: return sl.trmBadgeRef ? sl.trmBadgeRef->badges.size() : 0;
        case Scope::Plot: return sl.farmMenu ? sl.farmMenu->farmPlots.size() : 0;
        case Scope::Building: return sl.buildings.size();
        case Scope::Misc: return sl.miscQuests.size();
        case Scope::Kingdom: return sl.dm ? sl.dm->defenceMaps.size() : 0;
        case Scope::StoryMon: return sl.storyMonsterList.size();
        case Scope::DungMon: return sl.dungeonMonsterList.size();
        case Scope::SpecialMon: return sl.specialMonsterList.size();
        case Scope::BossMon: return sl.MonsterBook(3) ? sl.MonsterBook(3)->size() : 0;
        case Scope::StoryLevel: return StoryLevels(sl) ? StoryLevels(sl)->size() : 0;
        case Scope::Town: return sl.townRef ? sl.townRef->townList.size() : 0;
    }
    return 0;
}

// Needs an outer index below the count of the key's scope, and an inner kind that fits it: Node
// and Ability go with heroes, Level with kingdoms, Summon and Mode with story levels. The owners
// are therefore used without a test.
size_t Count(const SaveLoad& sl, Inner inner, size_t outer) {
    switch (inner) {
        case Inner::None: return 1;
        case Inner::Node: return sl.heroActors[outer]->skillTree.nodePoints.size();
        case Inner::Ability: return sl.heroActors[outer]->abilities.size();
        case Inner::Level: return sl.dm->defenceMaps[outer].defLevels.size();
        case Inner::Summon: return (*StoryLevels(sl))[outer]->summonObjs.size();
        case Inner::Mode: return sl.sm->storyMaps[outer]->campModes.size();
        // Towns have a fixed number of slots, so a key is written for each one even where the
        // town's own list is shorter.
        case Inner::QuestSlot: return Town::questSlots;
        case Inner::MerchantSlot: return Town::merchantSlots;
    }
    return 0;
}

namespace {
void WriteGroup(const SaveLoad& sl, KeyValueStore& store, const Group& group) {
    const size_t count = Count(sl, group.scope);
    for (size_t outer = 0; outer < count; ++outer)
        for (const Key& key : group.keys) {
            if (group.scope == Scope::One) {
                // A single value has no inner entries to loop over; its seat takes the place of
                // the inner index and is 0-based, as for the tools.
                WriteKey(sl, store, group, key, Index{0, key.seat});
                continue;
            }
            ForEachIndex(sl, key, outer, [&](Index index) { WriteKey(sl, store, group, key, index); });
        }
}
}  // namespace

// Runs none of the hooks. A group whose writeWhen says no is left out, and whatever the store
// already holds under its names stays there.
void SaveAll(const SaveLoad& sl, KeyValueStore& store) {
    for (const Group& group : Table())
        if (!group.writeWhen || group.writeWhen(sl)) WriteGroup(sl, store, group);
}

// Writes the whole group that holds the key, not the key alone. The group's writeWhen is not
// asked, so the caller must make sure that what its getters use exists. An unknown name writes
// nothing.
void SaveGroupOf(const SaveLoad& sl, KeyValueStore& store, std::string_view keyName) {
    for (const Group& group : Table())
        for (const Key& key : group.keys)
            if (key.name == keyName) return WriteGroup(sl, store, group);
}

void LoadAll(SaveLoad& sl, const KeyValueStore& store) {
    for (const Group& group : Table()) {
        // The before and after hooks run for every group, whether or not it is read; afterEach
        // runs just for the records that are.
        if (group.before) group.before(sl, store);
        if (!group.readWhen || group.readWhen(sl, store)) {
            const size_t count = Count(sl, group.scope);
            for (size_t outer = 0; outer < count; ++outer) {
                // Goes record by record, not key by key, so a range or setter can rely on the
                // earlier keys of the same record.
                for (const Key& key : group.keys) {
                    if (group.scope == Scope::One) {
                        ReadKey(sl, store, group, key, Index{0, key.seat});
                        continue;
                    }
                    ForEachIndex(sl, key, outer, [&](Index index) { ReadKey(sl, store, group, key, index); });
                }
                // By now all keys of this record are in, but those of later records are not, so
                // the hook should use nothing beyond this one.
                if (group.afterEach) group.afterEach(sl, store, outer);
            }
        }
        if (group.after) group.after(sl, store);
    }
}

namespace {
// The name is written in the calling code, so an unknown one is a programming mistake and throws
// instead of being passed over.
std::pair<const Group*, const Key*> Find(std::string_view keyName) {
    for (const Group& group : Table())
        for (const Key& key : group.keys)
            if (key.name == keyName) return {&group, &key};
    throw std::logic_error("the save has no key " + std::string(keyName));
}
}  // namespace

// The range is taken from the present state: for Exp it follows the level the hero has now, so a
// new level has to be set before its experience is held.
int Held(const SaveLoad& sl, std::string_view keyName, Index index, int value) {
    const auto [group, key] = Find(keyName);
    return Hold(sl, *group, *key, index, value);
}

// Sets a number that does not come from a store, within the same range as a load. The readWhen
// conditions and the hooks are not run, so anything derived from the value is the caller's to
// refresh. A key without a number setter, such as a text, is left alone.
void Read(SaveLoad& sl, std::string_view keyName, Index index, int value) {
    const auto [group, key] = Find(keyName);
    if (key->setInt) key->setInt(sl, index, Hold(sl, *group, *key, index, value));
}

void CheckFamilyLimits(const SaveLoad& sl) { CheckFamilyLimits(sl, Table()); }

// Guards the names that join two numbers without a letter between them. With at most ten entries
// the last digit is always the inner index; with an eleventh, entry 10 of record 1 and entry 0 of
// record 11 would both be MapModes110 and overwrite each other.
void CheckFamilyLimits(const SaveLoad& sl, const std::vector<Group>& table) {
    for (const Group& group : table)
        for (const Key& key : group.keys) {
            // Only the keys this game writes; an older save's keys are read as they were written.
            if (key.inner == Inner::None || *key.infix || !(key.getInt || key.getText)) continue;
            for (size_t outer = 0; outer < Count(sl, group.scope); ++outer) {
                const size_t count = Count(sl, key.inner, outer);
                // Ten entries have the indices 0 to 9, so exactly ten still pass.
                if (count > 10)
                    throw std::runtime_error(std::string("the save keeps at most 10 entries of \"") + key.name +
                                             "\" per record, and record " + std::to_string(outer) + " has " +
                                             std::to_string(count));
            }
        }
}

}  // namespace SaveKeys
