/*
 * Looks up a stage series' story lines and answers the hero's touch on its spot. A touch first
 * refreshes a placed copy's counters from the authored spot, then offers the stages, the repeats
 * or a refusal, in that order.
 */
#include "map/MapMode.h"

#include "core/SaveLoad.h"
#include "map/CampModeMenu.h"
#include "map/Player.h"
#include "platform/SceneObject.h"
#include "text/Language.h"

namespace {
constexpr int lastQuestBeforeRepeats = 37;
}

const Dialogue* MapMode::GetDialogue(int index, int language) const {
    const std::vector<Dialogue>* lists[] = {&storyDialogues, &storyDialogues_Japan, &storyDialogues_Korean,
                                            &storyDialogues_German, &storyDialogues_Russian};
    // Languages 0 to 4 pick from the table; any other number, even a negative one, means French.
    const std::vector<Dialogue>& list = language >= 0 && language < 5 ? *lists[language] : storyDialogues_French;
    if (index < 0) return nullptr;
    const auto k = static_cast<size_t>(index);
    // The pointer leads into the list itself, so it is good only while that list is unchanged.
    if (k < list.size()) return &list[k];
    return k < storyDialogues.size() ? &storyDialogues[k] : nullptr;
}

const Dialogue* MapMode::GetDialogue(int index) const { return GetDialogue(index, Language::currLang); }

std::vector<int> MapMode::GetDecoTypes() const {
    std::vector<int> types;
    for (CustomMap::decoTypes type : decoTypes) types.push_back(static_cast<int>(type));
    return types;
}

void MapMode::OnContactEnter(SceneObject& other) {
    // Only the hero opens the spot; the hero steps back off it by itself.
    if (!other.GetComponent<Player>() || !cmm) return;
    // The authored spot may have moved on while this copy stood here (a new day's repeats, a load).
    if (original && original.get() != this) {
        // Must happen before HasCompleted(), which compares currentLevel; an old value could offer
        // stages that are already won.
        currentLevel = original->currentLevel;
        dailyRepeats = original->dailyRepeats;
        resets = original->resets;
    }
    if (!HasCompleted()) {
        cmm->LoadCampModeMenu(this);
    } else if (cmm->RepeatsOpen(*this)) {
        cmm->LoadCampModeAfterComplete(this);
    } else if (SaveLoad* sl = cmm->sl.get()) {
        sl->LocalMessage(CurrentText(sl->currentQuest > lastQuestBeforeRepeats ? Language::mapModeDefeatKingdom
                                                                               : Language::mapModeComeBack));
    }
}
