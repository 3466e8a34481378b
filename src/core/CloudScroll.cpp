/*
 * Recycles a fixed set of clouds: a shown one moves right each frame, and past the edge it is
 * hidden, given new random values and put back on the left to wait. The shown flag is the state
 * that tells moving from waiting. OnStart must run first, as it fills in each cloud's speed and
 * wait.
 */
#include "core/CloudScroll.h"

#include "core/Cloud.h"
#include "core/Helpers.h"
#include "platform/Calendar.h"
#include "platform/Image.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"

namespace {
// Clouds draw from the cosmetic stream: the sky never shifts the rules' rolls.
Random& Draws() { return Random::Cosmetic(); }

void MoveRight(SceneObject& cloud, float distance) {
    const Vec3 at = cloud.localPosition();
    cloud.SetLocalPosition({at.x + distance, at.y, at.z});
}
}  // namespace

void CloudScroll::ResetRandomizeCloud(SceneObject& cloud) {
    // The upper end of an int range is exclusive, as the picture index below relies on: 0 to 3
    // yields types 0, 1 and 2.
    const int type = Draws().Range(0, 3);
    const std::vector<Sprite>& pictures = type == 0 ? lg_cloudSprites : type == 1 ? md_cloudSprites : sm_cloudSprites;
    const Sprite picture = pictures.empty() ? Sprite{} : pictures[static_cast<size_t>(
                                                             Draws().Range(0, static_cast<int>(pictures.size())))];
    const float speed = Helpers::GetDeviceType() == 1 ? Draws().Range(0.08f, 0.18f) : Draws().Range(0.05f, 0.12f);
    if (Cloud* c = cloud.GetComponent<Cloud>()) c->CreateCloud(speed, type, picture, Draws().Range(5, 15));
    const float y = isGameCloud ? Draws().Range(10.f, -130.f) : Draws().Range(0.f, -45.f);
    cloud.SetLocalPosition({isGameCloud ? -120.f : -680.f, y, 1.f});
    // The native size comes from the sprite, so this has to follow CreateCloud, which sets it.
    if (Image* image = cloud.GetComponent<Image>(); image && !isGameCloud) image->SetNativeSize();
}

void CloudScroll::OnStart() {
    for (const Ref<SceneObject>& cloud : clouds) {
        cloud->SetShown(false);
        ResetRandomizeCloud(*cloud);
    }
    const struct { float from, to; } firstMoves[] = {{400.f, 800.f}, {100.f, 300.f}};
    for (size_t k = 0; k < 2 && k < clouds.size(); ++k) {
        // On the wide layer, which starts at -680, the first cloud lands between -280 and 120 and
        // the second between -580 and -380.
        MoveRight(*clouds[k], Draws().Range(firstMoves[k].from, firstMoves[k].to));
        clouds[k]->SetShown(true);
    }
    lastSecond = Calendar::Now().Second();
}

void CloudScroll::OnFrame() {
    const int second = Calendar::Now().Second();
    // A change of the second counts as one tick, however many seconds passed since the last frame.
    const bool tick = second != lastSecond;
    lastSecond = second;
    const float edge = isGameCloud ? 230.f : 540.f;
    for (const Ref<SceneObject>& cloud : clouds) {
        Cloud* c = cloud->GetComponent<Cloud>();
        if (!c) continue;
        if (cloud->shownSelf()) {
            MoveRight(*cloud, c->GetSpeed());
            if (cloud->localPosition().x > edge) {
                cloud->SetShown(false);
                ResetRandomizeCloud(*cloud);
            }
        } else if (tick) {
            c->ReduceSpawnTime();
            // One waiting cloud is counted per tick, the first in list order, so waits run one
            // after another instead of side by side.
            break;
        }
    }
}
