#include "play/CastleVisits.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "play/Battles.h"
#include "play/QuestLog.h"
#include "play/ScriptedPlayer.h"

namespace CastleVisits {

namespace {
constexpr const char* registerOffline = "LoginMenu/Panel/CreateUserChoices/Offline";
constexpr const char* throneRoom = "CastleWindow/ThroneRoomMenu/";
constexpr const char* tavern = "CastleWindow/TavernMenu/";
constexpr const char* picker = "CastleWindow/DungeonMenu/";
constexpr const char* craft = "CastleWindow/BlackSmithMenu/CraftMenu/";
constexpr const char* ship = "CastleWindow/ShipMenu/";
constexpr int voyages = 4;
constexpr const char* topMenu = "DungeonTopUI/Bar/MenuButton";

std::string At(const char* menu, std::string_view part) { return std::string(menu) + std::string(part); }

// The picture a hero button's face shows.
std::string FaceOf(const SceneObject& button) {
    const SceneObject* face = button.FindChild("Face");
    const Image* picture = face ? face->GetComponent<Image>() : nullptr;
    return picture ? picture->sprite.name : std::string();
}

bool OnScreen(ScriptedPlayer& player, const std::string& path) {
    const float x = player.ScreenMiddle(path).x;
    return x > 0.f && x < 540.f;
}

// The shown hero buttons of a picker's list, in the list's order.
std::vector<const SceneObject*> Listed(ScriptedPlayer& player, const std::string& list) {
    std::vector<const SceneObject*> heroes;
    for (const SceneObject* hero : player.At(list).Children())
        if (hero->shownInScene()) heroes.push_back(hero);
    return heroes;
}

// Taps the party picker's heroes, `leader` (the face picture its button shows) first where one is named and
// then those `party` asks for, up to the party's three.
void PickTheParty(ScriptedPlayer& player, std::string_view leader, Party party) {
    const std::string list = At(picker, "HeroButtonList");
    std::vector<const SceneObject*> heroes = party == Party::Strongest ? Strongest(player, list) : Listed(player, list);
    if (!leader.empty()) {
        const auto leads = [&](const SceneObject* hero) { return FaceOf(*hero).starts_with(leader); };
        std::stable_partition(heroes.begin(), heroes.end(), leads);
        if (heroes.empty() || !leads(heroes.front()))
            player.Stop("the party picker offers no " + std::string(leader) + " to lead the party");
    }
    for (size_t picked = 0; picked < heroes.size() && picked < 3; ++picked) player.Tap(*heroes[picked]);
}

// Scrolls the blacksmith's list a row at a time until the recipe under its marker reads `item`.
void ChooseRecipe(ScriptedPlayer& player, std::string_view item) {
    const std::string list = At(craft, "CraftItemMenu/CraftScroll");
    constexpr float row = 92.f;
    for (int rows = 0; player.ReadText(At(craft, "CraftItemMenu/Name")) != item; ++rows) {
        if (rows > 30) player.Stop("the blacksmith's list holds no " + std::string(item));
        const Vec2 middle = player.ScreenMiddle(list);
        player.Swipe(middle, {middle.x, middle.y + row});
        player.Wait(0.5);
    }
}
}  // namespace

void TapBuilding(ScriptedPlayer& player, const std::string& name) {
    const std::string path = "CastleWindow/CastleScroll/Town/" + name;
    // The castle asks now and then for an account; the account comes later, offline for now.
    if (player.IsShown(registerOffline)) player.Tap(registerOffline);
    for (int swipe = 0; swipe < 4 && !OnScreen(player, path); ++swipe) {
        const bool right = player.At(path).position().x > player.At("CastleWindow").position().x;
        player.Swipe({right ? 450.f : 90.f, 350.f}, {right ? 90.f : 450.f, 350.f});
    }
    player.Tap(path);
    player.Wait(1.0);
    ReadDialogue(player);
}

void ClaimAtTheQuestBoard(ScriptedPlayer& player, QuestLog& quests, int quest) {
    if (!player.IsShown("CastleWindow/ThroneRoomMenu")) TapBuilding(player, "CastleButton");
    player.Step("the quest board at quest " + std::to_string(quest));
    player.Tap(At(throneRoom, "MenuButton0"));
    ReadDialogue(player);
    quests.ExpectOnTheBoard(quest);
    player.Tap(At(throneRoom, "QuestBoard/AcceptButton"));
    player.Wait(1.0);
    ReadDialogue(player);
    player.Tap(At(throneRoom, "LeaveButton"));
    ReadDialogue(player);
    quests.ExpectDone(quest);
}

std::vector<const SceneObject*> Strongest(ScriptedPlayer& player, const std::string& list) {
    std::vector<const SceneObject*> heroes = Listed(player, list);
    std::stable_sort(heroes.begin(), heroes.end(), [&](const SceneObject* a, const SceneObject* b) {
        return LevelOf(player, *a) > LevelOf(player, *b);
    });
    return heroes;
}

int LevelOf(ScriptedPlayer& player, const SceneObject& hero) {
    return std::atoi(player.ReadText(hero.Path() + "/LevelBadge/Level").c_str());
}

const SceneObject& HeroWithFace(ScriptedPlayer& player, const std::string& list, std::string_view face) {
    for (const SceneObject* hero : player.At(list).Children())
        if (hero->shownInScene() && FaceOf(*hero).starts_with(face)) return *hero;
    player.Stop("the list " + list + " shows no hero with the face " + std::string(face));
}

int PartyPower(ScriptedPlayer& player) {
    player.Step("the party's power at the tavern");
    TapBuilding(player, "TavernButton");
    // The tavern lists its heroes by level; the party picker takes the first three hired in the order of their
    // rows' names, the heroes' numbers.
    const std::string list = At(tavern, "Owned/UnlockedList");
    const SceneObject& rows = player.At(list);
    int power = 0, heroes = 0;
    for (int id = 0; heroes < 3 && rows.FindChild("Hero" + std::to_string(id)); ++id) {
        const std::string row = list + "/Hero" + std::to_string(id);
        if (!player.IsShown(row)) continue;
        ++heroes;
        player.Tap(row);
        ReadDialogue(player);
        player.Tap(At(tavern, "TavernHeroClickMenu/InfoButton"));
        power += std::atoi(player.ReadText(At(tavern, "HeroInfoMenu/Power")).c_str());
        player.Tap(At(tavern, "HeroInfoMenu/CloseButton"));
        if (player.IsShown(At(tavern, "TavernHeroClickMenu/CloseButton")))
            player.Tap(At(tavern, "TavernHeroClickMenu/CloseButton"));
    }
    player.Tap(At(tavern, "BackButton"));
    ReadDialogue(player);
    return power;
}

namespace {
// A hero left out on the map's run (a fallen one stays there) called home from its menu, and its menu opened
// again; the last hero of the run ends the run, once agreed.
void CallHome(ScriptedPlayer& player, const SceneObject& hero) {
    player.Tap(At(tavern, "TavernHeroClickMenu/RecallButton"));
    const std::string endTheRun = At(picker, "LoadLastDungeonMenu/ConfirmNewMapMenu/YesButton");
    if (player.IsShown(endTheRun)) player.Tap(endTheRun);
    player.Wait(1.0);
    ReadDialogue(player);
    player.Tap(hero);
    ReadDialogue(player);
}
}  // namespace

void HealTheParty(ScriptedPlayer& player, Heal heal) {
    player.Step("healing at the tavern");
    const std::string menu = At(tavern, "TavernHeroClickMenu/");
    // Back from a fall the castle may still be fading in and let a tap pass: tap again until it opens.
    player.WaitUntil(
        [&] {
            if (!player.IsShown("CastleWindow/TavernMenu")) TapBuilding(player, "TavernButton");
            return player.IsShown("CastleWindow/TavernMenu");
        },
        15.0, "the tavern to open");
    for (const SceneObject* hero : player.At(At(tavern, "Owned/UnlockedList")).Children()) {
        if (!hero->shownInScene()) continue;
        player.Tap(*hero);
        ReadDialogue(player);
        if (heal == Heal::Everyone && player.IsShown(menu + "RecallButton")) CallHome(player, *hero);
        if (player.CanTap(menu + "HealButton")) player.Tap(menu + "HealButton");
        player.Wait(1.0);
        ReadDialogue(player);
        if (player.IsShown(menu + "CloseButton")) player.Tap(menu + "CloseButton");
    }
    player.Tap(At(tavern, "BackButton"));
    ReadDialogue(player);
}

void OpenTheFarthestVoyage(ScriptedPlayer& player, const std::string& what) {
    player.Step("the ship's voyage " + what);
    TapBuilding(player, "Ship");
    int farthest = voyages - 1;
    while (farthest > 0 && player.IsShown(At(ship, "Voyages/Voyage" + std::to_string(farthest) + "/Locked")))
        --farthest;
    player.Tap(At(ship, "Voyages/Voyage" + std::to_string(farthest)));
    ReadDialogue(player);
}

int VoyageMinutes(ScriptedPlayer& player) {
    const std::string shown = player.ReadText(At(ship, "HeroSelectMenu/ChoiceObject/SelectedTime/Text"));
    int hours = 0, minutes = 0;
    if (std::sscanf(shown.c_str(), "%d:%d", &hours, &minutes) != 2)
        player.Stop("the voyage shows no time but " + shown);
    return hours * 60 + minutes;
}

void SailAndComeBack(ScriptedPlayer& player, const std::string& what) {
    const int minutes = VoyageMinutes(player);
    player.Tap(At(ship, "HeroSelectMenu/ChoiceObject/StartButton"));
    player.Wait(2.0);
    player.SwitchAwayFor((minutes + 1) * 60.0);
    player.Step("the ship's return " + what);
    player.Wait(2.0);
    TapBuilding(player, "Ship");
    player.WaitUntilShown(At(ship, "BackButton"), 20.0);
}

void LeaveTheShip(ScriptedPlayer& player) {
    player.Tap(At(ship, "BackButton"));
    player.Tap(At(ship, "BackButton"));
    ReadDialogue(player);
}

namespace {
// At the party picker a building opened: the run left goes on where `run` asks it; a new one sets out with
// `leader` in front and the heroes `party` asks for after it.
void StartARun(ScriptedPlayer& player, Run run, std::string_view leader, Party party) {
    const std::string resume = At(picker, "LoadLastDungeonMenu/");
    if (player.IsShown(resume) && run == Run::GoOn) return player.Tap(resume + "LoadButton");
    if (player.IsShown(resume)) {
        player.Tap(resume + "NewButton");
        player.Tap(resume + "ConfirmNewMapMenu/YesButton");
    }
    PickTheParty(player, leader, party);
    player.Tap(At(picker, "StartButton"));
}
}  // namespace

void SetOut(ScriptedPlayer& player, Run run, std::string_view leader, Party party) {
    player.Step("the castle's gate");
    TapBuilding(player, "GateButton");
    StartARun(player, run, leader, party);
    player.WaitUntilShown("StoryWindow", 5.0);
    player.Wait(1.0);
    ReadDialogue(player);
}

void EnterTheDungeon(ScriptedPlayer& player) {
    player.Step("the portal");
    TapBuilding(player, "PortalButton");
    StartARun(player, Run::Anew, {}, Party::Strongest);
    // Past a check-point boss beaten today the run may begin on the floor after it: the deepest offered.
    if (player.IsShown(At(picker, "DungTeleportMenu"))) {
        const SceneObject* deepest = nullptr;
        for (const SceneObject* button : player.At(At(picker, "DungTeleportMenu")).Children())
            if (button->name.starts_with("Floor") && button->shownInScene()) deepest = button;
        if (!deepest) player.Stop("the start-floor menu offers no floor");
        player.Tap(*deepest);
    }
    player.WaitUntilShown("GameWindow", 5.0);
    player.Wait(3.0);  // the floor fades in
    ReadDialogue(player);
}

void GoHome(ScriptedPlayer& player) {
    player.Step("home by the top menu");
    ReadDialogue(player);
    player.Tap(topMenu);
    player.Tap("DungeonTopUI/UIMenu/ExitMapButton");
    player.WaitUntil([&] { ReadDialogue(player); return player.IsShown("CastleWindow"); }, 10.0, "the castle");
    ReadDialogue(player);
}

void ComeBackFromTheFall(ScriptedPlayer& player) {
    player.Tap(player.WaitUntilShown("GameOverWindow/NextButton", 10.0));
    player.WaitUntil([&] { ReadDialogue(player); return player.IsShown("CastleWindow"); }, 10.0,
                     "the castle after the fall");
}

void TryUntilNoneFalls(ScriptedPlayer& player, const std::string& where, const std::function<void()>& trip,
                       int tries, Heal heal) {
    std::string falls;  // the steps the party fell at
    for (int tried = 1;; ++tried) {
        if (tried > tries)
            player.Stop("the party fell " + where + " " + std::to_string(tries) + " times, at:" + falls);
        HealTheParty(player, heal);
        try {
            return trip();
        } catch (const PartyFell&) {
            falls += " \"" + player.step() + "\"";
            ComeBackFromTheFall(player);
        }
    }
}

namespace {
// Opens the blacksmith's list `kind` on the recipe of `item`; whether the bag holds what it takes.
bool OpenTheRecipe(ScriptedPlayer& player, std::string_view kind, std::string_view item) {
    TapBuilding(player, "BlackSmithButton");
    player.Tap("CastleWindow/BlackSmithMenu/CraftButton");
    ReadDialogue(player);
    player.Tap(At(craft, "TopMenu/") + std::string(kind));
    ReadDialogue(player);
    ChooseRecipe(player, item);
    return player.CanTap(At(craft, "CraftItemMenu/CraftButton"));
}

// The amounts the recipe shown reads, held of needed, and its gold (" 1/3 0/1 20/900").
std::string WhatTheRecipeReads(ScriptedPlayer& player) {
    std::string amounts;
    for (int part = 0; player.IsShown(At(craft, "CraftItemMenu/NeedText") + std::to_string(part)); ++part)
        amounts += " " + player.ReadText(At(craft, "CraftItemMenu/NeedText") + std::to_string(part));
    return amounts + " " + player.ReadText(At(craft, "CraftItemMenu/Gold"));
}

void LeaveTheBlacksmith(ScriptedPlayer& player) {
    player.Tap(At(craft, "CloseButton"));
    player.Tap("CastleWindow/BlackSmithMenu/BackButton");
    ReadDialogue(player);
}
}  // namespace

void CraftAtTheBlacksmith(ScriptedPlayer& player, std::string_view kind, std::string_view item,
                          const std::function<void()>& gather) {
    constexpr int gathers = 6;
    for (int trip = 0;; ++trip) {
        player.Step("crafting the " + std::string(item));
        if (OpenTheRecipe(player, kind, item)) break;
        const std::string held = WhatTheRecipeReads(player);
        LeaveTheBlacksmith(player);
        if (!gather || trip == gathers)
            player.Stop("the " + std::string(item) + " cannot be crafted with what the bag holds:" + held);
        gather();
    }
    player.Tap(At(craft, "CraftItemMenu/CraftButton"));
    player.Wait(1.0);
    ReadDialogue(player);
    LeaveTheBlacksmith(player);
}
}  // namespace CastleVisits
