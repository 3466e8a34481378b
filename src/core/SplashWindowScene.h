#pragma once

class SceneAssembly;
class SplashWindow;

// Scene assembly of the splash screen in its place of the window order: the hero and the game's name on the
// night sky, and a tap anywhere that goes on to the title.
SplashWindow& LayOutSplashWindow(SceneAssembly& scene);
