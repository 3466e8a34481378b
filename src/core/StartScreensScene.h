#pragma once

class SceneAssembly;
class SplashWindow;
class StartWindow;

// Scene assembly of the start-up screens, in their places of the window order: the splash, then the title.
SplashWindow& LayOutSplashWindow(SceneAssembly& scene);
StartWindow& LayOutStartWindow(SceneAssembly& scene);
