#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

class Ability;
class Image;
class Text;

// One of the hero's two skill buttons: the skill's icon, name and magic cost, with its cooldown fill behind them.
class SkillButton : public Component {
public:
    Ref<Image> skillImage;
    Ref<Image> backImage;
    Ref<Text> skillName;
    Ref<Text> manaCost;  // "Magic 5"

    // Shows a skill, what it costs and how far its cooldown has come back.
    void SetSkillButton(const Ability& ability);
    // The fill's height: the cooldown counter over its length, held in [0, 1]; hidden at 0.
    void UpdateCoolDownImage(const Ability& abi);
};
