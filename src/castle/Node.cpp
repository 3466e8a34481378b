/*
 * Shows a node's points and decides whether it is open, from its index and the nodes before it.
 * LoadNode copies the points out of the tree. IsOpen asks the tree itself while CanLevelUpNode
 * relies on the copies, so the nodes have to be loaded again after the tree changes.
 */
#include "castle/Node.h"

#include <string>

#include "core/SkillTree.h"
#include "platform/SceneObject.h"

namespace {
std::string Whole(float value) { return std::to_string(static_cast<int>(value)); }

// 3 of 3 points is full, 2 of 3 is not; an index outside the tree counts as not full.
bool Full(const SkillTree& tree, int node) {
    return node >= 0 && node < static_cast<int>(tree.nodePoints.size()) &&
           tree.nodePoints[static_cast<size_t>(node)].x >= tree.nodePoints[static_cast<size_t>(node)].y;
}
}  // namespace

void Node::LoadNode(const SkillTree& tree, const Sprite& picture, bool isAbilityNode) {
    TurnOnNode(false);
    points = nodeIndex < static_cast<int>(tree.nodePoints.size()) ? tree.nodePoints[static_cast<size_t>(nodeIndex)]
                                                                   : Vec3{};
    if (nodeText) nodeText->text = Whole(points.x) + "/" + Whole(points.y);
    if (nodeImage) {
        nodeImage->sprite = picture;
        nodeImage->preserveAspect = isAbilityNode;
    }
    if (IsOpen(tree)) TurnOnNode(true);
}

bool Node::IsOpen(const SkillTree& tree) const {
    if (nodeIndex == 0 || nodeIndex == 1) return true;
    // Asking the tree instead of previous->points lets the nodes be loaded in any order.
    for (const auto& previous : previousNodes)
        if (previous && Full(tree, previous->nodeIndex)) return true;
    return false;
}

void Node::TurnOnNode(bool on) {
    if (nodeImage) nodeImage->color = on ? Color::White() : Color::Black();
}

bool Node::CanLevelUpNode() const {
    if (points.x >= points.y) return false;
    if (nodeIndex == 0 || nodeIndex == 1) return true;
    for (const auto& previous : previousNodes)
        if (previous && previous->points.x >= previous->points.y) return true;
    return false;
}
