#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/Vec.h"

class SkillTree;
class SkillTreeMenu;

// One node button of the skill tree: its points, its picture, and the nodes that lead to it.
class Node : public Component {
public:
    Ref<SkillTreeMenu> stm;
    Ref<Text> nodeText;
    Ref<Image> nodeImage;
    // x points, y maximum, z stat code, as at the last load of the nodes.
    Vec3 points;
    int nodeIndex = 0;
    std::vector<Ref<Node>> previousNodes;

    // Takes the node's values and picture from the tree; black unless it is open.
    void LoadNode(const SkillTree& tree, const Sprite& picture, bool isAbilityNode);
    // White when open, black when closed.
    void TurnOnNode(bool on);
    // Room for a point, and open: node 0 or 1, or a node before it is full.
    bool CanLevelUpNode() const;
    // Node 0 or 1, or a node before it is full in the tree.
    bool IsOpen(const SkillTree& tree) const;
};
