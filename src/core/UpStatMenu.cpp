#include "core/UpStatMenu.h"

#include "core/RecordAssets.h"
#include "platform/Sprite.h"
#include "core/RecordMath.h"
#include "platform/SceneObject.h"

void UpStatMenu::StartShowUpMenu(std::vector<float> oldStats, std::vector<float> newStats, Picture heroFace,
                                 bool phyOrMag) {
    (void)newStats;
    (void)phyOrMag;
    object().SetShown(true);
    SetOldStats(oldStats);
    if (heroImage) heroImage->sprite = SpriteOf(heroFace);
}

void UpStatMenu::SetOldStats(const std::vector<float>& oldStats) {
    for (size_t k = 0; k < 10 && k < stats.size() && k < oldStats.size(); ++k)
        if (stats[k]) stats[k]->text = FloatText(oldStats[k]);
}
