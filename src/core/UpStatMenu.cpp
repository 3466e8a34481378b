/*
 * Plays the stat increases as a routine over the panel. StartShowUpMenu writes the old values
 * first, then the routine compares both lists and awaits one pop after another, so the rises light
 * up in sequence. Missing texts, images or marks are skipped.
 */
#include "core/UpStatMenu.h"

#include "core/Helpers.h"
#include "core/RecordMath.h"
#include "platform/SceneObject.h"

namespace {
constexpr size_t statCount = 11;  // the hero's stat list: ... 8 power, 9 level, 10 stars
}  // namespace

void UpStatMenu::StartShowUpMenu(std::vector<float> oldStats, std::vector<float> newStats, Picture heroFace,
                                 bool phyOrMag) {
    object().SetShown(true);
    SetOldStats(oldStats);
    const size_t kind = phyOrMag ? 0 : 1;
    if (attImage && kind < attTypeSprites.size()) attImage->sprite = attTypeSprites[kind];
    StartRoutine(ShowUpgradesCo(std::move(oldStats), std::move(newStats), std::move(heroFace)));
}

void UpStatMenu::SetOldStats(const std::vector<float>& oldStats) {
    // Stops before index 10: the stars are shown as marks, not as text.
    for (size_t k = 0; k < 10 && k < stats.size() && k < oldStats.size(); ++k)
        if (stats[k]) stats[k]->text = FloatText(oldStats[k]);
}

void UpStatMenu::ResetStatColors() {
    for (const Ref<Text>& stat : stats)
        if (stat) stat->color = Color::White();
}

Routine UpStatMenu::PopStat(size_t k) {
    if (k >= stats.size() || !stats[k]) co_return;
    stats[k]->color = highlight;
    co_await Helpers::BloatObject(&stats[k]->object(), 0.07f, 2.f);
}

// The lists are taken by value because the routine outlives its caller's statement; o and n refer
// to these copies across each wait.
Routine UpStatMenu::ShowUpgradesCo(std::vector<float> oldStats, std::vector<float> newStats, Picture heroFace) {
    // Index 10 is read below, so a shorter list ends the routine before anything is changed.
    if (oldStats.size() < statCount || newStats.size() < statCount) co_return;
    const std::vector<float>& o = oldStats;
    const std::vector<float>& n = newStats;
    ResetStatColors();
    if (heroImage) heroImage->sprite = SpriteOf(heroFace);
    // Mark k shows when the old star count exceeds k: with 2 stars, marks 0 and 1 show and mark 2
    // stays hidden.
    for (size_t k = 0; k < stars.size() && k < 3; ++k)
        if (stars[k]) stars[k]->object().SetShown(o[10] > static_cast<float>(k));
    if (n[9] > o[9]) co_await PopStat(9);
    if (n[10] > o[10]) {
        // Marks count from 0, so reaching 3 stars reveals mark 2.
        const int star = TruncToInt(n[10] - 1.f);
        if (star >= 0 && star < static_cast<int>(stars.size()) && stars[static_cast<size_t>(star)]) {
            SceneObject& mark = stars[static_cast<size_t>(star)]->object();
            mark.SetShown(true);
            StartRoutine(Helpers::BloatObject(&mark, 0.3f, 2.f));
        }
    }
    for (size_t k = 0; k <= 6; ++k) {
        if (n[k] == o[k]) continue;
        if (k < stats.size() && stats[k]) stats[k]->text += "+" + FloatText(n[k] - o[k]);
        co_await PopStat(k);
    }
    if (n[8] > o[8]) co_await PopStat(8);
}
