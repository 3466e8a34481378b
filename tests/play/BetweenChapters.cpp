#include "play/BetweenChapters.h"

#include <string>
#include <vector>

#include "platform/SceneObject.h"
#include "play/Battles.h"
#include "play/CastleVisits.h"
#include "play/ScriptedPlayer.h"

namespace {
constexpr const char* ship = "CastleWindow/ShipMenu/";
// A hero who sails alone brings every material of the voyage home as the one of its class: a melee hero ore, a
// ranged one timber. The reward view shows ore, timber and cloth in turn.
struct Material {
    const char* name;
    const char* sailorFace;
    const char* rewardRow;
};
constexpr Material ore{"ore", "hero0_face", "Material0"};        // the Knight
constexpr Material timber{"timber", "hero1_face", "Material1"};  // the Archeress

std::string At(const std::string& part) { return ship + part; }

// Sends the material's sailor alone on the farthest voyage; how much of the material the reward view shows.
int SailFor(ScriptedPlayer& player, const Material& material) {
    const std::string what = std::string("for ") + material.name;
    CastleVisits::OpenTheFarthestVoyage(player, what);
    player.Tap(CastleVisits::HeroWithFace(player, CastleVisits::shipsCrew, material.sailorFace));
    CastleVisits::SailAndComeBack(player, what);
    const std::string amount = At(std::string("HeroSelectMenu/RewardObject/") + material.rewardRow + "/Text");
    const int brought = player.IsShown(amount) ? std::stoi(player.ReadText(amount)) : 0;
    CastleVisits::LeaveTheShip(player);
    return brought;
}

// Voyages until the ship has brought `needed` of the material.
void SailUntil(ScriptedPlayer& player, const Material& material, int needed) {
    for (int voyage = 1, brought = 0; brought < needed; ++voyage) {
        if (voyage > 5) player.Stop(std::string("five voyages did not bring the ") + material.name + " needed");
        brought += SailFor(player, material);
    }
}

// Sends the three strongest heroes at home to sea, where every sailor keeps the voyage's whole experience,
// until the weakest of them shows `level`.
void SailTheStrongestToLevel(ScriptedPlayer& player, int level) {
    for (int voyage = 1;; ++voyage) {
        CastleVisits::OpenTheFarthestVoyage(player, "for experience");
        std::vector<const SceneObject*> crew = CastleVisits::Strongest(player, CastleVisits::shipsCrew);
        if (crew.size() > 3) crew.resize(3);
        if (crew.empty() || CastleVisits::LevelOf(player, *crew.back()) >= level)
            return CastleVisits::LeaveTheShip(player);
        if (voyage > 60) player.Stop("sixty voyages left the strongest heroes short of level " + std::to_string(level));
        for (const SceneObject* hero : crew) player.Tap(*hero);
        CastleVisits::SailAndComeBack(player, "for experience");
        CastleVisits::LeaveTheShip(player);
    }
}
}  // namespace

// The hammer, the axe and the silk fishing rod take twelve ore, the quests give five and the kobolds not always
// the rest; the axe needs two timber more than the road has given, the rod one.
void PrepareForChapterTwo(ScriptedPlayer& player) {
    SailUntil(player, ore, 7);
    SailUntil(player, timber, 3);
}

// The raft takes ten timber; the quests give none between the silk fishing rod and the raft.
void PrepareForChapterThree(ScriptedPlayer& player) { SailUntil(player, timber, 10); }

// The dungeon's check-point boss of the tenth floor (power 292) beats a party of three below level twelve.
void PrepareForTheDungeonBoss(ScriptedPlayer& player) { SailTheStrongestToLevel(player, 12); }
