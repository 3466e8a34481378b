#include "map/StoryMap.h"

void StoryMap::Reset() {}

void StoryMap::ClearMapContainer() {}

void StoryMap::SetCurrentActors(std::vector<int> actors) { currentActors = std::move(actors); }
