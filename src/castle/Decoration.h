#pragma once
#include <array>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec.h"

class SceneObject;

// One decoration of the house: what it occupies and where it may stand. The templates live in the decoration
// menu's two sets; a placed decoration is a copy of its template on the house level.
class Decoration : public Component {
public:
    // What a decoration is, for the placement rules; tested in this order: wall, topper, floor, else standing.
    enum Kind : int { Wall = 0, Topper = 1, Floor = 2, Standing = 3 };

    // Per occupied tile: x the offset from the anchor tile, y a flag (not 0: the part may lie over a wall and
    // does not block walking). Entry 0 is the anchor; once placed, its x is the anchor tile.
    std::vector<Vec2> tilesOccupied;
    // The template this one was made from.
    Ref<Decoration> original;
    bool isFloorDeco = false;
    bool isWallDeco = false;
    // Stands 7 units above its tile instead of 2: on a table or alone on the floor.
    bool isTopper = false;
    // A topper may be put on it.
    bool canPlaceTopper = false;
    // The base of its fancy points.
    int decoType = 0;
    // How many the player holds in stock (on the template).
    int decoQuantity = 0;
    // Its crafting: gold, and the amounts of the six ingredient items.
    int decoCraftCost = 0;
    std::array<int, 6> itemsNeeded{};
    // The template of its row in the decoration lists.
    Ref<SceneObject> decoMenuItem;

    Kind GetDecoTypeAsInt() const;
    // Its base value, plus 5 for a topper or a wall decoration, 2 per tile for a floor decoration and 5 per tile
    // for a standing one.
    int CalculateFancyPoints() const;
    void DecoQuantity(int amt) { decoQuantity += amt; }
};
