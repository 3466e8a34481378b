#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

class Farm;
class Image;
class Text;

// One seed button of the farm's seed list: the seed, the days its plant needs and the seeds in hand.
class PlantButtons : public Component {
public:
    Ref<Image> plantImage;
    Ref<Text> plantMatureTimeText;
    Ref<Text> qtyText;
    const Farm* farm = nullptr;

    void SetUpPlantButton();
    void UpdateQuantity();
};
