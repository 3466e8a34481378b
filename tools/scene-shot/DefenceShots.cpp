// The defence shots: a match of a kingdom's level (a skill aimed in it, or a new player's first match with its
// lesson), and the castle's defence world map.
#include <stdexcept>

#include "Shots.h"
#include "castle/CastleWindow.h"
#include "core/Ability.h"
#include "core/Actor.h"
#include "core/DisplayWindow.h"
#include "core/SaveLoad.h"
#include "defence/Def_HeroChoice.h"
#include "defence/DefenceMap.h"
#include "defence/DefenceMenu.h"
#include "defence/DefenceTile.h"
#include "map/Player.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/EventSystem.h"

namespace {
constexpr int slotByTheRoad = 23;

// A hero of the team placed on a slot as the player places it, once its figure stands there.
Player& Place(const Shot& shot, DefenceMap& map, size_t teamIndex, int slot) {
    DefenceTile* tile = map.GetDefenceTileButtonByID(slot);
    if (!tile || map.heroChoiceButtons.size() <= teamIndex || map.currHeroes.size() <= teamIndex)
        throw std::runtime_error("no slot " + std::to_string(slot) + " for team hero " + std::to_string(teamIndex));
    tile->TileClicked();
    map.heroChoiceButtons[teamIndex]->HeroChosen();
    shot.Play(0.6);
    return *map.currHeroes[teamIndex]->defPlayerObject->GetComponent<Player>();
}

// The first hero by the road with its skill points full, its first skill of a kind dragged but not released.
void AimSkill(const Shot& shot, DefenceMap& map, int kind) {
    constexpr int slot = slotByTheRoad;
    DefenceTile* tile = map.GetDefenceTileButtonByID(slot);
    Place(shot, map, 0, slot);
    Actor& hero = *map.currHeroes[0];
    if (hero.abilities.empty() || !hero.abilities[0]) throw std::runtime_error("the hero has no skill to aim");
    hero.abilities[0]->def_SkillType = kind;
    hero.abilities[0]->def_SkillSize = 48;
    hero.def_skillPoints = map.skillPointsNeeded;
    const Vec3 from = map.mainCam->WorldToScreenPoint(map.GetTileLocation(slot));
    const PointerEvent finger{0, {from.x + 90.f, from.y + 60.f}, {from.x, from.y}, {}, 0.f};
    tile->OnBeginDrag(finger);
    tile->OnDrag(finger);
    shot.Play(0.2);
}

// Three heroes with their effects: the first hit and poisoned, the second fainted, the third with its skill ready.
void ShowTowerEffects(const Shot& shot, DefenceMap& map) {
    constexpr int slots[] = {slotByTheRoad, 46, 53};  // kingdom 0's three slots
    map.defCoins = 1000;  // enough for all three
    Player& hit = Place(shot, map, 0, slots[0]);
    Player& fainted = Place(shot, map, 1, slots[1]);
    Player& ready = Place(shot, map, 2, slots[2]);
    shot.Play(2.0 / 60.0);
    hit.PoisonPlayer();
    hit.TakeDefDamage(1, -1);
    fainted.currDefActor->def_health = 0;
    fainted.TakeDefDamage(1, -1);
    ready.currDefActor->skillTree.nodePoints.resize(SkillTree::nodeCount);
    ready.currDefActor->skillTree.nodePoints[4].x = 1.f;
    for (int point = 0; point < map.skillPointsNeeded; ++point) ready.AddSkillPoint();
    shot.Play(0.1);
}

// A new player's first match, from the scripted team picker on, played as a player follows the guide (each line
// read, each pointer and hint pressed) until the lesson reaches `step`, whose line and pointer then show.
void StageLesson(const Shot& shot, int step) {
    constexpr int lastStep = 33;  // step 34 ends the lesson at once
    if (step < 0 || step > lastStep) throw std::runtime_error("the lesson has steps 0 to " + std::to_string(lastStep));
    CoreSession& core = shot.core();
    SaveLoad& sl = *core.scene().saveLoad;
    DefenceMenu& menu = *sl.cw->defenceMenu;
    DefenceMap& map = *sl.dm;
    DisplayWindow& talk = *sl.displayWindow;
    const auto pressIfShown = [](SceneObject* hint) {
        if (!hint || !hint->shownInScene()) return false;
        Button* button = hint->GetComponent<Button>();
        if (button && button->IsInteractable()) button->Click();
        return true;
    };
    core.OpenDefenceLesson();
    menu.ToHeroesButton();
    for (int frame = 0; frame < 60 * 120 && map.lessonStep < step; ++frame) {
        if (talk.object().shownSelf() && !talk.textFinished) talk.DisplayClick();
        else if (!pressIfShown(menu.clickHelper.get()) && !pressIfShown(map.clickHelper.get()))
            pressIfShown(map.swipeHelper.get());
        shot.Play(1.0 / 60.0);
    }
    if (map.lessonStep < step) throw std::runtime_error("the lesson did not reach step " + std::to_string(step));
    TypeOut(shot);
}

void PlayMatch(Shot& shot) {
    const auto& args = shot.args;
    if (args.scene != "defence" || args.Has("--tutorial")) return;
    shot.core().StartDefenceMatch(args.Number("--kingdom").value_or(0), args.Number("--level").value_or(0));
    shot.Play(2.0 / 60.0);  // the window opens and lays out its grid
    DefenceMap& map = *shot.core().scene().saveLoad->dm;
    if (const auto kind = args.Number("--aim")) AimSkill(shot, map, *kind);
    if (args.Has("--effects")) ShowTowerEffects(shot, map);
}

// The lesson starts once the language is chosen: its lines are fetched in the language of the match's start.
void PlayLesson(Shot& shot) {
    if (shot.args.scene != "defence") return;
    if (const auto step = shot.args.Number("--tutorial")) StageLesson(shot, *step);
}

void OpenWorldMap(Shot& shot) {
    if (const auto kingdoms = shot.args.Number("--defence")) shot.core().OpenDefenceMenu(*kingdoms);
}
}  // namespace

void AddDefenceShots(ShotBook& book) {
    book.AddScene("defence", SceneKind::Core, "a defence match; its start button waits for --tap DefenceWindow/StartButton");
    book.AddOption({"--kingdom", Takes::Number, "K", "the match's kingdom (0)", {"defence"}});
    book.AddOption({"--level", Takes::Number, "L", "the match's level of that kingdom (0)", {"defence"}});
    book.AddOption({"--aim", Takes::Number, "KIND",
                    "drags the first hero's skill of that kind: 0 a shot, 1 an area in front, 2 at the finger, 3 the map",
                    {"defence"}});
    book.AddOption({"--effects", Takes::Nothing, "",
                    "places the first three heroes with their effects: hit and poisoned, fainted, skill ready",
                    {"defence"}});
    book.AddOption({"--tutorial", Takes::Number, "STEP",
                    "a new player's first match, its lesson played as the guide asks up to STEP (0 to 33)", {"defence"}});
    book.AddOption({"--defence", Takes::Number, "K",
                    "the castle's defence world map with the first K kingdoms open and starred (0: the first visit)",
                    {"core", "castle", "defence"}});
    book.AddStep(ShotMoment::Scene, PlayMatch);
    book.AddStep(ShotMoment::Menu, PlayLesson);
    book.AddStep(ShotMoment::Menu, OpenWorldMap);
}
