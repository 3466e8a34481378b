#pragma once

// The mode being played. The values are the design's and are kept as they are wherever they are stored.
enum class GameMode {
    Dungeon = 0,
    Story = 1,
    Defence = 2,
};

// Where a hero is, stored with the hero as its number: a menu that picks heroes for a new task takes only
// those at the castle.
enum class HeroMode {
    Castle = 0,
    Dungeon = 1,
    Story = 2,
    Voyage = 3,
};
