#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class Image;
class Item;
class MapItem;
class SaveLoad;
class SceneObject;
class Text;

// The panel of an obstacle on the map: its picture, the tool it needs with the tool's uses left, and a button
// that spends one use to break the obstacle for its reward.
class MapItemMenu : public Component {
public:
    Ref<SaveLoad> sl;
    Ref<SceneObject> backButton, useButton;
    Ref<Image> mapItemImage, itemToUseImage;
    Ref<Text> itemDurabilityText;
    Ref<SceneObject> origMapItem;
    Ref<MapItem> currItem;
    Item* invItem = nullptr;  // the tool's inventory record; none when the obstacle names no held item

    void OpenMapItemMenu(SceneObject& obstacle);
    void SetDurabilityText();
    void UseitemButton();
    void CloseMapItemMenu();

private:
    Routine UseItemCo(int itemToGive);
};
