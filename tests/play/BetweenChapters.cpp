#include "play/BetweenChapters.h"

#include <string>

#include "play/Battles.h"
#include "play/CastleVisits.h"
#include "play/ScriptedPlayer.h"

namespace {
constexpr const char* ship = "CastleWindow/ShipMenu/";
// The ship's shortest voyage, half an hour at sea.
constexpr int calmShallows = 0;
constexpr double voyageSeconds = 31 * 60;
// A ranged hero sailing alone brings every material of a voyage home as timber: the Archeress, and the reward
// view's row of timber (ore, timber and cloth in turn).
constexpr const char* timberSailor = "hero1_face";
constexpr const char* timberRow = "HeroSelectMenu/RewardObject/Material1/Text";

std::string At(const std::string& part) { return ship + part; }

// Sends the Archeress alone to the calm shallows and waits the voyage out with the phone put away; the timber
// that the reward view shows.
int SailForTimber(ScriptedPlayer& player) {
    player.Step("the ship's voyage for timber");
    CastleVisits::TapBuilding(player, "Ship");
    player.Tap(At("Voyages/Voyage" + std::to_string(calmShallows)));
    player.Tap(CastleVisits::HeroWithFace(player, At("HeroSelectMenu/ChoiceObject/HeroButtonList"), timberSailor));
    player.Tap(At("HeroSelectMenu/ChoiceObject/StartButton"));
    player.Wait(2.0);
    player.SwitchAwayFor(voyageSeconds);
    player.Step("the ship's return with timber");
    player.Wait(2.0);
    CastleVisits::TapBuilding(player, "Ship");
    player.WaitUntilShown(At("BackButton"), 10.0);
    const int brought = player.IsShown(At(timberRow)) ? std::stoi(player.ReadText(At(timberRow))) : 0;
    player.Tap(At("BackButton"));
    player.Tap(At("BackButton"));
    ReadDialogue(player);
    return brought;
}

// Voyages until the ship has brought `needed` timber.
void SailUntilTimber(ScriptedPlayer& player, int needed) {
    for (int voyage = 1, brought = 0; brought < needed; ++voyage) {
        if (voyage > 5) player.Stop("five voyages did not bring the timber the next chapter needs");
        brought += SailForTimber(player);
    }
}
}  // namespace

// The axe needs two timber more than the road has given, the silk fishing rod one.
void PrepareForChapterTwo(ScriptedPlayer& player) { SailUntilTimber(player, 3); }

// The raft takes ten timber; the quests give none between the silk fishing rod and the raft.
void PrepareForChapterThree(ScriptedPlayer& player) { SailUntilTimber(player, 10); }
