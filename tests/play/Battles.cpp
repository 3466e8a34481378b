#include "play/Battles.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "play/ScriptedPlayer.h"

namespace {
constexpr const char* dialogue = "DisplayWindow/TapArea";
constexpr const char* dialogueBox = "DisplayWindow/Panel";  // what the player taps: the box of the lines
constexpr const char* attack = "BattleWindow/ActionsGroup/MainCommands/AttackButton";
constexpr const char* skills = "BattleWindow/ActionsGroup/MainCommands/LeftButton";
constexpr const char* skillList = "BattleWindow/ActionsGroup/Skills/SkillButton";
constexpr const char* queueStrip = "BattleWindow/BattleQueue";  // a tap there goes back to the commands
constexpr const char* resultNext = "BattleWindow/BattleOverMenu/ContinueButton";
constexpr const char* revive = "BattleWindow/ReviveScreen/ReviveButton";
constexpr const char* decline = "BattleWindow/ReviveScreen/DeclineButton";
constexpr int slots = 3, skillSlots = 2;
// Below this share of its health bar a hero is worth a heal.
constexpr float low = 0.4f;

// What a hero's skill does, as the mage tower's description of it tells the player.
enum class Use {
    Strike,   // one monster, harder than an attack or with an attack
    Sweep,    // every monster
    Heal,     // one hero's health
    HealAll,  // every hero's health
};
struct KnownSkill {
    std::string_view name;
    Use use;
};
// The skills worth a turn; the others (guards, wards, speed and magic for the party, raising the fallen) are
// left to a player who plans further ahead.
constexpr KnownSkill knownSkills[] = {
    {"Shield Bash", Use::Strike},   {"Piercing Arrow", Use::Strike}, {"Arrow Rain", Use::Sweep},
    {"Juggled Flames", Use::Sweep}, {"Soul Drain", Use::Strike},     {"Fairy Light", Use::Heal},
    {"Moonbeam", Use::Strike},      {"Backstab", Use::Strike},       {"Heal", Use::Heal},
    {"Palm Strike", Use::Strike},   {"Acid Flask", Use::Strike},     {"Elixir Mist", Use::HealAll},
    {"Volatile Mix", Use::Sweep},   {"Thorn Lash", Use::Sweep},      {"Bear Form", Use::Strike},
    {"No Quarter", Use::Strike},    {"Arcane Bolt", Use::Strike},    {"Harpoon Shot", Use::Strike},
    {"Whale Call", Use::Sweep},
};

std::string Slot(const char* side, int k) { return std::string("BattleWindow/") + side + std::to_string(k); }

// How full the health bar under a fighter's slot shows; 0 for a slot that shows no one.
float HealthShown(ScriptedPlayer& player, const std::string& slot, const char* bar) {
    if (!player.IsShown(slot)) return 0.f;
    return player.At(slot + bar + "/Fill").localScale().x;
}
float HeroHealth(ScriptedPlayer& player, int k) { return HealthShown(player, Slot("HeroSlot", k), "/Bars/HealthBar"); }
float MonsterHealth(ScriptedPlayer& player, int k) { return HealthShown(player, Slot("MonsterSlot", k), "/HealthBar"); }

// The standing hero whose health bar shows the least, when it shows less than `low`.
std::optional<int> HeroInNeed(ScriptedPlayer& player) {
    std::optional<int> weakest;
    for (int k = 0; k < slots; ++k) {
        const float health = HeroHealth(player, k);
        if (health > 0.f && health < low && (!weakest || health < HeroHealth(player, *weakest))) weakest = k;
    }
    return weakest;
}

int MonstersStanding(ScriptedPlayer& player) {
    int standing = 0;
    for (int k = 0; k < slots; ++k) standing += MonsterHealth(player, k) > 0.f;
    return standing;
}

// Taps the first shown target of a side's slots; false when none is shown.
bool TapTargetOf(ScriptedPlayer& player, const char* side) {
    for (int k = 0; k < slots; ++k) {
        const std::string target = Slot(side, k) + "/Target";
        if (!player.IsShown(target)) continue;
        player.Tap(target);
        return true;
    }
    return false;
}

// Taps the first monster that can be aimed at; false when none can.
bool TapTarget(ScriptedPlayer& player) { return TapTargetOf(player, "MonsterSlot"); }

// A skill button of the list shown that can be used now: its icon bright (the hero has the magic its cost
// shows) and its cooldown fill come all the way back; what it does, where the player knows the skill.
std::optional<Use> Usable(ScriptedPlayer& player, const std::string& button) {
    if (!player.CanTap(button)) return std::nullopt;
    const Image* icon = player.At(button + "/Icon").GetComponent<Image>();
    if (!icon || icon->color.a < 1.f || player.At(button + "/CoolDown").localScale().y < 1.f) return std::nullopt;
    const std::string name = player.ReadText(button + "/Name");
    const auto known = std::ranges::find(knownSkills, name, &KnownSkill::name);
    if (known == std::end(knownSkills)) return std::nullopt;
    return known->use;
}

// Whether a skill of this use pays now, and how much: a heal where a hero is low first, a sweep where several
// monsters stand next, a strike otherwise.
int Worth(ScriptedPlayer& player, Use use) {
    switch (use) {
        case Use::Heal:
        case Use::HealAll: return HeroInNeed(player) ? 3 : 0;
        case Use::Sweep: return MonstersStanding(player) >= 2 ? 2 : 1;
        case Use::Strike: return 1;
    }
    return 0;
}

// Opens the hero's skills and uses the one that pays most on its target: the weakest hero for a heal, the first
// monster standing otherwise. False, with the commands shown again, when none pays.
bool UseASkill(ScriptedPlayer& player) {
    if (!player.CanTap(skills)) return false;
    player.Tap(skills);
    std::string chosen;
    Use use = Use::Strike;
    int best = 0;
    for (int k = 0; k < skillSlots; ++k) {
        const std::string button = skillList + std::to_string(k);
        const std::optional<Use> usable = Usable(player, button);
        if (!usable || Worth(player, *usable) <= best) continue;
        chosen = button;
        use = *usable;
        best = Worth(player, *usable);
    }
    if (chosen.empty()) {
        player.Tap(queueStrip);
        return false;
    }
    const std::optional<int> inNeed = HeroInNeed(player);
    player.Tap(chosen);
    if ((use == Use::Heal || use == Use::HealAll) && inNeed) player.Tap(Slot("HeroSlot", *inNeed) + "/Target");
    else if (!TapTarget(player)) TapTargetOf(player, "HeroSlot");
    return true;
}

// The party fell: a gem brings it back; without one the revive screen stays, and the battle is left lost.
void Revive(ScriptedPlayer& player) {
    player.Tap(revive);
    player.Wait(1.0);
    if (player.IsShown(decline)) player.Tap(decline);
}
}  // namespace

void ReadDialogue(ScriptedPlayer& player) {
    // A tap shows the whole of a line still typing out, the next tap the next line; the last one fades away.
    for (int tap = 0; player.IsShown(dialogue); ++tap) {
        if (tap > 400) player.Stop("the dialogue does not end");
        player.Tap(dialogueBox);
    }
}

bool FightBattle(ScriptedPlayer& player) {
    constexpr double longest = 600.0;  // game seconds
    bool won = false;
    for (double waited = 0.0; player.IsShown("BattleWindow"); waited += 0.25) {
        if (waited > longest) player.Stop("the battle does not end");
        if (player.IsShown(dialogue)) ReadDialogue(player);
        else if (player.IsShown(resultNext)) {
            won = true;
            player.Wait(0.5);  // the gains begin to count up; Continue adds the rest at once
            player.Tap(resultNext);
        }
        else if (player.CanTap(revive)) Revive(player);
        else if (player.IsShown(attack)) {
            if (!UseASkill(player)) player.Tap(attack);
        }
        else if (!TapTarget(player)) player.Wait(0.25);
    }
    return won;
}

void WinTheBattle(ScriptedPlayer& player) {
    player.WaitUntil([&] { return player.IsShown("BattleWindow"); }, 15.0, "the battle");
    if (!FightBattle(player)) throw PartyFell();
    player.Wait(1.0);
    ReadDialogue(player);
}
