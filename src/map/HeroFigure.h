#pragma once
#include <string>

class SceneObject;

// The walking figure of a hero on the maps, made from the hero's walk cycle ("hero<id>_walk"): its walker, its
// look, its walk and idle animations, the hero figure's input and a trigger area for what it touches.
SceneObject& CreateHeroFigure(SceneObject& parent, int heroId, std::string name);
