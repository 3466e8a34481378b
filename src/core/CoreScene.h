#pragma once
#include <filesystem>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/RecordReader.h"
#include "core/Windows.h"
#include "platform/SceneObject.h"

class Engine;
class GenericWindow;
class Helpers;
class RecordSet;
class SaveLoad;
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
// The named section of the scene values; stops when there is none.
RecordReader SceneSection(const nlohmann::json& values, const char* name);

// The one scene while each room lays out its part of it. The top-level objects join the engine's root only at
// Join, in the order they were made: every object is complete and wired before the creation hooks run, whether
// or not the scene has started.
class SceneAssembly {
public:
    CoreScene core;

    // A top-level object.
    SceneObject& TopLevel(const char* name);
    // A top-level object that is an interface of its own, drawn in a sorting order.
    SceneObject& Canvas(const char* name, int sortingOrder);
    // The screen of `which` on a canvas of its own; the windows are made in Windows order.
    template <class T>
    T& AddWindow(Windows which, int sortingOrder = 0) {
        T& window = Canvas(WindowName(which), sortingOrder).template AddComponent<T>();
        Add(which, window);
        return window;
    }
    // The window of `which` over every screen, which lays out its own canvas; made in Windows order too.
    template <class T>
    T& AddOverlayWindow(Windows which) {
        T& window = TopLevel(WindowName(which)).template AddComponent<T>();
        Add(which, window);
        return window;
    }
    // The window of `which` once made.
    template <class T>
    T& Window(Windows which) const {
        return dynamic_cast<T&>(*core.windows.at(static_cast<size_t>(WindowIndex(which))));
    }
    // Puts every top-level object below the engine's root and hands over the core's objects.
    CoreScene Join(Engine& engine);

    // The object name of a window: its Windows name ("CastleWindow").
    static const char* WindowName(Windows which);

private:
    void Add(Windows which, GenericWindow& window);

    std::vector<std::shared_ptr<SceneObject>> topLevel;
};

// "Main", tagged "Main", with the window manager, the game state and the shared helper.
void LayOutMain(SceneAssembly& scene);
// Once every window is made: reads the core's scene values (the manager's, the windows' navigation, the game
// state's, the helper's) and wires the core's references among its objects and to the authored records.
void WireCore(SceneAssembly& scene, const RecordSet& records, const nlohmann::json& sceneValues);
