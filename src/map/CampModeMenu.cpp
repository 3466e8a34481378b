/*
 * Runs the stage menu of a map spot, from opening it to handling a won battle. Both Load methods
 * set the spot and the view, then ReadyLoadMapScreen fills the menu; BattleButton starts the shown
 * stage's battle, and StageBattleWon moves the progress on and loads the menu again or closes it.
 * They share mode and hasCompleted, which together decide the stage shown and whether monsters are
 * levelled for a repeat, so a Load method must run before the button or a win can do anything.
 */
#include "map/CampModeMenu.h"

#include <cmath>

#include "core/Actor.h"
#include "core/Helpers.h"
#include "core/Item.h"
#include "core/OptionalParts.h"
#include "core/Quest.h"
#include "core/SaveLoad.h"
#include "core/ShakeManager.h"
#include "defence/DefenceMap.h"
#include "map/DungeonTopUI.h"
#include "map/MapMode.h"
#include "map/StoryMap.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "platform/UiRect.h"
#include "text/Language.h"

namespace {
constexpr int lastQuestBeforeRepeats = 37;
constexpr int monasteryQuest = 19, monasteryFlag = 4, monasteryReminder = 5, monasteryLines = 3;
constexpr int stageBattle = 1;

// An index past the end gives null, the same as an empty Ref, so callers need one test for a list
// that was set up short.
template <class T>
T* At(const std::vector<Ref<T>>& list, size_t k) {
    return k < list.size() ? list[k].get() : nullptr;
}
// Progress and repeats are kept on the placed spot and on the authored one it was made from.
template <class F>
void OnBoth(MapMode& spot, F change) {
    change(spot);
    // A spot that is its own original must not be changed twice, or one win would count as two
    // stages.
    if (spot.original && spot.original.get() != &spot) change(*spot.original);
}
// The monster of a stage place, or null for an empty place or an id past the story monsters.
std::shared_ptr<Actor> StageMonster(const SaveLoad& sl, float entry) {
    // Stage places are floats, cut toward zero: 7.9 reads as monster 7, while -1 stays -1 and
    // means an empty place.
    const int id = static_cast<int>(std::trunc(entry));
    return id >= 0 && id < static_cast<int>(sl.storyMonsterList.size()) ? sl.storyMonsterList[static_cast<size_t>(id)]
                                                                         : nullptr;
}
// Empty places are dropped, so the list may hold fewer than three monsters, and its positions no
// longer match x, y and z.
std::vector<std::shared_ptr<Actor>> StageMonsters(const SaveLoad& sl, const Vec3& stage) {
    std::vector<std::shared_ptr<Actor>> list;
    for (float entry : {stage.x, stage.y, stage.z})
        if (auto monster = StageMonster(sl, entry)) list.push_back(monster);
    return list;
}
}  // namespace

bool CampModeMenu::RepeatsOpen(const MapMode& spot) const {
    // Repeats need quest 38 or later. The kingdom's index is checked below before it is used, so a
    // spot with no valid defModeUnlockId stays closed.
    if (!sl || sl->currentQuest <= lastQuestBeforeRepeats || !sl->dm) return false;
    const auto& kingdoms = sl->dm->defenceMaps;
    return spot.defModeUnlockId >= 0 && spot.defModeUnlockId < static_cast<int>(kingdoms.size()) &&
           kingdoms[static_cast<size_t>(spot.defModeUnlockId)].IsLastLevelBeat();
}

void CampModeMenu::ShowTopBar(bool shown) {
    if (sl && sl->dti) sl->dti->CloseTopUIForBattle(shown);
}

void CampModeMenu::LoadCampModeMenu(MapMode* mapMode) {
    if (!mapMode || !sl) return;
    mode = mapMode;
    if (sl->currentQuest >= mapMode->questReadyToEnter) {
        ReadyLoadMapScreen(false);
    } else if (mapMode->nickName == "Monastery" && static_cast<int>(sl->miscQuests.size()) > monasteryFlag &&
               sl->miscQuests[monasteryFlag] == 0) {
        // Before quest 19 the Monastery only gives a reminder, and may do so again. From 19 on it
        // plays its story lines once: setting the flag to 1 closes this branch, so the quest goal
        // is not raised a second time.
        if (sl->currentQuest < monasteryQuest) {
            sl->LocalMessage(Language::GetCheckTut(monasteryReminder));
        } else {
            sl->StoryMessage(Language::SpokenLines(CatalogueBook::Other, monasteryLines));
            sl->SetMiscQuest(monasteryFlag, 1);
            sl->AddToCurrentQuestGoal(1);
        }
    }
    // The switch to the stage view happens even when the menu itself was not opened above.
    Show(At(stageTriesLeftObjects, 0), true);
    Show(At(stageTriesLeftObjects, 1), false);
}

void CampModeMenu::LoadCampModeAfterComplete(MapMode* mapMode) {
    if (!mapMode) return;
    mode = mapMode;
    Show(At(stageTriesLeftObjects, 0), false);
    Show(At(stageTriesLeftObjects, 1), true);
    if (Text* repeats = At(modeInfo, 2)) repeats->text = std::to_string(mapMode->dailyRepeats) + "/3";
    ReadyLoadMapScreen(true);
}

int CampModeMenu::ShownStage() const {
    const int stages = mode ? mode->GetNumberOfLevels() : 0;
    // In a series of 5 stages, currentLevel 2 shows index 2, and a currentLevel of 5 is held at 4.
    // With no stages the result is -1, so callers must rule that out before using it as an index.
    return hasCompleted ? stages - 1 : std::min(mode ? mode->currentLevel : 0, stages - 1);
}

void CampModeMenu::ReadyLoadMapScreen(bool completed) {
    // A spot without levels returns before anything is shown, since levelMonsters is indexed
    // further down.
    if (!mode || !sl || mode->GetNumberOfLevels() == 0) return;
    MapMode& spot = *mode;
    hasCompleted = completed;
    object().SetShown(true);
    ShowTopBar(false);
    if (campModeTitle) campModeTitle->text = spot.nickName;
    if (campModeImage) campModeImage->sprite = SpriteOf(spot.modeSprite);
    Show(repeatItemHolder, hasCompleted);
    // The price is hidden first, so one left from an earlier spot disappears unless the reset
    // offer below shows it again.
    if (gemAmount) gemAmount->object().SetShown(false);
    bool buttonShown = true;
    const LangTexts* label = &Language::battle;
    if (hasCompleted) {
        LoadItems();
        if (spot.dailyRepeats < 1) {
            // With no repeats left the button stays only while resets is 0, and then it offers the
            // purchase; otherwise it is hidden.
            buttonShown = spot.resets == 0;
            if (buttonShown) {
                if (gemAmount) gemAmount->object().SetShown(true);
                label = &Language::reset;
                RefreshGems();
            }
        }
    }
    Show(battleButton, buttonShown);
    if (battleButtonText) battleButtonText->text = CurrentText(*label);

    const Vec3& stage = spot.levelMonsters[static_cast<size_t>(ShownStage())];
    const float entries[] = {stage.x, stage.y, stage.z};
    int monsterPower = 0;
    // The three places are walked directly instead of through StageMonsters, because place k
    // belongs to picture k and an empty place has to hide its picture.
    for (size_t k = 0; k < 3; ++k) {
        const auto monster = StageMonster(*sl, entries[k]);
        if (Image* picture = At(monsters, k)) {
            picture->object().SetShown(monster != nullptr);
            if (monster) picture->sprite = SpriteOf(monster->heroImage);
        }
        // A repeat is measured with the same levelled clones that BattleButton sends to fight.
        if (monster)
            monsterPower += hasCompleted ? monster->GetLeveledMonsterClone(true, spot.monLevelForRepeat)->GetPower()
                                         : monster->GetPower();
    }
    int partyPower = 0;
    // Without a story map the party's power stays 0.
    if (sm)
        for (const auto& hero : sm->currDungeonActors) partyPower += hero->GetPower();
    if (Text* counter = At(modeInfo, 0))
        counter->text = std::to_string(ShownStage() + 1) + " / " + std::to_string(spot.GetNumberOfLevels());
    if (Text* power = At(modeInfo, 1)) {
        power->text = std::to_string(partyPower) + " / " + std::to_string(monsterPower);
        power->color = Helpers::GetPowerColor(partyPower, monsterPower);
    }
}

void CampModeMenu::LoadItems() {
    for (size_t k = 0; k < repeatItems.size(); ++k) {
        Image* picture = repeatItems[k].get();
        if (!picture) continue;
        // Pictures beyond the spot's own rewards, or facing an empty reward, are hidden.
        const bool shown = mode && k < mode->repeatItems.size() && mode->repeatItems[k];
        picture->object().SetShown(shown);
        if (shown) picture->sprite = SpriteOf(mode->repeatItems[k]->itemImage);
    }
}

void CampModeMenu::RefreshGems() {
    if (!gemAmount || !sl) return;
    gemAmount->text = "3 / " + std::to_string(sl->gemStorage);
    const bool short_ = sl->gemStorage < repeatPrice;
    // Too few gems colours the price in the helper's red, or in plain red when there is no helper.
    gemAmount->color = short_ && sl->helper ? sl->helper->redColor : short_ ? Color{1.f, 0.f, 0.f, 1.f} : Color::White();
}

void CampModeMenu::BattleButton() {
    if (!mode || !sl || mode->GetNumberOfLevels() == 0) return;
    MapMode& spot = *mode;
    if (hasCompleted) {
        LoadItems();
        // A press here buys instead of fighting. With too few gems nothing changes; with 5 gems
        // the repeats go to 3, the gems to 2, and the menu is loaded again to show both. The
        // battle needs another press.
        if (spot.resets == 0 && spot.dailyRepeats == 0) {
            if (sl->gemStorage < repeatPrice) return;
            OnBoth(spot, [](MapMode& m) { m.dailyRepeats = repeatsPerDay; });
            sl->gemStorage -= repeatPrice;
            Text* counter = At(modeInfo, 2);
            if (counter && sl->helper && sl->helper->shakeManager)
                sl->helper->shakeManager->Shake(counter->object().GetComponent<UiRect>(), 1.f, 1.f);
            LoadCampModeAfterComplete(&spot);
            return;
        }
    }
    const Vec3& stage = spot.levelMonsters[static_cast<size_t>(ShownStage())];
    std::vector<std::shared_ptr<Actor>> battle;
    // The monsters belong to the shared story list, so the battle is handed clones and not the
    // list's own objects.
    for (const auto& monster : StageMonsters(*sl, stage)) {
        if (hasCompleted) battle.push_back(monster->GetLeveledMonsterClone(true, spot.monLevelForRepeat));
        else if (spot.useLevelAlgo) battle.push_back(monster->GetLeveledMonsterClone(true, -1));
        else battle.push_back(monster->Clone());
    }
    // The opening dialogue belongs to stage index 0. A series of one stage meets this test on its
    // repeats too, as its last stage is also its first.
    if (ShownStage() == 0 && !spot.storyDialogues.empty())
        if (const Dialogue* line = spot.GetDialogue(0)) sl->StoryMessage(*line);
    if (sm) sm->StartPreDeterminedBattle(std::move(battle), stageBattle, static_cast<int>(spot.GetLandType()),
                                         spot.GetDecoTypes());
}

void CampModeMenu::CloseCampModeMenu() {
    ShowTopBar(true);
    object().SetShown(false);
}

void CampModeMenu::StageBattleWon() {
    if (!mode || !sl) return;
    MapMode& spot = *mode;
    if (!spot.HasCompleted()) {
        // HasCompleted is asked again after the count goes up: the first answer tells a series win
        // from a repeat, the second tells whether this win finished the series.
        OnBoth(spot, [](MapMode& m) { m.currentLevel += 1; });
        if (!spot.HasCompleted()) {
            LoadCampModeMenu(&spot);
            return;
        }
        object().SetShown(false);
        ShowTopBar(true);
        // Winning a series moves the story on only when the current quest is the one tied to this
        // spot.
        if (sl->currentQuest == spot.questIndex) sl->AddToCurrentQuestGoal(1);
        if (spot.storyDialogues.size() > 1)
            if (const Dialogue* line = spot.GetDialogue(1)) sl->StoryMessage(*line);
        // Only a placed copy, one that has an original, is removed. This comes last because the
        // dialogue above still reads the spot.
        if (spot.removeAfterComplete && spot.original) Destroy(&spot.object());
        return;
    }
    // A won repeat is spent only while repeats are open: 3 becomes 2, and the reloaded counter
    // reads 2/3.
    if (!RepeatsOpen(spot)) return;
    OnBoth(spot, [](MapMode& m) { m.dailyRepeats -= 1; });
    LoadCampModeAfterComplete(&spot);
}
