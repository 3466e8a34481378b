#pragma once
#include <memory>

class DefenceEnemy;

// One wave of a defence level: copies of one enemy released over some seconds from a second of the match clock.
class DefenceWave {
public:
    int waveStartTime = 0;      // second of the match clock the wave starts at
    float waveTotalTime = 0.f;  // real seconds over which its enemies are released
    std::shared_ptr<DefenceEnemy> defEnemy;  // the template of the enemy released
    int totalEnemies = 0;

    // The real-time gap between two releases; 0 for a wave that releases nothing.
    float GetEnemySpawnTime() const;
};
