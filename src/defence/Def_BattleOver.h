#pragma once
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class DefenceMap;
class Image;
class Item;
class SceneObject;
class Text;

// The results of a defence match: on a win the gold, one to three stars by the castle's hearts left and the
// rewards of the stars earned for the first time (or a repeat reward on a fully starred level); on a loss the
// failure. Everything is credited as the screen opens, before its animations.
class Def_BattleOver : public Component {
public:
    // Defined where the referenced types are complete.
    Def_BattleOver();
    Def_BattleOver(const Def_BattleOver& other);
    ~Def_BattleOver() override;

    Ref<DefenceMap> defMap;
    Ref<Image> fader;
    Ref<SceneObject> itemParent;
    std::vector<Ref<Image>> items;
    Ref<Text> goldText;
    Ref<SceneObject> failParent;
    std::vector<Ref<SceneObject>> stars;  // three
    Ref<SceneObject> winSwords;
    Ref<SceneObject> loseSword;
    Ref<SceneObject> sparks;

    // Shows and settles the result of the match just ended.
    void OpenDefBattleOverScreen(bool didWin);
    // Main quests 36 and 37 move on when the fifth level of kingdom 0 or 1 is won.
    void QuestCheck(bool didWin);
    void TurnOnOffStars(bool won);
    void TurnOnOffStars(bool star1, bool star2, bool star3);
    // Chooses and credits the rewards of a win on a level that had prevStars before it.
    void SetItems(int prevStars);

private:
    Routine SetItemsCo(std::vector<std::shared_ptr<Item>> rewards);
    Routine StartWinSequence();
    Routine StartLoseSequence();
};
