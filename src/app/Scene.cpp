#include "app/Scene.h"

#include "app/DemoScene.h"

void BuildScene(Engine& engine, Platform& platform) { BuildDemoScene(engine, platform); }
