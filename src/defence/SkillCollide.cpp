/*
 * Keeps a list of the bodies of the wanted side that touch the area, and moves their pictures
 * between two sorting layers. A contact's start adds a body, its end removes it, and Release
 * lowers and forgets them all at once. The list holds Refs, so bodies that are gone or destroyed
 * are skipped when it is walked.
 */
#include "defence/SkillCollide.h"

#include <algorithm>

#include "defence/DefenceEnemy.h"
#include "map/Player.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"

namespace {
void SetLayer(SceneObject& body, int layer) {
    if (SpriteRenderer* picture = SkillCollide::BodyPicture(body)) picture->sortingLayer = layer;
}
}  // namespace

SpriteRenderer* SkillCollide::BodyPicture(SceneObject& body) {
    if (DefenceEnemy* enemy = body.GetComponent<DefenceEnemy>()) return enemy->look.get();
    return body.GetComponent<Player>() ? body.GetComponent<SpriteRenderer>() : nullptr;
}

bool SkillCollide::Wanted(const SceneObject& body) const {
    return doesTargetPlayer ? body.tag == "Player" && body.GetComponent<Player>() : body.tag == "Enemy" && body.GetComponent<DefenceEnemy>();
}

void SkillCollide::OnContactEnter(SceneObject& other) {
    if (!Wanted(other)) return;
    SetLayer(other, topLayer);
    // One entry per body, however often it enters, so that a single exit takes the mark off
    // completely.
    if (std::none_of(marked.begin(), marked.end(), [&](const Ref<SceneObject>& m) { return m.get() == &other; }))
        marked.push_back(&other);
}

void SkillCollide::OnContactExit(SceneObject& other) {
    // The list decides here, not Wanted: a body marked before doesTargetPlayer changed is still
    // lowered.
    const auto it = std::find_if(marked.begin(), marked.end(), [&](const Ref<SceneObject>& m) { return m.get() == &other; });
    if (it == marked.end()) return;
    SetLayer(other, bottomLayer);
    marked.erase(it);
}

void SkillCollide::Release() {
    for (const Ref<SceneObject>& body : marked)
        if (SceneObject* b = body.get(); b && !b->IsDestroyed()) SetLayer(*b, bottomLayer);
    marked.clear();
}

std::vector<SceneObject*> SkillCollide::Marked() const {
    std::vector<SceneObject*> now;
    for (const Ref<SceneObject>& body : marked)
        if (SceneObject* b = body.get(); b && !b->IsDestroyed()) now.push_back(b);
    return now;
}
