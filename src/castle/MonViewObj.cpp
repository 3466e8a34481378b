/*
 * Binds a picture to two actor records: the picture and the opened panel use one, and the met flag
 * is read from the other. SetUpMonObject has to come first; the colour changes only when
 * SetFaderIfUnlocked is called.
 */
#include "castle/MonViewObj.h"

#include "core/Helpers.h"
#include "core/ShakeManager.h"
#include "platform/SceneObject.h"
#include "platform/UiRect.h"

void MonViewObj::SetUpMonObject(std::shared_ptr<Actor> clone, std::shared_ptr<Actor> record) {
    monActor = std::move(clone);
    originalActor = std::move(record);
    if (monImage && monActor) monImage->sprite = SpriteOf(monActor->GetHeroImage());
}

// Without a record the monster counts as not met.
bool MonViewObj::IsUnlocked() const { return originalActor && originalActor->isUnlocked; }

void MonViewObj::SetFaderIfUnlocked() {
    if (monImage) monImage->color = IsUnlocked() ? Color::White() : Color::Black();
}

void MonViewObj::OnMonClicked() {
    Helpers* helper = Helpers::staticHelper.get();
    if (!helper) return;
    if (IsUnlocked()) return helper->ShowMonsterView(monActor, false);
    if (helper->shakeManager && monImage) helper->shakeManager->Shake(monImage->object().GetComponent<UiRect>(), 1.f, 1.f);
}
