#include "castle/CastleScene.h"

#include <memory>
#include <string>
#include <vector>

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
#include "core/Cloud.h"
#include "core/CloudScroll.h"
#include "core/CoreScene.h"
#include "core/PlayAnim.h"
#include "core/SaveLoad.h"
#include "core/SceneLayout.h"
#include "core/SunMoon.h"
#include "platform/Image.h"
#include "platform/Sprite.h"
#include "platform/Text.h"

namespace {
const Color skyColor = Color::FromBytes(0x3B, 0x5D, 0xC9);
const Color hillsColor = Color::FromBytes(0x25, 0x71, 0x79);
constexpr float skyHeight = 420.f;
constexpr int cloudCount = 4;

std::vector<Sprite> Frames(const char* set) { return SpriteSets::Load(set).frames; }

// A picture of the castle's scenery, which takes no taps.
Image& Scenery(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size, Color color) {
    Image& image = UiImage(parent, name, anchor, position, size, color);
    image.blocksPointer = false;
    return image;
}

// The sky behind the castle's menus: the sun-and-moon disc turned to the time of day, rising over the hills,
// clouds drifting across, and a star that twinkles now and then.
void LayOutSky(SceneObject& hub) {
    SceneObject& sky = Scenery(hub, "Sky", {0.5f, 1.f}, {0.f, 0.f}, {540.f, skyHeight}, skyColor).object();
    Image& disc = Scenery(sky, "SunMoon", {0.5f, 0.f}, {0.f, -96.f}, {192.f, 192.f}, Color::White());
    disc.sprite = SpriteSets::Load("fx_sunmoon")[0];
    disc.object().AddComponent<SunMoon>();

    Image& star = Scenery(sky, "Twinkle", {0.2f, 1.f}, {0.f, -150.f}, {32.f, 32.f}, Color::White());
    PlayAnim& twinkle = star.object().AddComponent<PlayAnim>();
    twinkle.anims = Frames("fx_spark");
    twinkle.randomWaitTimes = true;
    star.sprite = twinkle.anims.front();

    SceneObject& layer = UiChild(sky, "Clouds", {0.5f, 1.f}, {0.f, -60.f}, {0.f, 0.f});
    CloudScroll& clouds = layer.AddComponent<CloudScroll>();
    clouds.lg_cloudSprites = Frames("fx_cloud_large");
    clouds.md_cloudSprites = Frames("fx_cloud_medium");
    clouds.sm_cloudSprites = Frames("fx_cloud_small");
    for (int k = 0; k < cloudCount; ++k) {
        SceneObject& cloud = UiChild(layer, ("Cloud" + std::to_string(k)).c_str(), {0.5f, 0.5f}, {0.f, 0.f},
                                     {96.f, 48.f});
        cloud.AddComponent<Image>().blocksPointer = false;
        cloud.AddComponent<Cloud>();
        clouds.clouds.push_back(&cloud);
    }
    // The hills cover the lower half of the disc.
    Scenery(hub, "Hills", {0.5f, 0.f}, {0.f, 0.f}, {540.f, 960.f - skyHeight}, hillsColor);
}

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
    LayOutSky(hub);
    castle.window->defEnergyText = &UiText(hub, "DefEnergyText", {1.f, 1.f}, {-10.f, -10.f}, {120.f, 24.f});
    castle.window->defEnergyTimeText = &UiText(hub, "DefEnergyTimeText", {1.f, 1.f}, {-10.f, -40.f}, {120.f, 24.f});
    castle.window->defEnergyTimeText->object().SetShown(false);
    LayOutMenus(castle);
    ReadValues(castle, sl, sceneValues);
    castle.window->sl = &sl;
    castle.tavern->sl = &sl;
    castle.blackSmith->sl = &sl;
    castle.blackSmith->craftMenu->sl = &sl;
    return castle;
}
