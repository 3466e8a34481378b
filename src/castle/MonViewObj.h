#pragma once
#include <memory>

#include "core/Actor.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Ref.h"

// One entry of the monster book: a monster's picture, dark until the monster has been met.
class MonViewObj : public Component {
public:
    Ref<Image> monImage;
    // The clone shown, at the level the book shows it; the authored record, whose flag says it was met.
    std::shared_ptr<Actor> monActor;
    std::shared_ptr<Actor> originalActor;

    void SetUpMonObject(std::shared_ptr<Actor> clone, std::shared_ptr<Actor> record);
    // White once met, black (a silhouette) before.
    void SetFaderIfUnlocked();
    bool IsUnlocked() const;
    // A met monster opens its information panel; one not met only shakes.
    void OnMonClicked();
};
