/*
 * Assembles a small fixed battle and reports its outcome once. Heroes are the save's own records,
 * levelled and healed in place, while the monsters are clones of the story records.
 */
#include "battle/PracticeBattle.h"

#include <memory>

#include "battle/BattleWindow.h"
#include "core/Actor.h"
#include "core/WindowManager.h"

namespace {
constexpr int heroes[] = {0, 1, 2};
constexpr size_t monsters[] = {0, 1, 2};  // story monsters
}  // namespace

void PracticeBattle::Start(BattleWindow& bw, SaveLoad& sl, Done done) {
    BattleWindow::ActorList party, enemies;
    for (int id : heroes) {
        if (id >= static_cast<int>(sl.heroActors.size())) continue;
        Actor& hero = *sl.heroActors[static_cast<size_t>(id)];
        // Only heroes below level 3 are raised; stronger ones keep their level and stats.
        if (hero.level < partyLevel) {
            hero.level = partyLevel;
            hero.SetHeroStats(false);
        }
        hero.ResetHealthMagic();
        party.push_back(sl.heroActors[static_cast<size_t>(id)]);
    }
    for (size_t k : monsters) {
        if (k < sl.storyMonsterList.size()) enemies.push_back(sl.storyMonsterList[k]->GetLeveledMonsterClone(false));
    }
    if (GenericWindow::manager) GenericWindow::manager->Open(WindowIndex(Windows::BattleWindow), false);
    // The callback needs its own id to unregister, but Add returns that id only after the lambda
    // is made. The shared cell lets it be filled in afterwards.
    auto handler = std::make_shared<int>(0);
    Ref<BattleWindow> window = &bw;
    *handler = bw.battleOverCallback.Add([window, handler, done](bool playerWin, bool /*didLevel*/, bool ran) {
        if (!window) return;
        window->Close();
        // Unregistering keeps later battles in this window from calling this `done` again.
        window->battleOverCallback.Remove(*handler);
        if (done) done(playerWin, ran);
    });
    bw.StartBattle(party, enemies, BattleBackGrounds::Grass, {BattleBackGrounds::Clouds, BattleBackGrounds::Trees},
                   true);
}
