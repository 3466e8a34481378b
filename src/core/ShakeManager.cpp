#include "core/ShakeManager.h"

#include "platform/Random.h"
#include "platform/Time.h"

void ShakeManager::Shake(UiRect* newTarget, float time, float newStrength) {
    // Put back whatever still shakes, so that it does not stay displaced and its jittered place never becomes
    // the rest of the next shake.
    Revert();
    if (!newTarget) return;
    originalPos = newTarget->anchoredPosition();
    duration = time;
    strength = newStrength;
    timeElapsed = 0.f;
    target = newTarget;
}

void ShakeManager::Revert() {
    if (UiRect* rect = target.get()) rect->SetAnchoredPosition(originalPos);
    target = nullptr;
}

void ShakeManager::OnFrame() {
    UiRect* rect = target.get();
    if (!rect) return;
    if (timeElapsed >= duration) {
        Revert();
        return;
    }
    // Cosmetic draws, so that a shake never shifts the draws of the game's rules.
    const float a = Random::Cosmetic().Range(-strength, strength);
    const float b = Random::Cosmetic().Range(-strength, strength);
    rect->SetAnchoredPosition(originalPos + Vec2{a, b});
    timeElapsed += Time::deltaTime();
}
