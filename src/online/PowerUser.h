#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"

class Image;
class Text;

// One row of the power leaderboard: the player's picture, place, name and power.
class PowerUser : public Component {
public:
    Ref<Image> heroPortrait, heroFrame;
    Ref<Text> spotText, userNameText, powerText;

    void SetUserInfo(const Sprite& portrait, int spot, const std::string& name, int power);
};
