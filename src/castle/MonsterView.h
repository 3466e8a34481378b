#pragma once
#include <array>
#include <memory>

#include "core/Actor.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"
#include "platform/Text.h"

class A_Defense;
class Ability;

// The monster information panel of the monster book and the defence mode.
class MonsterView : public Component {
public:
    // The monster shown.
    std::shared_ptr<Actor> monActor;
    bool isDefActor = false;
    Ref<Image> monImage, monDefImage, itemDrop;
    // Health, attack, physical defence, magic defence, agility, experience (a defence enemy: seconds per step, coins).
    std::array<Ref<Text>, 6> monStats;
    // The icons beside the attack and the experience lines.
    Ref<Image> attackIcon, otherIcon;
    std::array<Sprite, 2> attSprites;    // physical, magic
    std::array<Sprite, 2> otherSprites;  // experience, defence coin
    // The skill's description; its child picture shows the skill.
    Ref<Text> skillText;
    Ref<Image> skillImage;

    // Opens the panel for a monster; a defence enemy shows its figure, seconds per step, coins and defence skill.
    void ShowMonsterView(std::shared_ptr<Actor> monActor, bool isDefActor);

private:
    // A normal monster's first ability, or a defence enemy's skill; the line hides without either.
    void ShowSkill(const Ability* ability, const A_Defense* defSkill);
};
