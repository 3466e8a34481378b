/*
 * Decides from the saved progress whether a profile picture may be picked, then tints or selects
 * it accordingly. CanSetAvatar holds the whole rule: avatarType picks a group of conditions and
 * numberToSet the condition within it. The tint and the click each ask it afresh, so progress made
 * after tinting still counts on the click. sm and its sl must be wired before the first call.
 */
#include "core/AvatarButton.h"

#include "core/Helpers.h"
#include "core/SaveLoad.h"
#include "core/SettingsMenu.h"
#include "core/ShakeManager.h"
#include "castle/Badges.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/UiRect.h"

namespace {
// A query that has not been set answers false, which leaves the picture locked.
bool Ask(const std::function<bool(int, int)>& query, int a, int b) { return query && query(a, b); }
}  // namespace

bool AvatarButton::CanSetAvatar() const {
    const SaveLoad& sl = *sm->sl;
    const SettingsSeams& seams = sm->seams;
    switch (avatarType) {
        case 0: {
            // Both bounds are tested before heroActors is indexed, and a hero at level 0 counts as
            // locked.
            const auto hero = static_cast<size_t>(numberToSet);
            return numberToSet >= 0 && hero < sl.heroActors.size() && sl.heroActors[hero]->level > 0;
        }
        case 1:
            switch (numberToSet) {
                case 0: return Ask(seams.mapMonsterDone, 14, 2);
                case 1: {
                    const Badges* badge = sl.GetBadge(9);
                    return badge && badge->badgeCurrAmount > 9;
                }
                case 2: return Ask(seams.mapMonsterDone, 22, 1);
                default: return false;
            }
        // Types other than 0 and 1 all land here. The quest limits are exclusive: case 4 opens at
        // currentQuest 46, case 5 at 53.
        default:
            switch (numberToSet) {
                case 0: return true;
                case 1: return Ask(seams.mapMonsterDone, 0, 0);
                case 2: return Ask(seams.mapMonsterDone, 14, 2);
                case 3: return seams.townLiberated && seams.townLiberated(0);
                case 4: return sl.currentQuest > 45;
                case 5: return sl.currentQuest > 52;
                default: return false;
            }
    }
}

bool AvatarButton::SetUpAvatarButton() {
    const bool unlocked = CanSetAvatar();
    avatarImage->color = unlocked ? Color::White() : Color::Black();
    return unlocked;
}

void AvatarButton::SelectAvatarPicture() {
    if (CanSetAvatar()) {
        sm->SetAvatarPicture(buttonNum);
        return;
    }
    if (Helpers::staticHelper && Helpers::staticHelper->shakeManager)
        Helpers::staticHelper->shakeManager->Shake(avatarImage->object().GetComponent<UiRect>(), 1.f, 2.f);
}
