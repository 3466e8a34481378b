#pragma once
#include <array>
#include <memory>
#include <string>

#include "castle/Node.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/Vec.h"

class Actor;
class SaveLoad;
class TowerMenu;

// A hero's skill tree: points spent on nodes one at a time, each node opening the ones after it, and a free
// reset that gives every point back.
class SkillTreeMenu : public Component {
public:
    static constexpr int nodeCount = 25;
    // The nodes with a meaning of their own: abilities 0, 1, 2 known, and the legendary weapon stage.
    static constexpr int abilityNodes[3] = {4, 14, 19};
    static constexpr int legendNode = 24;

    Ref<SaveLoad> sl;
    Ref<TowerMenu> tm;
    // The node detail panel.
    Ref<SceneObject> confirmMenu;
    Ref<Text> currPointAmt, currConfirmPoints, abilityInfo;
    Ref<Image> currActorFace, skillImage;
    Ref<Text> skillTitle, statCurr, statNext, infoText;
    Ref<SceneObject> confirmButton;
    // [0..7] by stat code; [8] magic attack; [9] the legendary node.
    std::array<Sprite, 10> statSprites;
    std::array<Ref<Node>, nodeCount> nodes;
    std::shared_ptr<Actor> currActor;
    Ref<Node> currNode;
    // The shown part of the tree, 0 to 4.
    int currGroup = 0;
    // The move buttons: [0] up, [1] down, [2] left, [3] right.
    std::array<Ref<SceneObject>, 4> moveNodeButtons;
    Ref<SceneObject> moveNodeMenu, entireNodeGroup;
    Ref<SceneObject> levelUpConfirmAnim;

    // Opens the tree of a hero, at its first part; the first time early in the story, the guide explains it.
    void OpenTree(std::shared_ptr<Actor> hero);
    // Every node from the hero's tree.
    void LoadAllNodes();
    // The title of a stat code ("" for a code without one).
    static std::string StatType(int code);
    // A node's detail: what a point would give, and the confirm button when a point can be spent.
    void OnNodeClick(int nodeIndex);
    // Spends a point on the detail's node; nothing without a point, or when the node has no room or is closed.
    void OnConfirmStatIncrease();
    // Every point back, for free.
    void ResetSkillPoints();
    // The story's moments of a first point in node 4.
    void TreeQuestCheck();
    void OpenMoveNodeMenu();
    // Slides to the next part of the tree in a direction (0 up, 1 down, 2 left, 3 right) when there is one.
    void MoveNodeButtonPressed(int direction);
    // Closes the node detail panel.
    void CloseConfirmMenu();

    // The local position of a part of the tree on a large or a small screen.
    static Vec3 GroupPosition(int group, bool largeScreen);
    // The part a move leads to from a part, or -1 when the move is not offered there.
    static int GroupAfterMove(int group, int direction);

private:
    Sprite NodePicture(int node) const;
    std::string StatLine(const std::string& word, float value) const;
};
