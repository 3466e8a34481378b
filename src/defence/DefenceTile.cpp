#include "defence/DefenceTile.h"

#include "defence/DefenceMap.h"
#include "platform/Device.h"

void DefenceTile::SetUpTile(DefenceMap* map, int tile) {
    dm = map;
    tileID = tile;
    tileOccupied = false;
    skillStopOn = false;
    const float height = static_cast<float>(Device::screenHeight());
    skillStopPercent = height + height * -0.12f;
}
