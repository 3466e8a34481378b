#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/RecordAssets.h"

class Item;

// A plant of the farm: the seed it grows from, the crop it gives, how many days it grows and its look each day.
class Farm {
public:
    std::string plantName;
    // The item whose name the farm shows for the plant.
    int plantID = 0;
    // Days until ripe.
    int plantSproutDays = 1;
    int yieldAmount = 1;
    // The plant's picture by days grown, 0 to plantSproutDays.
    std::vector<Picture> plantImages;
    std::shared_ptr<Item> plantSeedItem;
    std::shared_ptr<Item> plantItem;

    // The picture at an age, held to the pictures there are.
    Picture GetCurrPlantSprite(int currDay) const;
    // "Age : day / days" while growing, "READY!" once ripe.
    std::string GetPlantAgeInfo(int currDay) const;
};
