#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

class Actor;
class DefenceMap;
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
    // In a match: the hero to place and its price.
    Ref<DefenceMap> dm;
    Ref<Text> costText;

    // Shows the hero's face and level and keeps the level for sorting.
    void SetDefHeroButton(const Actor& hero);
    void SetChosen(bool on);
    // In a match: the button of a hero of the team.
    void InitHeroChoiceButton(DefenceMap* map, const Actor& hero);
    // Shown only while the hero is not placed, its price red when the coins fall short.
    void UpdateHeroButton();
    // Places the hero when the coins are there; shakes otherwise.
    void HeroChosen();
};
