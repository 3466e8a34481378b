/*
 * Spreads a wave's time evenly: 30 seconds over 12 enemies gives 2.5.
 */
#include "defence/DefenceWave.h"

float DefenceWave::GetEnemySpawnTime() const {
    return totalEnemies > 0 ? waveTotalTime / static_cast<float>(totalEnemies) : 0.f;
}
