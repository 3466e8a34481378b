#pragma once

class DifficultyWindow;
class IntroScene;
class KeyboardWindow;
class LoadingScreen;
class SceneAssembly;

// Scene assembly of the game core's small screens.

// The telephone keypad: a row of character slots, nine keys, erase and enter (the next window in the window
// order).
KeyboardWindow& LayOutKeyboardWindow(SceneAssembly& scene);
// The difficulty choice: three toggles in a group, picked with the arrow keys or a tap.
DifficultyWindow& LayOutDifficultyWindow(SceneAssembly& scene);
// The opening story's scenes over the title, with their faders, line and hint.
IntroScene& LayOutIntroScene(SceneAssembly& scene);
// The loading overlay over every screen, kept by the shared helper.
LoadingScreen& LayOutLoadingScreen(SceneAssembly& scene);
