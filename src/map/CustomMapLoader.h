#pragma once
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "map/CustomMap.h"

class RecordSet;
class SceneObject;

// The authored story levels of data/story_levels.json (format in data/README.md), read and checked at start.
struct StoryLevels {
    std::vector<std::shared_ptr<CustomMap>> storyMaps;  // index = level
    std::vector<std::shared_ptr<CustomMap>> houseMaps;  // the two looks of the hero's house (level 3)
    // The story map's own scripted objects: [0] the tutorial monster, [1] the forest's bonus monster.
    std::vector<std::shared_ptr<SceneObject>> mapEnemies;
    std::vector<Town*> towns;                            // index = townID; each lives on its level
    // The authored stage-series spots by level, in file order; the scene makes each a spot of its level.
    std::vector<std::pair<int, std::shared_ptr<const MapMode>>> stageSpots;

    // Reads the levels of a folder with their towns and stage series; monsters and catches are taken from the records. A content fault stops
    // with a RecordError naming the level and the field. With checkPictures every tile sheet must have a
    // picture for every kind its levels use.
    static StoryLevels Load(const std::filesystem::path& folder, const RecordSet& records, bool checkPictures = true);
};
