#pragma once

class DefenceMap;
class DefenceMenu;
class SceneAssembly;

// The defence mode's objects the other rooms hold.
struct DefenceScene {
    DefenceMap* map = nullptr;
    DefenceMenu* menu = nullptr;
};

// Scene assembly of the tower-defence screen: the defence window in its place of the window order, with the
// world map on its object and the hidden menu of kingdoms and levels.
DefenceScene LayOutDefenceWindow(SceneAssembly& scene);
