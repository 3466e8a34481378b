/*
 * Holds one cloud's drift and wait, and applies its look to the object and its first child.
 * CloudScroll calls CreateCloud for each new pass and ReduceSpawnTime while the cloud is hidden.
 */
#include "core/Cloud.h"

#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/UiRect.h"

namespace {
// A cloud's first child by type: its size and its height below the cloud.
struct ChildPlace {
    Vec2 size;
    float y;
};
constexpr ChildPlace childPlaces[] = {{{180.f, 105.f}, -210.f}, {{115.f, 60.f}, -180.f}, {{65.f, 32.f}, -150.f}};
}  // namespace

void Cloud::CreateCloud(float speed, int cloudType, Sprite randSprite, int spawnTime) {
    this->speed = speed;
    this->cloudType = cloudType;
    this->spawnTime = spawnTime;
    if (Image* image = GetComponent<Image>())
        image->sprite = randSprite;
    else if (SpriteRenderer* renderer = GetComponent<SpriteRenderer>())
        renderer->sprite = randSprite;
    if (object().Children().empty()) return;
    if (Image* image = object().GetComponentInChildren<Image>(true)) image->sprite = randSprite;
    // A type outside 0 to 2 has no row in childPlaces, so the child keeps its size and place.
    if (cloudType < 0 || cloudType > 2) return;
    const ChildPlace& place = childPlaces[cloudType];
    SceneObject& child = object().child(0);
    if (UiRect* rect = child.GetComponent<UiRect>()) rect->SetSize(place.size);
    child.SetLocalPosition({0.f, place.y, 0.f});
}

// The count drops before the test, so a wait of 5 shows the cloud on the fifth call.
void Cloud::ReduceSpawnTime() {
    spawnTime -= 1;
    if (spawnTime <= 0) object().SetShown(true);
}
