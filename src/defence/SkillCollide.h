#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

class SceneObject;
class SpriteRenderer;

// Marks what an aimed skill would meet: while its area touches a hero (a team skill) or an enemy (any other),
// that body's picture is drawn on the top layer, over the aim and the fader; it goes back down when the contact
// ends or the aim is put away.
class SkillCollide : public Component {
public:
    static constexpr int bottomLayer = 0, topLayer = 1;

    bool doesTargetPlayer = false;

    void OnContactEnter(SceneObject& other) override;
    void OnContactExit(SceneObject& other) override;
    // Every body marked so far back on the bottom layer (a hidden area hears no contact end).
    void Release();
    // What is marked now (bodies that went away are left out).
    std::vector<SceneObject*> Marked() const;

    // The picture of a hero figure or an enemy, none for any other body.
    static SpriteRenderer* BodyPicture(SceneObject& body);

private:
    bool Wanted(const SceneObject& body) const;
    std::vector<Ref<SceneObject>> marked;
};
