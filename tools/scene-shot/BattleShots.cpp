// The battle's shots: the practice battle on a fixed seed, that battle won at once, a lost story run, and the
// first hero's skills panel in it.
#include <stdexcept>

#include "Shots.h"
#include "battle/BattleWindow.h"
#include "core/Actor.h"

namespace {
// The practice party with both skills (in the shot's own data folder), played to the first hero's turn with the
// skills panel open.
void OpenSkills(Shot& shot) {
    if (!shot.args.Has("--skills") || !shot.scenes.core()) return;
    const CoreScene& scene = shot.core().scene();
    auto* battle = dynamic_cast<BattleWindow*>(scene.windows.at(static_cast<size_t>(WindowIndex(Windows::BattleWindow))));
    if (!battle) throw std::runtime_error("no battle window");
    for (const auto& hero : battle->heroList) {
        hero->skillTree.nodePoints.resize(SkillTree::nodeCount);
        hero->skillTree.nodePoints[4].x = hero->skillTree.nodePoints[14].x = 1.f;
    }
    for (int frame = 0; frame < 1200 && !battle->isHeroTurn; ++frame) shot.Play(1.0 / 20.0);
    if (!battle->isHeroTurn) throw std::runtime_error("no hero's turn came");
    battle->OnLeftButtonPressed();
    shot.Play(1.0 / 60.0);
}
}  // namespace

void AddBattleShots(ShotBook& book) {
    book.AddScene("battle", SceneKind::Battle, "the practice battle on a fixed seed (--seconds 2.5: the first hero's turn)");
    book.AddScene("result", SceneKind::Result, "that battle won at once, its result screen");
    book.AddScene("gameover", SceneKind::GameOver, "a lost story run");
    book.AddOption({"--skills", Takes::Nothing, "", "plays to the first hero's turn with both skills, its skills panel open"});
    book.AddStep(ShotMoment::Play, OpenSkills);
}
