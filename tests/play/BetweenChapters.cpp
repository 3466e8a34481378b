#include "play/BetweenChapters.h"

#include <string>

#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "play/Battles.h"
#include "play/CastleVisits.h"
#include "play/ScriptedPlayer.h"

namespace {
constexpr const char* ship = "CastleWindow/ShipMenu/";
constexpr int voyages = 4;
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

// Taps the ship's crew button of the hero whose face picture starts with `face`.
void ChooseSailor(ScriptedPlayer& player, const std::string& face) {
    for (const SceneObject* hero : player.At(At("HeroSelectMenu/ChoiceObject/HeroButtonList")).Children()) {
        const SceneObject* picture = hero->FindChild("Face");
        if (hero->shownInScene() && picture && picture->GetComponent<Image>()->sprite.name.starts_with(face))
            return player.Tap(*hero);
    }
    player.Stop("the ship does not offer " + face + " as a sailor");
}

// Taps the farthest voyage that the castle's power opens.
void ChooseTheFarthestVoyage(ScriptedPlayer& player) {
    int farthest = voyages - 1;
    while (farthest > 0 && player.IsShown(At("Voyages/Voyage" + std::to_string(farthest) + "/Locked"))) --farthest;
    player.Tap(At("Voyages/Voyage" + std::to_string(farthest)));
    ReadDialogue(player);
}

// Sends the material's sailor alone on the farthest voyage and waits it out with the phone put away; how much of
// the material the reward view shows.
int SailFor(ScriptedPlayer& player, const Material& material) {
    player.Step(std::string("the ship's voyage for ") + material.name);
    CastleVisits::TapBuilding(player, "Ship");
    ChooseTheFarthestVoyage(player);
    const std::string hours = player.ReadText(At("HeroSelectMenu/ChoiceObject/SelectedTime/Text"));
    ChooseSailor(player, material.sailorFace);
    player.Tap(At("HeroSelectMenu/ChoiceObject/StartButton"));
    player.Wait(2.0);
    const size_t colon = hours.find(':');
    if (colon == std::string::npos) player.Stop("the voyage shows no time but " + hours);
    const int minutes = std::stoi(hours.substr(0, colon)) * 60 + std::stoi(hours.substr(colon + 1));
    player.SwitchAwayFor((minutes + 1) * 60.0);
    player.Step(std::string("the ship's return with ") + material.name);
    player.Wait(2.0);
    CastleVisits::TapBuilding(player, "Ship");
    player.WaitUntilShown(At("BackButton"), 20.0);
    const std::string amount = At(std::string("HeroSelectMenu/RewardObject/") + material.rewardRow + "/Text");
    const int brought = player.IsShown(amount) ? std::stoi(player.ReadText(amount)) : 0;
    player.Tap(At("BackButton"));
    player.Tap(At("BackButton"));
    ReadDialogue(player);
    return brought;
}

// Voyages until the ship has brought `needed` of the material.
void SailUntil(ScriptedPlayer& player, const Material& material, int needed) {
    for (int voyage = 1, brought = 0; brought < needed; ++voyage) {
        if (voyage > 5) player.Stop(std::string("five voyages did not bring the ") + material.name + " needed");
        brought += SailFor(player, material);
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
