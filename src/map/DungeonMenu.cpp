/*
 * Fills and switches the panels through which a party is sent out. An ordinary visit may pass from
 * the resume panel to the confirmation and on to the picking, where SetUpLevel empties
 * currentActors and offers the heroes at home. Taps then change that list through
 * Dungeon_HeroChoice, and UpdateAvatars redraws the party slots from it. A tavern recall borrows
 * the same confirmation: isRecallingHeroFromTavern changes the gold shown and what Yes and No do,
 * and both answers clear it.
 */
#include "map/DungeonMenu.h"

#include <algorithm>
#include <string>

#include "castle/CastleWindow.h"
#include "castle/TavernMenu.h"
#include "core/Actor.h"
#include "core/Helpers.h"
#include "core/OptionalParts.h"
#include "core/RecordAssets.h"
#include "core/SaveLoad.h"
#include "core/WindowManager.h"
#include "map/CustomMap.h"
#include "map/DungeonTopUI.h"
#include "map/Dungeon_HeroChoice.h"
#include "map/StoryMap.h"
#include "platform/EncryptedPreferenceStore.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "text/Language.h"

// Button 0 follows the stored value "DungBoss1", button 1 "DungBoss2" and so on. A value other
// than 1 hides the button, so the list order must match the boss numbers.
void DungeonMenu::OpenDungTeleportMenu() {
    Show(dungTeleportMenu, true);
    for (size_t i = 0; i < teleportFloorButtons.size(); ++i) {
        const std::string boss = "DungBoss" + std::to_string(i + 1);
        if (teleportFloorButtons[i])
            teleportFloorButtons[i]->SetShown(EncryptedPreferenceStore::Shared().GetInt(boss) == 1);
    }
}

void DungeonMenu::SetUpLoadLastDungeonMenu(bool isStory) {
    Show(loadLastDungeonMenu, true);
    // Hidden before the save is looked at, so faces from an earlier run don't linger when fewer
    // heroes are out now or there is no save.
    for (const auto& face : heroFaces)
        if (face) face->object().SetShown(false);
    if (!sl) return;
    const std::vector<int> out = sl->GetLastDungeonActorsIdsSorted(isStory);
    SetText(title, CurrentText(isStory ? Language::storyMap : Language::dungeonMap));
    SetText(topTitle, CurrentText(isStory ? Language::story : Language::dungeon));
    SetText(levelText, CurrentText(isStory ? Language::chapter : Language::level) + " : ");
    SetText(levelAmount, std::to_string(isStory ? StoryChapter() : sl->lastDungeonLevel));
    SetText(goldAmount, std::to_string(isStory ? sl->lastStoryGold : sl->lastDungeonGold));
    for (size_t i = 0; i < out.size() && i < heroFaces.size(); ++i) {
        Image* face = heroFaces[i].get();
        const int id = out[i];
        // A skipped id leaves its own face hidden; later heroes keep their positions and don't
        // move up.
        if (!face || id < 0 || id >= static_cast<int>(sl->heroActors.size())) continue;
        face->sprite = SpriteOf(sl->heroActors[static_cast<size_t>(id)]->GetHeroFace());
        face->object().SetShown(true);
    }
}

// Falls back to 0 when the saved level is outside the loaded story maps or its entry is empty.
int DungeonMenu::StoryChapter() const {
    if (!sm || !sl || sl->lastStoryLevel < 0 || sl->lastStoryLevel >= static_cast<int>(sm->storyMaps.size())) return 0;
    const auto& level = sm->storyMaps[static_cast<size_t>(sl->lastStoryLevel)];
    return level ? level->chapter : 0;
}

void DungeonMenu::OpenLoadLastDungeonConfirmMenu() {
    Show(confirmNewMapMenu, true);
    if (!sl) return;
    // The tavern names the kind of run itself through recallingStoryRun, so the castle window's
    // isStoryMap is not asked here.
    if (isRecallingHeroFromTavern) return SetText(halfGoldAmount, std::to_string(sl->GoldKeptFromRun(recallingStoryRun)));
    const bool story = cw && cw->isStoryMap;
    // Half is kept when there is no tavern menu to ask. The cast drops fractions: a share of 0.5
    // of 301 gold shows 150.
    const float share = tm ? tm->RecallPercOff() : 0.5f;
    SetText(halfGoldAmount, std::to_string(static_cast<int>(share * static_cast<float>(story ? sl->lastStoryGold : sl->lastDungeonGold))));
}

void DungeonMenu::StartNewMapOpenHeroSelection() {
    Show(confirmNewMapMenu, false);
    Show(loadLastDungeonMenu, false);
    if (isRecallingHeroFromTavern) {
        object().SetShown(false);
        // Cleared here so the next ordinary confirmation is not taken for a tavern recall.
        isRecallingHeroFromTavern = false;
        tm->RecallFromDungeonLastHero();
        return;
    }
    // The recall has to come before SetUpLevel, which offers only heroes whose mode is Castle; in
    // the other order the returning party would be missing from the buttons.
    if (cw) cw->RecallAllHeroes();
    SetUpLevel();
}

// In an ordinary visit only the question closes and the resume panel stays open behind it. For a
// tavern recall the whole picker goes.
void DungeonMenu::CloseConfirmLoadLastMenu() {
    Show(confirmNewMapMenu, false);
    if (!isRecallingHeroFromTavern) return;
    object().SetShown(false);
    Show(loadLastDungeonMenu, false);
    isRecallingHeroFromTavern = false;
}

void DungeonMenu::CloseDungeonMenu() {
    object().SetShown(false);
    Show(loadLastDungeonMenu, false);
    Show(confirmNewMapMenu, false);
}

void DungeonMenu::CloseDungeonToCastle() {
    // Recall is tapped in the open menu: its dimmer goes with it, or it would lie over the next map's top bar.
    if (const DungeonTopUI* bar = dungeonTopUI ? dungeonTopUI->GetComponent<DungeonTopUI>() : nullptr)
        Show(bar->topFader, false);
    Show(dungeonTopUI, false);
    Show(dungeonTopUIMenu, false);
    if (WindowManager* manager = GenericWindow::manager.get()) manager->Open(WindowIndex(Windows::CastleWindow), true);
}

namespace {
// The number of slots UpdateAvatars draws; the list itself is changed by Dungeon_HeroChoice.
constexpr size_t partySize = 3;
constexpr int dungeonTutorial = 13;
}  // namespace

void DungeonMenu::SetUpLevel() {
    if (sl && sl->tutorial == dungeonTutorial) {
        // The step moves from 13 to 14 as the lines are spoken, so showing the picker again
        // doesn't repeat them.
        sl->SetTutorial(dungeonTutorial + 1);
        if (cw) Show(cw->clickHelper, false);
        sl->StoryMessage(Language::SpokenLines(CatalogueBook::Tutorial, dungeonTutorial));
    }
    // The slots are redrawn right after the list is emptied, or they would still show the previous
    // party.
    currentActors.clear();
    UpdateAvatars();
    for (size_t id = 0; id < heroButtons.size(); ++id) {
        Dungeon_HeroChoice* button = heroButtons[id].get();
        if (!button) continue;
        // The buttons outlive a visit, so the mark of an earlier choice is taken off even from
        // those that end up hidden.
        button->SetFaderHeroChoosen(false);
        const Actor* hero = sl && id < sl->heroActors.size() ? sl->heroActors[id].get() : nullptr;
        // A hero at level 0, without health or in another mode is not offered.
        const bool home = hero && hero->level > 0 && hero->health > 0 && hero->currMode == HeroMode::Castle;
        button->object().SetShown(home);
        if (home) button->SetDungHeroButtons();
    }
    SetText(topTitle, CurrentText(SaveLoad::currGameMode == GameMode::Story ? Language::story : Language::dungeon));
    SortHeroes();
}

bool DungeonMenu::CheckHeroInTeam(int heroId) const {
    return std::find(currentActors.begin(), currentActors.end(), heroId) != currentActors.end();
}

void DungeonMenu::HeroButtons(int heroId) {
    Dungeon_HeroChoice::ToggleInParty(currentActors, heroButtons, heroId);
    UpdateAvatars();
}

void DungeonMenu::RemoveHeroAvatar(int heroSlot) {
    // The avatars are redrawn only if a hero really left the party.
    if (Dungeon_HeroChoice::RemoveFromParty(currentActors, heroButtons, heroSlot)) UpdateAvatars();
}

// Goes over all three slots rather than the party, so slots past its end are cleared too. With a
// party of {4}, slot 0 shows hero 4 while slots 1 and 2 get id -1 and are hidden.
void DungeonMenu::UpdateAvatars() {
    for (size_t slot = 0; slot < partySize; ++slot) {
        const int id = slot < currentActors.size() ? currentActors[slot] : -1;
        const Actor* hero = sl && id >= 0 && id < static_cast<int>(sl->heroActors.size())
                                ? sl->heroActors[static_cast<size_t>(id)].get()
                                : nullptr;
        if (Image* picture = slot < heroAvatars.size() ? heroAvatars[slot].get() : nullptr) {
            picture->object().SetShown(hero != nullptr);
            if (hero) picture->sprite = SpriteOf(hero->GetHeroImage());
        }
        if (Text* level = slot < levelAmounts.size() ? levelAmounts[slot].get() : nullptr) {
            // The level sits on a badge in the hero's attack colour; an empty slot shows neither.
            SceneObject* badge = level->object().parent();
            (badge ? *badge : level->object()).SetShown(hero != nullptr);
            if (hero) level->text = std::to_string(hero->level);
            if (Image* colour = hero && badge ? badge->GetComponent<Image>() : nullptr)
                colour->color = hero->physOrMag ? Helpers::phyColor : Helpers::magColor;
        }
        if (slot < statBarSets.size()) Show(statBarSets[slot], hero != nullptr);
        // An empty slot needs no bar values, since the holder of its bars was hidden just above.
        if (!hero) continue;
        if (SceneObject* bar = slot < healthBars.size() ? healthBars[slot].get() : nullptr) Helpers::UpdateHPBar(*bar, *hero);
        if (SceneObject* bar = slot < mpBars.size() ? mpBars[slot].get() : nullptr) Helpers::UpdateMPBar(*bar, *hero);
    }
}

void DungeonMenu::SortHeroes() {
    if (heroButtonList) Dungeon_HeroChoice::SortByLevel(*heroButtonList);
}
