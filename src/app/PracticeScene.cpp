#include "app/PracticeScene.h"

#include "app/CoreSession.h"
#include "app/Scene.h"
#include "battle/BattleWindow.h"
#include "battle/PracticeBattle.h"
#include "core/Windows.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"

void PracticeStarter::OnStart() {
    if (!core) return;
    const CoreScene& scene = core->scene();
    Random::Shared().InitState(seed);
    core->Open(static_cast<int>(Windows::StoryWindow));
    auto* battle = dynamic_cast<BattleWindow*>(scene.windows.at(static_cast<size_t>(WindowIndex(Windows::BattleWindow))));
    if (!battle || !scene.saveLoad) return;
    Scenes* back = scenes;
    PracticeBattle::Start(*battle, *scene.saveLoad, [back](bool, bool) {
        if (back) back->SwitchTo(SceneKind::Demo);
    });
}

void BuildPracticeScene(CoreSession& core, Scenes& scenes) {
    SceneObject& main = *core.scene().main;
    auto& starter = main.CreateChild("PracticeBattle").AddComponent<PracticeStarter>();
    starter.core = &core;
    starter.scenes = &scenes;
}
