#include "defence/DefenceScene.h"

#include "core/CoreScene.h"
#include "core/SceneLayout.h"
#include "defence/DefenceMap.h"
#include "defence/DefenceMenu.h"
#include "defence/DefenceWindow.h"

DefenceScene LayOutDefenceWindow(SceneAssembly& scene) {
    SceneObject& window = scene.AddWindow<DefenceWindow>(Windows::DefenceWindow).object();
    DefenceScene defence;
    defence.map = &window.AddComponent<DefenceMap>();
    defence.menu = &Menu(window, "DefenceMenu").AddComponent<DefenceMenu>();
    return defence;
}
