#pragma once
#include "core/RecordAssets.h"
#include "platform/Sprite.h"

// The sprite a record's picture names: "set" for the set's first frame, "set#i" for frame i; an empty or
// unknown name gives no sprite.
Sprite PictureSprite(const Picture& picture);
