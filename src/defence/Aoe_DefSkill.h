#pragma once
#include <memory>
#include <set>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class Ability;
class Actor;
class DefenceEnemy;
class DefenceMap;
class Player;
class SceneObject;

// A skill laid over an area: every hero (a team skill) or every enemy (any other) that touches it takes its
// effect once; it ends by itself.
class Aoe_DefSkill : public Component {
public:
    static constexpr float lifetime = 0.6f;

    // Defined where the map's type is complete.
    Aoe_DefSkill();
    Aoe_DefSkill(const Aoe_DefSkill& other);
    ~Aoe_DefSkill() override;

    std::shared_ptr<Actor> shootingActor;
    std::shared_ptr<Ability> currAbi;
    Ref<DefenceMap> dm;

    void InitDefSkill(std::shared_ptr<Ability> ability, std::shared_ptr<Actor> actor, DefenceMap* map);
    void OnContactEnter(SceneObject& other) override;
    // What a fixed amount does against a defence: ceil(x / (def + x) * x), 0 when the sum is 0.
    static int FixedAmountAgainst(int x, float def);

private:
    void TouchHero(Player& hero);
    void TouchEnemy(DefenceEnemy& enemy);
    // The caster's bar and effect icons after the skill changed it.
    void RefreshCaster();
    Routine EndCo();
    std::set<const SceneObject*> touched;
};
