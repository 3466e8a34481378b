#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

class Image;
class SettingsMenu;

// One profile picture of the chooser, locked until the progress its type and number name.
class AvatarButton : public Component {
public:
    Ref<Image> avatarImage;
    Ref<SettingsMenu> sm;
    int buttonNum = 0;  // its index among the settings menu's pictures
    int avatarType = 0;
    int numberToSet = 0;

    // Whether progress has unlocked the picture.
    bool CanSetAvatar() const;
    // Tints the picture white when unlocked, black when locked; returns whether it is unlocked.
    bool SetUpAvatarButton();
    // Chooses the picture, or shakes it when it is locked.
    void SelectAvatarPicture();
};
