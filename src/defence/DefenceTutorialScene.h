#pragma once

class DefenceMap;
class DefenceMenu;
class SceneObject;

// The defence tutorial's helpers on the match window: the input blocker over the match and its menus, the swipe
// hint and the guide's pointer above it, all hidden until a script shows them.
void LayOutMatchTutorial(DefenceMap& map, SceneObject& window);
// The scripted team picker's pointer hint, over the picker's panel.
void LayOutPickerTutorial(DefenceMenu& menu, SceneObject& panel);
