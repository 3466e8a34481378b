#pragma once
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Ref.h"
#include "platform/Text.h"

class Item;
class SaveLoad;

// A row of the crafting lists: the item it crafts, its picture, how many are held, and a lock while the
// recipe is not open yet.
class CraftItem : public Component {
public:
    int itemIndex = 0;
    Ref<Image> itemImage;
    Ref<Text> itemAmt;
    Ref<SceneObject> fadeLockObj;

    void InitCraftItem(const Item& item);
    // Open from the recipe's quest on; the lock shows before.
    bool CheckIfCraftable(const SaveLoad& sl);
};
