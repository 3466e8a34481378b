#include "map/RandomMapTest.h"

void RandomMapTest::Reset() {}

void RandomMapTest::Shutdown() {}

void RandomMapTest::SetCurrentActors(std::vector<int> actors) { currentActors = std::move(actors); }
