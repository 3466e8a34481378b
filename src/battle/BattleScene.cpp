#include "battle/BattleScene.h"

#include "battle/BattleWindow.h"
#include "battle/CampaignWindow.h"
#include "battle/GameOverWindow.h"
#include "core/CoreScene.h"

namespace {
// Above the maps (0), below the message windows.
constexpr int battleOrder = 5;
}  // namespace

GameOverWindow& LayOutGameOverWindow(SceneAssembly& scene) {
    return scene.AddWindow<GameOverWindow>(Windows::GameOverWindow);
}

BattleWindow& LayOutBattleWindow(SceneAssembly& scene) {
    return scene.AddWindow<BattleWindow>(Windows::BattleWindow, battleOrder);
}

CampaignWindow& LayOutCampaignWindow(SceneAssembly& scene) {
    return scene.AddWindow<CampaignWindow>(Windows::CampaignWindow);
}
