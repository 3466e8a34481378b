#pragma once
#include "castle/DecorationRecord.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class SceneObject;

// One decoration of the house: what it occupies and where it may stand. The templates live in the decoration
// menu's two sets; a placed decoration is a copy of its template on the house level.
class Decoration : public Component, public DecorationRecord {
public:
    // What a decoration is, for the placement rules; tested in this order: wall, topper, floor, else standing.
    enum Kind : int { Wall = 0, Topper = 1, Floor = 2, Standing = 3 };

    // The template this one was made from.
    Ref<Decoration> original;
    // How many the player holds in stock (on the template).
    int decoQuantity = 0;
    // The template of its row in the decoration lists.
    Ref<SceneObject> decoMenuItem;

    Kind GetDecoTypeAsInt() const;
    // Its base value, plus 5 for a topper or a wall decoration, 2 per tile for a floor decoration and 5 per tile
    // for a standing one.
    int CalculateFancyPoints() const;
    void DecoQuantity(int amt) { decoQuantity += amt; }
};
