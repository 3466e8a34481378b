#pragma once
#include <string>
#include <vector>

#include "core/GenericWindow.h"
#include "core/RecordAssets.h"
#include "platform/Ref.h"

class Image;
class Language;
class Text;

// The title screen: the logo in the chosen language, the language menu on the first start, the what-is-new
// notice; continue, new game and the account choices.
class StartWindow : public GenericWindow {
public:
    Ref<Image> zv2Logo;
    std::vector<Picture> logos;  // one logo per language, index = language
    Ref<SceneObject> langMenu;   // carries the Language component
    std::vector<Ref<Text>> updateTexts;  // the notice's title, list of news and thanks

    // Shows the title; with a stored language fills every label in it, without one shows the language menu.
    void Open() override;
    // Refills the what-is-new notice in the stored language.
    void SetUpdateInfoLang();
    // Shows the logo of a language.
    void ShowLogo(int lang);
};
