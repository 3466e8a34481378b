// A player's account, made in the game against the service on loopback, and the game it keeps played on a second
// device: a second, fresh data folder whose first start signs in with that account.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "RunningService.h"
#include "platform/App.h"
#include "platform/TempFolder.h"
#include "play/MainQuestLine.h"
#include "support/ScopedEnvironment.h"

namespace {
constexpr const char* accountName = "Wren";
constexpr const char* accountPassword = "tiger#77";
constexpr const char* login = "LoginMenu/Panel/";
constexpr const char* tavernRows = "CastleWindow/TavernMenu/Owned/UnlockedList";
constexpr const char* heroMenu = "CastleWindow/TavernMenu/TavernHeroClickMenu/";
constexpr const char* inventory = "CastleWindow/BlackSmithMenu/InventoryMenu/";
// The castle asks for an account from quest 11 on; the first device is closed with quest 11 done.
constexpr int accountQuest = 11, closedAt = 12;

// The service on loopback, and the desktop's network as the program's start makes it: whether that service answers.
struct ServiceOnLoopback : RunningService {
    ServiceOnLoopback() { ProbeTheService(server->Url()); }
};

// The second device's data folder, made before the game and ended after it.
struct SecondDevice {
    TempFolder secondFolder;
};

// What the castle's screens show of a game: the level of each hero of the tavern and the count of each item of the
// blacksmith's inventory, by the number in their names ("Hero2", "Slot7"), and the gold held.
struct WhatTheCastleShows {
    std::map<int, std::string> heroLevels, itemCounts;
    std::string gold;
    bool operator==(const WhatTheCastleShows&) const = default;
};

std::ostream& operator<<(std::ostream& out, const WhatTheCastleShows& shown) {
    out << "gold " << shown.gold << "; heroes";
    for (const auto& [hero, level] : shown.heroLevels) out << " " << hero << " at level " << level;
    out << "; items";
    for (const auto& [item, count] : shown.itemCounts) out << " " << item << " x" << count;
    return out;
}

// The number in the name of a hero's row or an item's slot, after its word ("Slot7" -> 7).
int NumberIn(const std::string& name, std::string_view word) { return std::stoi(name.substr(word.size())); }

class AccountOnTwoDevices : public ServiceOnLoopback, public SecondDevice, public MainQuestLine {
protected:
    // The castle's first offer of an account taken: a new one, made from its form. At quest 11 the guide speaks
    // first, as the party leaves the tavern; the offer comes when the castle next opens.
    void MakeTheAccount() {
        CastleVisits::HealTheParty(player);
        ComeBackIn();
        player.Step("the castle's offer of an account");
        const std::string create = std::string(login) + "CreateUserChoices/Create";
        player.WaitUntil([&] { ReadDialogue(player); return player.IsShown(create); }, 10.0, "the offer");
        player.Tap(create);
        FillInTheForm();
        player.WaitForTheNetwork([this] { return player.IsShown("DisplayWindow/TapArea"); }, 10.0,
                                 "the service to make the account");
        ReadDialogue(player);
        // Ten seconds after the sign-up the game logs in again and goes up to the account; the player waits for it.
        player.Wait(11.0);
        player.WaitForTheNetwork([this] { return !player.IsShown("LoadingScreen"); }, 20.0, "the upload");
    }

    // The name and the password typed into the account's form, then its button.
    void FillInTheForm() {
        player.Tap(std::string(login) + "LoginForm/UserName");
        player.Type(accountName);
        player.Tap(std::string(login) + "LoginForm/Password");
        player.Type(accountPassword);
        player.Tap(std::string(login) + "LoginForm/LoginButton");
    }

    // Closed from the settings' Quit button, which sends the game to the account first.
    void QuitTheGame() {
        player.Step("quitting");
        player.Tap("CastleWindow/SettingsButton");
        player.Tap("CastleWindow/SettingsMenu/QuitButton");
        player.WaitForTheNetwork([this] { return engine.quitting(); }, 10.0, "the game to close");
    }

    // The second device's first start: English, Continue, and the account's game loaded from the form.
    void SignInOnTheSecondDevice() {
        player.Step("the second device's title");
        ContinueInEnglish();
        player.Tap(player.WaitUntilShown(std::string(login) + "NewGameChoices/Load", 5.0).Path());
        FillInTheForm();
        player.WaitForTheNetwork([this] { return player.IsShown("CastleWindow"); }, 15.0, "the account's game");
        ReadDialogue(player);
    }

    // The heroes and the gold of the tavern, and the items of the blacksmith's inventory.
    WhatTheCastleShows ReadTheCastle() {
        player.Step("reading the castle");
        WhatTheCastleShows shown;
        CastleVisits::TapBuilding(player, "TavernButton");
        for (const SceneObject* row : player.At(tavernRows).Children())
            if (row->shownInScene())
                shown.heroLevels[NumberIn(row->name, "Hero")] =
                    player.ReadText(std::string(tavernRows) + "/" + row->name + "/LevelBack/Level");
        player.Tap(std::string(tavernRows) + "/" + "Hero0");
        ReadDialogue(player);
        shown.gold = player.ReadText(std::string(heroMenu) + "GoldHeld");
        player.Tap(std::string(heroMenu) + "CloseButton");
        player.Tap("CastleWindow/TavernMenu/BackButton");
        ReadDialogue(player);
        CastleVisits::TapBuilding(player, "BlackSmithButton");
        player.Tap("CastleWindow/BlackSmithMenu/InventoryButton");
        ReadDialogue(player);
        const std::string slots = std::string(inventory) + "InventoryScroll/Content";
        for (const SceneObject* slot : player.At(slots).Children())
            if (slot->shownInScene())
                shown.itemCounts[NumberIn(slot->name, "Slot")] = player.ReadText(slots + "/" + slot->name + "/Frame/Count");
        player.Tap(std::string(inventory) + "CloseButton");
        player.Tap("CastleWindow/BlackSmithMenu/BackButton");
        ReadDialogue(player);
        return shown;
    }

    // The save on disk holds what the castle shows: the gold, each hero's level and each item's count.
    static void ExpectOnDisk(const QuestLog& save, const WhatTheCastleShows& shown) {
        std::vector<std::string> keys = {"Gold"};
        std::vector<std::string> texts = {shown.gold};
        for (const auto& [hero, level] : shown.heroLevels) {
            keys.push_back("Level" + std::to_string(hero));
            texts.push_back(level);
        }
        for (const auto& [item, count] : shown.itemCounts) {
            keys.push_back("Item" + std::to_string(item));
            texts.push_back(count);
        }
        const std::vector<int> stored = save.Stored(keys);
        for (size_t k = 0; k < keys.size(); ++k) EXPECT_EQ(std::to_string(stored[k]), texts[k]) << keys[k];
    }

    // Out of the castle's gate to read the quest on the map's top menu, and home again.
    void ExpectTheQuestOnTheMap(QuestLog& save) {
        CastleVisits::SetOut(player);
        save.ExpectUnderWay(closedAt);
        CastleVisits::GoHome(player);
    }
};
}  // namespace

// The account made where the castle first offers it, with a party of two, gold and items; played on to the next
// quest, closed, and signed into on a second device's first start: the same quest, heroes, gold and items there,
// on its screens and in its own save.
TEST_F(AccountOnTwoDevices, TheAccountsGameComesWholeToASecondDevice) {
    StartANewGameInEnglish();
    for (int quest = 0; quest < accountQuest; ++quest) Play(quest);
    MakeTheAccount();
    Play(accountQuest);
    ExpectTheQuestOnTheMap(quests);
    const WhatTheCastleShows first = ReadTheCastle();
    ASSERT_GE(first.heroLevels.size(), 2u);
    ASSERT_FALSE(first.itemCounts.empty());
    QuitTheGame();
    ExpectOnDisk(quests, first);

    const ScopedEnvironment secondHome{"LUMINO_DATA_HOME", secondFolder.path().string()};
    scenes.SwitchTo(SceneKind::Game);
    SignInOnTheSecondDevice();
    QuestLog secondSave{player, secondFolder.path()};
    ExpectTheQuestOnTheMap(secondSave);
    const WhatTheCastleShows second = ReadTheCastle();
    EXPECT_EQ(second, first);
    player.SwitchAway();
    ExpectOnDisk(secondSave, second);
    EXPECT_FALSE(log.Contains(accountPassword));
}
