#include "defence/DefenceTile.h"

#include "core/Actor.h"
#include "defence/DefenceMap.h"
#include "platform/Device.h"

DefenceTile::DefenceTile() = default;
DefenceTile::DefenceTile(const DefenceTile& other) = default;
DefenceTile::~DefenceTile() = default;

void DefenceTile::SetUpTile(DefenceMap* map, int tile) {
    dm = map;
    tileID = tile;
    tileOccupied = false;
    skillStopOn = false;
    const float height = static_cast<float>(Device::screenHeight());
    skillStopPercent = height + height * -0.12f;
}

void DefenceTile::TileClicked() {
    DefenceMap& map = *dm;
    if (map.matchIsOver) return;
    if (!tileOccupied) {
        map.CloseUpgradeHeroMenu();
        map.currSelectedTile = tileID;
        map.OpenHeroChoiceMenu();
    } else if (tileActor && tileActor->defPlayerObject) {
        map.CloseHeroChoiceMenu();
        map.OpenUpgradeMenu(tileActor->id, tileID);
    }
}
