/*
 * Fills one row of the leaderboard; a picture or text reference that is not set is skipped without
 * error.
 */
#include "online/PowerUser.h"

#include "platform/Image.h"
#include "platform/Text.h"

void PowerUser::SetUserInfo(const Sprite& portrait, int spot, const std::string& name, int power) {
    if (heroPortrait) heroPortrait->sprite = portrait;
    if (spotText) spotText->text = std::to_string(spot);
    if (userNameText) userNameText->text = name;
    if (powerText) powerText->text = std::to_string(power);
}
