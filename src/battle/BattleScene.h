#pragma once

class BattleWindow;
class GameOverWindow;
class SceneAssembly;

// Scene assembly of the battle's screens. Each makes its window, the next in the window order, and lays out
// its controls.

// The screen after a party falls on a map.
GameOverWindow& LayOutGameOverWindow(SceneAssembly& scene);
// The turn-based battle: drawn above the other screens, since it opens over the map it starts on.
BattleWindow& LayOutBattleWindow(SceneAssembly& scene);
