#include "castle/CastleScene.h"

#include <memory>
#include <string>

#include "castle/Badges.h"
#include "castle/BlackSmithMenu.h"
#include "castle/Buildings.h"
#include "castle/CastleWindow.h"
#include "castle/DailyQuestMenu.h"
#include "castle/DecoMenu.h"
#include "castle/FarmMenu.h"
#include "castle/MonsterView.h"
#include "castle/ShipMenu.h"
#include "castle/TavernMenu.h"
#include "castle/ThroneRoomMenu.h"
#include "core/CoreScene.h"
#include "core/SaveLoad.h"
#include "core/SceneLayout.h"
#include "platform/Text.h"

namespace {
void LayOutMenus(CastleScene& castle) {
    SceneObject& hub = castle.window->object();
    castle.window->clickHelper = &Menu(hub, "ClickHelper");
    castle.window->dungeonMenu = &Menu(hub, "DungeonMenu");
    castle.window->settingsMenu = &Menu(hub, "SettingsMenu");
    castle.window->shipMenu = &Menu(hub, "ShipMenu");
    castle.ship = &castle.window->shipMenu->AddComponent<ShipMenu>();
    SceneObject& tavern = Menu(hub, "TavernMenu");
    castle.window->tavernMenu = &tavern;
    castle.tavern = &tavern.AddComponent<TavernMenu>();
    SceneObject& smith = Menu(hub, "BlackSmithMenu");
    castle.window->blackSmithMenu = &smith;
    castle.blackSmith = &smith.AddComponent<BlackSmithMenu>();
    SceneObject& craft = Menu(smith, "CraftMenu");
    castle.blackSmith->craftMenu = &craft.AddComponent<CraftMenu>();
    castle.blackSmith->craftMenu->decoMenu = &Menu(craft, "DecoMenu").AddComponent<DecoMenu>();
    SceneObject& mageTower = Menu(hub, "MageTowerMenu");
    castle.window->mageTowerMenu = &mageTower;
    castle.monsterView = &Menu(mageTower, "MonsterView").AddComponent<MonsterView>();
    castle.dailyQuests = &Menu(hub, "DailyQuestMenu").AddComponent<DailyQuestMenu>();
    castle.farm = &Menu(hub, "FarmMenu").AddComponent<FarmMenu>();
    castle.throneRoom = &Menu(hub, "ThroneRoomMenu").AddComponent<ThroneRoomMenu>();
}

void ReadValues(const CastleScene& castle, SaveLoad& sl, const nlohmann::json& values) {
    RecordReader castleValues = SceneSection(values, "castle");
    int buildingCount = 0, badgeCount = 0;
    castleValues.Get("buildingCount", buildingCount);
    castleValues.Get("badgeCount", badgeCount);
    castleValues.CheckAllRead();
    for (int k = 0; k < buildingCount; ++k) sl.buildings.push_back(std::make_shared<Buildings>());
    ThroneRoomMenu& throneRoom = *castle.throneRoom;
    for (int b = 0; b < badgeCount; ++b)
        throneRoom.badges.push_back(&throneRoom.object().CreateChild("Badge" + std::to_string(b)).AddComponent<Badges>());
}
}  // namespace

CastleScene LayOutCastleWindow(SceneAssembly& scene, const nlohmann::json& sceneValues) {
    SaveLoad& sl = *scene.core.saveLoad;
    CastleScene castle;
    castle.window = &scene.AddWindow<CastleWindow>(Windows::CastleWindow);
    SceneObject& hub = castle.window->object();
    castle.window->defEnergyText = &UiText(hub, "DefEnergyText", {1.f, 1.f}, {-10.f, -10.f}, {120.f, 24.f});
    castle.window->defEnergyTimeText = &UiText(hub, "DefEnergyTimeText", {1.f, 1.f}, {-10.f, -40.f}, {120.f, 24.f});
    castle.window->defEnergyTimeText->object().SetShown(false);
    LayOutMenus(castle);
    ReadValues(castle, sl, sceneValues);
    castle.window->sl = &sl;
    castle.tavern->sl = &sl;
    return castle;
}
