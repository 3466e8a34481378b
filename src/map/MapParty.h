#pragma once
#include <memory>
#include <vector>

#include "core/Modes.h"

class Actor;
class SaveLoad;

// The heroes of the ids (unknown ids left out) sent out on a map: each takes the map's mode and its place in the
// list as its spot.
std::vector<std::shared_ptr<Actor>> SendOutParty(SaveLoad& sl, const std::vector<int>& ids, HeroMode mode);
