#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

class Actor;
class Image;
class SceneObject;
class Text;

// One hero's button in the defence team picker: face, level, defence role and the marker of a picked hero.
class Def_HeroChoice : public Component {
public:
    // Defined where the referenced types are complete.
    Def_HeroChoice();
    ~Def_HeroChoice() override;

    int heroId = 0;
    int level = 0;  // the hero's level at the last refresh; the row is sorted by it
    Ref<Image> face;
    Ref<Text> levelText;
    Ref<Image> defTypeImage;
    Ref<SceneObject> chosen;  // the marker of a hero in the team

    // Shows the hero's face and level and keeps the level for sorting.
    void SetDefHeroButton(const Actor& hero);
    void SetChosen(bool on);
};
