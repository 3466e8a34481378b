#pragma once
#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

class Engine;
class GenericWindow;
class Helpers;
class RecordSet;
class SaveLoad;
class SceneObject;
class WindowManager;

// The game core's objects of the scene, as built.
struct CoreScene {
    SceneObject* main = nullptr;  // tagged "Main": the window manager, the game state and the shared helper
    WindowManager* manager = nullptr;
    SaveLoad* saveLoad = nullptr;
    Helpers* helpers = nullptr;
    std::vector<GenericWindow*> windows;  // in Windows order, without None
};

// The values a designer sets on the scene's objects (data/scene.json); stops with the file, the section and
// the field on a fault.
nlohmann::json ReadSceneValues(const std::filesystem::path& file);

// Builds the game core's objects of the one scene below the engine's root and wires their references, with the
// scene values and the authored records. Every object is complete before it joins the scene, so the creation
// hooks see a wired scene whether or not the scene has started.
CoreScene BuildCoreScene(Engine& engine, const RecordSet& records, const nlohmann::json& sceneValues);
