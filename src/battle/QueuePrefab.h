#pragma once
#include "core/RecordAssets.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class Image;
class Text;

// One portrait of the battle's turn-queue strip; a monster's shows its slot letter.
class QueuePrefab : public Component {
public:
    Ref<Image> avatar;
    Ref<Text> posText;

    // Shows a fighter's picture; a monster's slot reads "M", "L" or "R".
    void SetUpPrefab(const Picture& sprite, int battlePos, bool isHero);
};
