/*
 * Settles a finished match and then plays its result. OpenDefBattleOverScreen moves the quests on,
 * grades the castle's health, raises the level's stars and hands the earlier star count to
 * SetItems. That count and the raised one together decide the rewards, so the order of these steps
 * matters. The routines started along the way animate the outcome and change no progress.
 */
#include "defence/Def_BattleOver.h"

#include <algorithm>
#include <string>

#include "castle/Buildings.h"
#include "core/Helpers.h"
#include "core/Item.h"
#include "core/Quest.h"
#include "core/SaveLoad.h"
#include "defence/DefenceMap.h"
#include "platform/Image.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "platform/UiRect.h"

namespace {
constexpr int castleWallsBuilding = 7;
constexpr int defenceStarsBadge = 18;

// Moves the goal from 0 to 1 only, so a quest already under way keeps its progress; a missing
// quest is skipped.
void SetQuestStarted(SaveLoad& sl, size_t quest) {
    if (quest < sl.mainQuests.size() && sl.mainQuests[quest] && sl.mainQuests[quest]->goal.x == 0.f)
        sl.mainQuests[quest]->goal.x = 1.f;
}

// Castle walls at level 2 give 5 hearts; missing walls count as level 0 and give 3.
int FullCastleHealth(const SaveLoad& sl) {
    const size_t walls = castleWallsBuilding;
    return (sl.buildings.size() > walls && sl.buildings[walls] ? sl.buildings[walls]->buildingLevel : 0) + 3;
}
}  // namespace

Def_BattleOver::Def_BattleOver() = default;
Def_BattleOver::Def_BattleOver(const Def_BattleOver& other) = default;
Def_BattleOver::~Def_BattleOver() = default;

void Def_BattleOver::OpenDefBattleOverScreen(bool didWin) {
    DefenceMap& map = *defMap;
    SaveLoad& sl = *map.sl;
    if (didWin) QuestCheck(didWin);
    object().SetShown(true);
    if (sparks) sparks->SetShown(false);
    TurnOnOffStars(didWin);
    itemParent->SetShown(didWin);
    failParent->SetShown(!didWin);
    if (didWin) {
        Def_Levels& level = *map.currLevel;
        // Taken before the stars are raised, since the badge and the rewards depend on the
        // difference.
        const int prev = level.stars;
        const int k = map.currKingdom, l = map.kingdomLevel;
        // Kingdom 2, level 3 draws from Range(15, 18).
        const int gold = Random::Shared().Range(5 * k + 5, 5 * k + 5 + l);
        sl.AddGold(gold);
        goldText->text = std::to_string(gold);
        const int full = FullCastleHealth(sl);
        // With 5 full hearts, 5 left earn three stars, 2 to 4 earn two, and 1 earns one.
        const int grade = map.currHealth >= full ? 3 : map.currHealth <= 1 ? 1 : 2;
        TurnOnOffStars(true, grade >= 2, grade >= 3);
        if (grade > prev) level.stars = grade;
        // Adds just the gain: going from 1 star to 3 adds 2, and a replay with a lower grade adds
        // 0.
        sl.BadgeAddToGoal(defenceStarsBadge, std::clamp(level.stars - prev, 0, 3));
        fader->color = {0.f, 0.f, 0.f, 0.6f};
        SetItems(prev);
        StartRoutine(StartWinSequence());
    } else {
        goldText->text = "0";
        fader->color = {0.5f, 0.f, 0.f, 0.6f};
        StartRoutine(StartLoseSequence());
    }
    winSwords->SetShown(didWin);
    loseSword->SetShown(!didWin);
}

void Def_BattleOver::QuestCheck(bool didWin) {
    if (!didWin) return;
    const DefenceMap& map = *defMap;
    if (map.kingdomLevel != 4) return;
    if (map.currKingdom == 0) SetQuestStarted(*map.sl, 36);
    if (map.currKingdom == 1) SetQuestStarted(*map.sl, 37);
}

void Def_BattleOver::TurnOnOffStars(bool won) { TurnOnOffStars(won, won, won); }

void Def_BattleOver::TurnOnOffStars(bool star1, bool star2, bool star3) {
    const bool on[] = {star1, star2, star3};
    for (size_t s = 0; s < stars.size() && s < 3; ++s)
        if (stars[s]) stars[s]->SetShown(on[s]);
}

void Def_BattleOver::SetItems(int prevStars) {
    for (const Ref<Image>& slot : items)
        if (slot) slot->object().SetShown(false);
    const Def_Levels& level = *defMap->currLevel;
    std::vector<std::shared_ptr<Item>> rewards;
    // A level that already had three stars makes three separate draws: 8 in 10 for the main raid
    // item, then 6 in 10 and 3 in 10 for one of the others. The last two may pick the same item.
    if (prevStars == 3) {
        Random& random = Random::Shared();
        if (random.Range(0, 10) <= 7) rewards.push_back(level.defItems.at(static_cast<size_t>(level.raidItemNum)));
        const std::vector<std::shared_ptr<Item>> others = level.GetNonMainRaidItemItems();
        for (int chance : {5, 2})
            if (random.Range(0, 10) <= chance && !others.empty())
                rewards.push_back(others[static_cast<size_t>(random.Range(0, static_cast<int>(others.size())))]);
    } else {
        // Going from 1 star to 3 gives entries 1 and 2; a win that raises nothing gives nothing.
        for (int s = prevStars; s < static_cast<int>(items.size()); ++s)
            if (s < level.stars && s < static_cast<int>(level.defItems.size()))
                rewards.push_back(level.defItems[static_cast<size_t>(s)]);
    }
    if (!rewards.empty()) defMap->sl->AddItem(rewards);
    // The routine takes its own copy of the list, which must outlive this call.
    StartRoutine(SetItemsCo(rewards));
}

// Reveals the rewards half a second apart. Those beyond the number of slots are credited but not
// pictured.
Routine Def_BattleOver::SetItemsCo(std::vector<std::shared_ptr<Item>> rewards) {
    for (size_t i = 0; i < rewards.size() && i < items.size(); ++i) {
        Image& slot = *items[i];
        slot.sprite = SpriteOf(rewards[i]->itemImage);
        // Transparent before it is shown, so the picture does not flash up ahead of its fade.
        slot.color = Color::White().WithAlpha(0.f);
        slot.object().SetShown(true);
        StartRoutine(Helpers::FadeInObject(Ref<UiGraphic>(&slot), 0.03f));
        co_await Wait::Seconds(0.5f);
    }
}

Routine Def_BattleOver::StartWinSequence() { co_await Wait::Seconds(0.5f); }

Routine Def_BattleOver::StartLoseSequence() {
    // The emblem is laid out in the interface: its place is its anchored position.
    UiRect* rect = loseSword->GetComponent<UiRect>();
    rect->SetAnchoredPosition({0.f, 165.f});
    // The fall speeds up by 0.5 per physics step: 165, 162, 158.5, 154.5 and so on. It ends at the
    // first height not above 0, which is -3 after 21 steps.
    float speed = -3.f;
    while (loseSword && rect->anchoredPosition().y > 0.f) {
        rect->SetAnchoredPosition({0.f, rect->anchoredPosition().y + speed});
        speed -= 0.5f;
        co_await Wait::PhysicsStep();
    }
}
