/*
 * Starter components turn a finished core scene into a practice battle or a lost run. The build
 * functions only hang a starter on the core's main object and fill in its pointers; the windows
 * open later, in OnStart, where everything is reached through the core.
 */
#include "app/PracticeScene.h"

#include "app/CoreSession.h"
#include "app/Scene.h"
#include "battle/BattleWindow.h"
#include "battle/PracticeBattle.h"
#include "core/Actor.h"
#include "core/SaveLoad.h"
#include "core/Windows.h"
#include "map/DungeonTopUI.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"

void PracticeStarter::OnStart() {
    if (!core) return;
    const CoreScene& scene = core->scene();
    // Seeded before any window opens, so that draws made from the shared generator while the
    // battle is set up repeat from run to run.
    Random::Shared().InitState(seed);
    core->Open(static_cast<int>(Windows::StoryWindow));
    auto* battle = dynamic_cast<BattleWindow*>(scene.windows.at(static_cast<size_t>(WindowIndex(Windows::BattleWindow))));
    if (!battle || !scene.saveLoad) return;
    // As a story battle does, the map's top bar is put away so that the turn strip shows.
    if (scene.saveLoad->dti) scene.saveLoad->dti->CloseTopUIForBattle(false);
    // The callback copies this pointer instead of capturing the starter, so it does not depend on
    // the starter still existing when the battle ends.
    Scenes* back = scenes;
    PracticeBattle::Start(*battle, *scene.saveLoad, [back](bool, bool) {
        if (back) back->SwitchTo(SceneKind::Demo);
    });
    if (!wonAtOnce) return;
    for (const auto& monster : battle->enemyList) monster->health = 0;
    battle->CheckIfAllAlive();
}

void GameOverStarter::OnStart() {
    if (!core || !core->scene().saveLoad) return;
    SaveLoad& sl = *core->scene().saveLoad;
    SaveLoad::currGameMode = GameMode::Story;
    sl.lastStoryGold = 101;
    // Heroes 0, 1 and 2 take the spots of the same number; a shorter roster ends the loop early.
    for (size_t id = 0; id < 3 && id < sl.heroActors.size(); ++id) {
        sl.heroActors[id]->currMode = HeroMode::Story;
        sl.heroActors[id]->spotInMap = static_cast<int>(id);
    }
    core->Open(static_cast<int>(Windows::GameOverWindow));
}

void BuildPracticeScene(CoreSession& core, Scenes& scenes, bool wonAtOnce) {
    SceneObject& main = *core.scene().main;
    auto& starter = main.CreateChild("PracticeBattle").AddComponent<PracticeStarter>();
    starter.core = &core;
    starter.scenes = &scenes;
    starter.wonAtOnce = wonAtOnce;
}

void BuildGameOverScene(CoreSession& core) {
    core.scene().main->CreateChild("GameOver").AddComponent<GameOverStarter>().core = &core;
}
