#pragma once
#include <string>

#include "core/RecordAssets.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class Image;
class Text;

// One reward slot of a chest window: what was found, and its name or amount.
class TreasureItem : public Component {
public:
    Ref<Image> treasureImage;
    Ref<Text> treasureName;

    void SetTreasureGained(const Picture& sprite, const std::string& tName);
    void SetTreasureGained(const Picture& sprite, int amount);
};
