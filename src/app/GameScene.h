#pragma once
#include <nlohmann/json.hpp>

#include "core/CoreScene.h"

class Engine;
class RecordSet;
struct StoryLevels;

// Builds the one scene of the game below the engine's root: each room lays out its screens in the window
// order, then the references between rooms are wired, with the scene values and the authored records. Every
// object is complete before it joins the scene, so the creation hooks see a wired scene whether or not the
// scene has started.
CoreScene BuildGameScene(Engine& engine, const RecordSet& records, const StoryLevels& levels,
                         const nlohmann::json& sceneValues);
