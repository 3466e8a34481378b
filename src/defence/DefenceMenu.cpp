/*
 * Runs the defence mode's castle menu: a press on a kingdom selects it and leads either to its
 * one-time present or to its level panel, from which a raid or a match starts. The selection lives
 * in currMap, currKingdom and currLevel, which LevelButtonClicked sets and nearly all the panel
 * code reads, so it has to run first. Stars, energy and tutorial step are kept in the shared map
 * and save objects, and the widgets are redrawn from them. Rewards are credited before the reveal
 * routines start, so those routines only display. StartDefence notes the star count that
 * WonMatchAddStars later compares against.
 */
#include "defence/DefenceMenu.h"

#include <algorithm>
#include <string>

#include "castle/CastleWindow.h"
#include "castle/DailyQuestMenu.h"
#include "core/Actor.h"
#include "core/Helpers.h"
#include "core/Item.h"
#include "core/SaveLoad.h"
#include "core/ShakeManager.h"
#include "defence/CustomDefMap.h"
#include "defence/Def_HeroChoice.h"
#include "defence/Def_PartChooser.h"
#include "defence/DefenceMap.h"
#include "platform/Animator.h"
#include "platform/Image.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/ScrollView.h"
#include "platform/Text.h"
#include "platform/UiRect.h"
#include "text/Language.h"

DefenceMenu::DefenceMenu() = default;
DefenceMenu::~DefenceMenu() = default;

namespace {
// The daily quest counted by every defence match or raid.
constexpr int defenceDailyQuest = 9;
// Minutes until the next energy point once the energy is no longer full.
constexpr int energyRefillMinutes = 120;

// Gives sizes as int so that they compare properly with signed indexes; against an unsigned size,
// -1 would turn into a huge number.
int Count(const auto& list) { return static_cast<int>(list.size()); }
}  // namespace

// ---------------------------------------------------------------- world map

void DefenceMenu::OpenDefenceMenu() {
    SetUpDefWorldMap();
    worldMapMenu->SetShown(true);
    levelMenu->SetShown(false);
    heroChoiceMenu->SetShown(false);
    object().SetShown(true);
    // Step 0 means the tutorial has not begun. Moving to step 1 below makes this branch run once,
    // and LoadNextLevel waits for that step to speak its own lines.
    if (Tutorial() != 0) return;
    for (CustomDefMap& kingdom : dm->defenceMaps) {
        kingdom.isPresentTaken = 0;
        for (Def_Levels& level : kingdom.defLevels) level.stars = 0;
    }
    SetTutorial(1);
    if (cw && cw->clickHelper) cw->clickHelper->SetShown(false);
    SpeakTutorial(0);
}

void DefenceMenu::SetUpDefWorldMap() {
    // The shorter list sets the limit, so a button without a map, or a map without a button, is
    // left out instead of being read past the end.
    const int count = std::min(Count(defParts), Count(dm->defenceMaps));
    for (int i = 0; i < count; ++i) defParts[static_cast<size_t>(i)]->SetupPart(dm->defenceMaps[static_cast<size_t>(i)], IsPreviousUnlocked(i));
}

bool DefenceMenu::IsPreviousUnlocked(int kingdom) const {
    // Returns before the lookup below, which would otherwise ask for kingdom -1.
    if (kingdom == 0) return true;
    return dm->defenceMaps[static_cast<size_t>(kingdom - 1)].IsLastLevelBeat() &&
           sl->currentQuest >= defParts[static_cast<size_t>(kingdom)]->unlockQuestNum;
}

// Tests the same two conditions as IsPreviousUnlocked, but one at a time so that each failure gets
// its own message. When both fail, the player only hears about the quest. Kingdom 0 has no
// conditions and opens directly.
void DefenceMenu::UnlockLevelButtonClicked(int kingdom) {
    if (kingdom > 0) {
        const int quest = defParts[static_cast<size_t>(kingdom)]->unlockQuestNum;
        if (sl->currentQuest < quest) {
            // The noQuestYet value is a marker, not a real quest number, so it gets a general text
            // instead of being printed.
            sl->OutputMessage(quest == Def_PartChooser::noQuestYet ? CurrentText(Language::mapModeComeBack)
                                                                   : CurrentText(Language::defNoUnlock1) + std::to_string(quest),
                              sl->helper->redColor);
            return;
        }
        if (!dm->defenceMaps[static_cast<size_t>(kingdom - 1)].IsLastLevelBeat()) {
            sl->OutputMessage(CurrentText(Language::defNoUnlock2), sl->helper->redColor);
            return;
        }
    }
    dm->defenceMaps[static_cast<size_t>(kingdom)].isUnlocked = true;
    defParts[static_cast<size_t>(kingdom)]->TurnOffAllClouds();
    ResetDefLevelOnFirstLoad(kingdom);
}

// Wipes earned stars and makes the present payable again, so it belongs only at the moment a
// kingdom opens.
void DefenceMenu::ResetDefLevelOnFirstLoad(int kingdom) {
    CustomDefMap& map = dm->defenceMaps[static_cast<size_t>(kingdom)];
    map.isPresentTaken = 0;
    for (Def_Levels& level : map.defLevels) level.stars = 0;
}

void DefenceMenu::LevelButtonClicked(int kingdom) {
    currKingdom = kingdom;
    // This points into dm->defenceMaps, so that list must not be rebuilt while the menu is in use.
    // It is set before the present check because OpenPresent works on currMap and currKingdom.
    currMap = &dm->defenceMaps[static_cast<size_t>(kingdom)];
    const Vec2 stars = currMap->GetTotalStarAmount();
    // Equal components mean that every star is earned. Once the present is taken, the same press
    // falls through to the level panel.
    if (stars.x == stars.y && currMap->isPresentTaken == 0) {
        OpenPresent();
        return;
    }
    const auto& levels = currMap->defLevels;
    const auto unstarred = std::find_if(levels.begin(), levels.end(), [](const Def_Levels& l) { return l.stars == 0; });
    // With stars 3, 2, 0, 0 this selects index 2; with no unstarred level it selects the last one.
    // The kingdom needs at least one level, since an empty list would give -1 and Level() would
    // throw.
    currLevel = unstarred != levels.end() ? static_cast<int>(unstarred - levels.begin()) : Count(levels) - 1;
    DecorateMap();
    LoadNextLevel(currLevel);
    skyDrop->sprite = SpriteOf(sl->GetSkySprite());
    worldMapMenu->SetShown(false);
    levelMenu->SetShown(true);
}

void DefenceMenu::DecorateMap() {
    islandTileSprites = SpriteSets::Load(currMap->texture).frames;
    // A cell holds an index into the tile pictures. A negative cell or one beyond the loaded
    // pictures hides its tile, so a gap in the map shows as empty space.
    const std::vector<int> grid = currMap->GetMapInt();
    for (size_t i = 0; i < previewTiles.size(); ++i) {
        // The tall kingdoms fill every preview row; the small ones leave the last rows empty.
        const bool onGrid = i < grid.size() && grid[i] >= 0 && grid[i] < Count(islandTileSprites);
        previewTiles[i]->object().SetShown(onGrid);
        if (onGrid) previewTiles[i]->sprite = islandTileSprites[static_cast<size_t>(grid[i])];
    }
}

// ---------------------------------------------------------------- level panel

void DefenceMenu::LoadNextLevel(int) {
    // currLevel counts from 0, while the player sees levels from 1.
    levelText->text = "Lv " + std::to_string(currLevel + 1);
    const auto [low, high] = GetLevelGoldAmt();
    goldText->text = std::to_string(low) + " / " + std::to_string(high);
    SetMonstersAndPower();
    SetCycleButtons();
    SetLevelCheckButtons();
    SetStars();
    // Only the first panel filled during step 1 goes further. Step 2 is also what lets
    // TutorialHeroPicker run when the team picker opens.
    if (Tutorial() != 1) return;
    SetTutorial(2);
    SpeakTutorial(1);
}

// Both ends rise by 5 per kingdom, and the upper end by 1 more per level. Kingdom 2 with level
// index 3 gives 15 and 23.
std::pair<int, int> DefenceMenu::GetLevelGoldAmt() const {
    return {5 * currKingdom + 5, 5 * currKingdom + 10 + currLevel};
}

void DefenceMenu::SetMonstersAndPower() {
    const Def_Levels& level = Level();
    // The list is kept because OnShowMonsterView looks up a pressed slot in it. Slots beyond its
    // end are hidden, and monsters beyond the last slot are simply not drawn.
    currMonList = level.GetDefMonsterList(currKingdom, currLevel);
    for (size_t i = 0; i < monsters.size(); ++i) {
        SceneObject& slot = *monsters[i];
        slot.SetShown(i < currMonList.size());
        if (i >= currMonList.size()) continue;
        slot.GetComponent<Image>()->sprite = SpriteOf(currMonList[i]->heroImage);
        slot.GetComponentInChildren<Text>()->text = std::to_string(currMonList[i]->def_level);
    }
    // Stored for the team picker, whose power line compares the chosen heroes with this number.
    currMapMonPower = level.GetTotalMapPower();
    for (size_t i = 0; i < items.size(); ++i) {
        items[i]->object().SetShown(i < level.defItems.size());
        if (i < level.defItems.size()) items[i]->sprite = SpriteOf(level.defItems[i]->itemImage);
    }
}

void DefenceMenu::SetCycleButtons() {
    cycleButtons[0]->SetShown(currLevel != 0);
    // Every starred level leads on to the next one, however long the kingdom.
    cycleButtons[1]->SetShown(Level().stars >= 1 && currLevel + 1 < Count(currMap->defLevels));
}

void DefenceMenu::SetLevelCheckButtons() {
    const int energy = sl->defenceEnergy;
    defEnergyText->text = std::to_string(energy) + " / " + std::to_string(maxEnergy);
    defEnergyText->color = energy <= 0 ? sl->helper->redColor : Color::White();
    // A raid needs all three stars as well as energy, whereas a normal match needs only energy.
    raidButton->SetShown(energy > 0 && Level().stars == 3);
    toHeroButton->SetShown(energy > 0);
}

void DefenceMenu::SetStars() {
    for (size_t i = 0; i < stars.size(); ++i)
        stars[i]->sprite = starSprites[static_cast<int>(i) < Level().stars ? 0 : 1];
}

void DefenceMenu::OnShowMonsterView(int slot) {
    if (slot >= 0 && slot < Count(currMonList)) sl->helper->ShowMonsterView(currMonList[static_cast<size_t>(slot)], true);
}

// Does not clamp currLevel; it relies on SetCycleButtons hiding the arrow at either end. A step
// outside the list would make Level() throw.
void DefenceMenu::CycleButtons(bool isRight) {
    currLevel += isRight ? 1 : -1;
    LoadNextLevel(currLevel);
}

// ---------------------------------------------------------------- presents and raids

std::vector<std::shared_ptr<Item>> DefenceMenu::DrawRaidItems() const {
    const Def_Levels& level = Level();
    Random& random = Random::Shared();
    std::vector<std::shared_ptr<Item>> rewards;
    // Range leaves out its upper end, so the roll is 0 to 9 and eight of the ten values pass. A
    // raidItemNum outside defItems means the level has no main item to give.
    if (random.Range(0, 10) < 8 && level.raidItemNum >= 0 && level.raidItemNum < Count(level.defItems))
        rewards.push_back(level.defItems[static_cast<size_t>(level.raidItemNum)]);
    // The two secondary rolls below use <=, so chance 4 passes on 0 to 4, five values in ten, and
    // chance 1 passes on 0 and 1, two in ten.
    const std::vector<std::shared_ptr<Item>> others = level.GetNonMainRaidItemItems();
    // A level with nothing besides its main item has no secondary draw to make.
    for (int chance : {4, 1})
        if (random.Range(0, 10) <= chance && !others.empty())
            rewards.push_back(others[static_cast<size_t>(random.Range(0, Count(others)))]);
    return rewards;
}

void DefenceMenu::RaidButton() {
    if (sl->defenceEnergy <= 0) return;
    // Stays hidden until RaidCo has revealed the last reward and shows it again.
    raidCloseButton->SetShown(false);
    ReduceDefEnergy();
    // Runs after the energy is spent, so the raid and team buttons disappear when the last point
    // is gone.
    SetLevelCheckButtons();
    if (dqm) dqm->AddToQuest(defenceDailyQuest);
    // These bounds repeat the formula in GetLevelGoldAmt, so a change to one has to be made in the
    // other.
    const int gold = Random::Shared().Range(5 * currKingdom + 5, 5 * currKingdom + 10 + currLevel);
    const std::vector<std::shared_ptr<Item>> rewards = DrawRaidItems();
    // Paid as soon as drawn: the animation that follows may be cut short by leaving the menu.
    sl->AddGold(gold);
    sl->AddItem(rewards);
    // The empty amounts list goes with isRaid being true: raid rewards show no count.
    StartRoutine(RaidCo(rewards, {}, gold, true));
}

void DefenceMenu::OpenPresent() {
    if (currMap->isPresentTaken != 0) return;
    // Taken and paid the moment it opens, so a second press or a hidden menu can neither pay twice nor lose it.
    currMap->isPresentTaken = 1;
    const std::vector<std::shared_ptr<Item>> rewards(currMap->presentItems.begin(), currMap->presentItems.end());
    const std::vector<int> amounts(currMap->totalItemsAmt.begin(), currMap->totalItemsAmt.end());
    sl->AddGold(currMap->totalPresentGold);
    sl->AddItem(rewards, amounts);
    // The kingdom is passed as a number because the routine runs on over several frames, during
    // which currKingdom may change.
    StartRoutine(OpenPresentCo(currKingdom));
}

// Plays the present's opening and then hands over to RaidCo for the reveal. It reads the rewards
// again from the map for display and credits nothing. The map reference is held across the waits,
// so dm->defenceMaps must stay in place until the routine ends.
Routine DefenceMenu::OpenPresentCo(int kingdom) {
    const CustomDefMap& map = dm->defenceMaps[static_cast<size_t>(kingdom)];
    SceneObject& present = *defParts[static_cast<size_t>(kingdom)]->present;
    if (sl->helper->shakeManager) sl->helper->shakeManager->Shake(present.GetComponent<UiRect>(), 1.f, 3.f);
    co_await Wait::Seconds(1.f);
    confetti->object().SetShown(true);
    confetti->object().SetPosition(present.position() + Vec3{0.f, 20.f, 0.f});
    confetti->Play("Burst");
    co_await Wait::Seconds(0.5f);
    present.SetShown(false);
    const std::vector<std::shared_ptr<Item>> rewards(map.presentItems.begin(), map.presentItems.end());
    const std::vector<int> amounts(map.totalItemsAmt.begin(), map.totalItemsAmt.end());
    co_await StartRoutine(RaidCo(rewards, amounts, map.totalPresentGold, false));
}

// The lists are taken by value because the routine outlives the call that started it; references
// to the caller's locals would dangle after the first wait.
Routine DefenceMenu::RaidCo(std::vector<std::shared_ptr<Item>> rewards, std::vector<int> amounts, int gold, bool isRaid) {
    for (const Ref<Image>& slot : raidItems) {
        slot->object().SetShown(false);
        // Opaque black is the starting point for ImageBlackToColor, which brings each picture up
        // to its colours when its turn comes.
        slot->color = Color{0.f, 0.f, 0.f, 1.f};
        if (!slot->object().Children().empty()) slot->object().Children()[0]->SetShown(!isRaid);
    }
    // Started without waiting, so the confetti falls while the rewards are being revealed.
    if (!isRaid) StartRoutine(MoveConfetti());
    raidGoldText->text = std::to_string(gold);
    raidMenu->SetShown(true);
    co_await StartRoutine(Helpers::BloatObject(&raidGoldText->object(), 0.3f, 2.f));
    // Rewards beyond the number of slots are not shown, though they have already been credited.
    for (size_t i = 0; i < rewards.size() && i < raidItems.size(); ++i) {
        Image& slot = *raidItems[i];
        slot.object().SetShown(true);
        slot.sprite = SpriteOf(rewards[i]->itemImage);
        if (i < amounts.size()) slot.object().GetComponentInChildren<Text>()->text = std::to_string(amounts[i]);
        co_await StartRoutine(Helpers::ImageBlackToColor(&slot));
    }
    raidCloseButton->SetShown(true);
}

Routine DefenceMenu::MoveConfetti() {
    confettiFalling->SetShown(true);
    UiRect& rect = *confettiFalling->GetComponent<UiRect>();
    rect.pivot = {0.5f, -0.5f};
    // Going from -0.5 to 2 in steps of 0.007 takes about 358 physics steps. The pivot is reset
    // above, so each run starts from the same place.
    while (rect.pivot.y < 2.f) {
        rect.pivot.y += 0.007f;
        co_await Wait::PhysicsStep();
    }
}

// ---------------------------------------------------------------- energy, matches and stars

void DefenceMenu::ReduceDefEnergy() {
    // Has to be read before the decrement. Going from 5 to 4 starts the countdown at 120, while
    // going from 4 to 3 leaves a running countdown untouched.
    const bool wasFull = sl->defenceEnergy == maxEnergy;
    --sl->defenceEnergy;
    // The refill countdown itself is the game core's; it runs from defTimeLeft.
    if (wasFull) sl->defTimeLeft = energyRefillMinutes;
    if (cw && cw->defEnergyText) cw->defEnergyText->text = std::to_string(sl->defenceEnergy) + " / " + std::to_string(maxEnergy);
}

void DefenceMenu::StartDefence() {
    if (sl->defenceEnergy <= 0) return;
    dm->SetDefMapVariables(currKingdom, currLevel);
    dm->currKingdom = currKingdom;
    dm->currHeroes.clear();
    // The picker works with hero ids, the match with the actors themselves; an id is the hero's
    // index in heroActors.
    for (int id : currHeroes) dm->currHeroes.push_back(sl->heroActors[static_cast<size_t>(id)]);
    SaveLoad::currGameMode = GameMode::Defence;
    // Taken before the match can change the stars, so WonMatchAddStars can tell which ones are
    // new.
    previousStars = Level().stars;
    heroChoiceMenu->SetShown(false);
    cw->OnFourthWindow();
}

void DefenceMenu::WonMatchAddStars() {
    object().SetShown(true);
    SetLevelCheckButtons();
    if (currLevel >= 0 && currLevel < Count(currMap->defLevels) && Level().stars > 0) SetCycleButtons();
    // A replay that earns no more stars than before skips the animation.
    if (previousStars < Level().stars) StartRoutine(AddStarCo());
}

Routine DefenceMenu::AddStarCo() {
    // With 1 star before and 3 now, icons 1 and 2 light up one after the other; the star already
    // held is not replayed.
    for (int i = previousStars; i < Level().stars && i < Count(stars); ++i) {
        stars[static_cast<size_t>(i)]->sprite = starSprites[0];
        co_await StartRoutine(Helpers::BloatObject(&stars[static_cast<size_t>(i)]->object(), 0.4f, 1.f));
    }
    co_await Wait::RealSeconds(1.f);
    if (Tutorial() == 3) {
        SpeakTutorial(12);
        SetTutorial(4);
    }
    // The level stays the same, but its new stars may now allow the next-level arrow and the raid
    // button. The hero row is rebuilt after it from the heroes' present state.
    LoadNextLevel(currLevel);
    ActivateHeroScroll();
    SortHeroes();
}

void DefenceMenu::TurnOnOffAllFlags(bool turnOn) {
    for (const Ref<Def_PartChooser>& part : defParts)
        if (part->flag) part->flag->SetEnabled(turnOn);
}

void DefenceMenu::CloseDefenceMenu() { object().SetShown(false); }

void DefenceMenu::CloseLevelMenu() {
    levelMenu->SetShown(false);
    worldMapMenu->SetShown(true);
}

void DefenceMenu::CloseRaidMenu() { raidMenu->SetShown(false); }

void DefenceMenu::CloseHeroChoice() { heroChoiceMenu->SetShown(false); }

// ---------------------------------------------------------------- helpers

int DefenceMenu::Tutorial() const {
    // A save whose list is too short for this entry counts as step 0, a tutorial not yet begun.
    return tutorialQuest < Count(sl->miscQuests) ? sl->miscQuests[tutorialQuest] : 0;
}

void DefenceMenu::SetTutorial(int step) { sl->SetMiscQuest(tutorialQuest, step); }

void DefenceMenu::SpeakTutorial(int number) {
    // A number without any lines shows no message at all.
    const std::vector<Dialogue> lines = Language::SpokenLines(CatalogueBook::Defence, number);
    if (!lines.empty()) sl->StoryMessage(lines);
}

// Needs currMap, which is null until a kingdom has been selected. An index outside the list throws
// instead of reading stray memory.
Def_Levels& DefenceMenu::Level() const { return currMap->defLevels.at(static_cast<size_t>(currLevel)); }
