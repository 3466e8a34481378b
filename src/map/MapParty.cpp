/*
 * Marks the save's own hero objects, not copies, and returns shared pointers to them in id order.
 */
#include "map/MapParty.h"

#include "core/Actor.h"
#include "core/SaveLoad.h"

std::vector<std::shared_ptr<Actor>> SendOutParty(SaveLoad& sl, const std::vector<int>& ids, HeroMode mode) {
    std::vector<std::shared_ptr<Actor>> party;
    for (size_t spot = 0; spot < ids.size(); ++spot) {
        const int id = ids[spot];
        if (id < 0 || id >= static_cast<int>(sl.heroActors.size())) continue;
        const auto& hero = sl.heroActors[static_cast<size_t>(id)];
        hero->currMode = mode;
        // Skipped ids leave gaps: with three heroes, ids 2, -1, 0 give spots 0 and 2.
        hero->spotInMap = static_cast<int>(spot);
        party.push_back(hero);
    }
    return party;
}
