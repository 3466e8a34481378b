// The defence tutorial's scripted team picker: it lends the Archeress and her first skill when the player has
// neither yet, and the pointer hint walks the player through picking heroes 0, 1 and 2 and starting the match.
#include <algorithm>
#include <string>
#include <vector>

#include "castle/Guide.h"
#include "core/Actor.h"
#include "core/DisplayWindow.h"
#include "core/SaveLoad.h"
#include "defence/CustomDefMap.h"
#include "defence/Def_HeroChoice.h"
#include "defence/DefenceMenu.h"
#include "defence/TutorialPointer.h"
#include "platform/SceneObject.h"
#include "platform/ScrollView.h"
#include "platform/UiRect.h"
#include "text/Language.h"

namespace {
constexpr int pickerStep = 2;
constexpr int lessonHeroes = 3;  // heroes 0, 1 and 2
constexpr int lentHero = 1, lentLevel = 15;
constexpr size_t lentNode = 4;
constexpr float rowScroll = 0.8f;

bool IsLessonHero(int heroId) { return heroId >= 0 && heroId < lessonHeroes; }
}  // namespace

Routine DefenceMenu::TutorialHeroPicker() {
    if (Tutorial() != pickerStep) co_return;
    // Each opening of the scripted picker counts its hint presses afresh.
    clickHelperTutNum = 0;
    if (sl->heroActors.size() > static_cast<size_t>(lentHero)) {
        Actor& archer = *sl->heroActors[lentHero];
        if (archer.level == 0) {
            archer.level = lentLevel;
            archer.SetHeroStats(false);
            ActivateHeroScroll();
            archressNotUnlocked = true;
        }
        if (archer.skillTree.nodePoints.size() > lentNode && archer.skillTree.nodePoints[lentNode].x == 0.f) {
            archer.skillTree.nodePoints[lentNode].x = 1.f;
            archSkillNotUnlocked = true;
        }
    }
    for (const Ref<Def_HeroChoice>& button : heroButtons) button->object().SetShown(false);
    for (int id = 0; id < lessonHeroes; ++id) {
        if (Def_HeroChoice* button = ButtonOf(id)) button->object().SetShown(true);
        GetSetTutHeroButtonLocation(id, id);
    }
    LayOutHeroRow();
    if (heroScrollRect) heroScrollRect->SetNormalizedPosition({rowScroll, heroScrollRect->normalizedPosition().y});
    clickChecker = false;

    std::vector<std::string> lines = Language::DefenceMenuTut(2);
    const std::vector<std::string> picking = Language::DefenceMenuTut(3);
    const auto pickingLine = [&picking](size_t i) { return i < picking.size() ? picking[i] : std::string(); };
    lines.push_back(pickingLine(0));
    GuideSays(*sl, lines);
    co_await Wait::Until([this] { return !sl->displayWindow || !sl->displayWindow->object().shownSelf(); });
    const auto pressed = [this] { return clickChecker; };
    for (int id = 0; id < lessonHeroes; ++id) {
        if (id > 0) GuideSays(*sl, {pickingLine(static_cast<size_t>(id))});
        clickChecker = false;
        if (const Def_HeroChoice* button = ButtonOf(id)) PointHintAt(button->object());
        co_await Wait::Until(pressed);
    }
    clickChecker = false;
    PointHintAt(*startDefButton);
    co_await Wait::Until(pressed);
    StartDefence();
}

void DefenceMenu::GetSetTutHeroButtonLocation(int heroId, int indexToSet) {
    for (SceneObject* child : heroButtonList->Children())
        if (const Def_HeroChoice* button = child->GetComponent<Def_HeroChoice>(); button && button->heroId == heroId)
            child->SetSiblingIndex(indexToSet);
}

void DefenceMenu::ClickHelperButton() {
    clickChecker = true;
    if (clickHelper) clickHelper->SetShown(false);
    if (clickHelperTutNum >= lessonHeroes) return;
    const int heroId = clickHelperTutNum++;
    // A hint press only ever adds its hero: one picked by hand stays, and nobody else is toggled away.
    if (CheckHeroInTeam(heroId)) {
        SetChosen(heroId, true);
        return;
    }
    if (static_cast<int>(currHeroes.size()) >= currMap->heroesAllowed) {
        // A full team makes room by its last hero the lesson does not need.
        const auto other = std::find_if(currHeroes.rbegin(), currHeroes.rend(), [](int id) { return !IsLessonHero(id); });
        if (other == currHeroes.rend()) return;
        RemoveHeroAvatar(static_cast<int>(std::distance(other, currHeroes.rend())) - 1);
    }
    HeroButtons(heroId);
}

void DefenceMenu::PointHintAt(const SceneObject& target) {
    if (!clickHelper) return;
    if (UiRect* rect = clickHelper->GetComponent<UiRect>()) rect->SetAnchoredPosition(PointerSpotOver(*rect, target));
    clickHelper->SetShown(true);
}
