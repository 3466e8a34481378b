/*
 * Runs the skill tree for one hero at a time. OpenTree stores the hero in currActor; a tap goes to
 * OnNodeClick, which remembers the node in currNode and fills the confirm window;
 * OnConfirmStatIncrease then spends a point on it, recomputes the hero's stats and refreshes the
 * nodes and the window. In each nodePoints entry x is the points spent, y the maximum and z the
 * stat code. The tree is divided into five groups, and the move menu slides the whole tree so that
 * another group comes into view.
 */
#include "castle/SkillTreeMenu.h"

#include <iterator>

#include "castle/Badges.h"
#include "castle/TowerMenu.h"
#include "core/Ability.h"
#include "core/Actor.h"
#include "core/Dialogue.h"
#include "core/Helpers.h"
#include "core/OptionalParts.h"
#include "core/PlayAnim.h"
#include "core/RecordMath.h"
#include "core/SaveLoad.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "text/Language.h"

namespace {
// The badge that counts spent skill points: it gains 1 per confirmed point and loses the spent
// total on a reset.
constexpr int skillBadge = 12;
constexpr int introQuest = 9;  // the guide explains the tree up to this quest
constexpr float slideTime = 0.7f;

// Cuts the fraction off, so 3.9 reads "3". Used for point counts, which are kept as floats.
std::string Whole(float value) { return std::to_string(static_cast<int>(value)); }

// The ability a node makes known (-1: none).
int AbilityOfNode(int node) {
    // The index found is also the ability's place in the hero's abilities list, as NodePicture and
    // OnNodeClick use it.
    for (int i = 0; i < 3; ++i)
        if (SkillTreeMenu::abilityNodes[i] == node) return i;
    return -1;
}

// One group of the tree: where the tree must stand to show it, on the large layout and on the
// other one, and which groups lie next to it.
struct Part {
    Vec3 large, small;
    int up, down, left, right;  // the part a move leads to, -1 when not offered
};
// The position in this table is the group number. Ways back are not always the opposite direction:
// down from group 1 leads to 4, but from 4 it is left that returns to 1.
constexpr Part parts[] = {
    {{185.f, -34.f, 0.f}, {0.f, 0.f, 0.f}, -1, 2, -1, -1},
    {{393.f, 167.f, 0.f}, {213.f, 200.f, 0.f}, -1, 4, -1, 2},
    {{184.f, 167.f, 0.f}, {0.f, 200.f, 0.f}, 0, -1, 1, 3},
    {{-25.f, 167.f, 0.f}, {-209.f, 200.f, 0.f}, -1, 4, 2, -1},
    {{184.f, 394.f, 0.f}, {0.f, 430.f, 0.f}, -1, -1, 1, 3},
};
}  // namespace

Vec3 SkillTreeMenu::GroupPosition(int group, bool largeScreen) {
    // An unknown group is shown as group 0, whereas GroupAfterMove answers -1 for it. Both limits
    // are written as 4, so a further part means changing them too.
    const Part& part = parts[group < 0 || group > 4 ? 0 : group];
    return largeScreen ? part.large : part.small;
}

int SkillTreeMenu::GroupAfterMove(int group, int direction) {
    if (group < 0 || group > 4) return -1;
    const Part& part = parts[group];
    // Directions are 0 up, 1 down, 2 left and 3 right; moveNodeButtons uses the same numbers as
    // indices. From group 2, direction 3 gives group 3, while direction 1 gives -1.
    switch (direction) {
        case 0: return part.up;
        case 1: return part.down;
        case 2: return part.left;
        case 3: return part.right;
        default: return -1;
    }
}

// A null hero changes nothing. Otherwise the menu shares ownership of the hero until currActor is
// replaced, so the hero outlives the caller's own pointer.
void SkillTreeMenu::OpenTree(std::shared_ptr<Actor> hero) {
    if (!hero) return;
    if (entireNodeGroup)
        entireNodeGroup->SetLocalPosition(Helpers::GetDeviceType() == 1 ? Vec3{183.f, -34.f, 0.f} : Vec3{});
    currGroup = 0;
    currActor = std::move(hero);
    if (currActorFace) currActorFace->sprite = SpriteOf(currActor->GetHeroFace());
    if (currPointAmt) currPointAmt->text = std::to_string(currActor->points);
    // Must precede LoadAllNodes: the nodes are read by index up to nodeCount - 1 without a check,
    // and a hero may come with a shorter list.
    currActor->skillTree.nodePoints.resize(nodeCount);
    LoadAllNodes();
    // Hides a confirm window that may still show a node of the hero opened before.
    Show(confirmMenu, false);
    object().SetShown(true);
    // The hint is given once and remembered in the store, so without a store it is skipped
    // altogether.
    if (!PreferenceStore::HasShared()) return;
    PreferenceStore& store = PreferenceStore::Shared();
    if (!store.HasKey("SkillTreeInfo") && sl->currentQuest <= introQuest) {
        sl->LocalMessage(Language::GetQuestLang(1));
        store.SetInt("SkillTreeInfo", 1);
    }
}

// Picks the picture by kind of node: ability nodes use the ability's own sprite, the legend node
// entry 9, and stat nodes the entry of their stat code. Needs currActor to be set and the node to
// lie within nodePoints.
Sprite SkillTreeMenu::NodePicture(int node) const {
    const int ability = AbilityOfNode(node);
    if (ability >= 0) {
        const auto& abilities = currActor->abilities;
        return ability < static_cast<int>(abilities.size()) && abilities[static_cast<size_t>(ability)]
                   ? SpriteOf(abilities[static_cast<size_t>(ability)]->GetMainSprite())
                   : Sprite{};
    }
    if (node == legendNode) return statSprites[9];
    const int code = static_cast<int>(currActor->skillTree.nodePoints[static_cast<size_t>(node)].z);
    // Code 2 is attack. A hero without physOrMag uses the magic attack range, and has entry 8 in
    // place of entry 2.
    if (code == 2 && !currActor->physOrMag) return statSprites[8];
    return code >= 0 && code < 8 ? statSprites[static_cast<size_t>(code)] : Sprite{};
}

void SkillTreeMenu::LoadAllNodes() {
    if (!currActor) return;
    for (int i = 0; i < nodeCount; ++i)
        if (Node* node = nodes[static_cast<size_t>(i)].get())
            node->LoadNode(currActor->skillTree, NodePicture(i), AbilityOfNode(i) >= 0);
}

std::string SkillTreeMenu::StatType(int code) {
    // The order is that of the stat codes, so code 5 gives agility and 8 an empty string. The
    // table holds pointers and the text is looked up on each call, so it follows a change of
    // language.
    static const LangTexts* const titles[] = {&Language::health, &Language::magic,  &Language::attack,
                                              &Language::phyDef, &Language::magDef, &Language::agility,
                                              &Language::luck,   &Language::accuracy};
    return code >= 0 && code < static_cast<int>(std::size(titles)) ? CurrentText(*titles[code]) : std::string{};
}

std::string SkillTreeMenu::StatLine(const std::string& word, float value) const {
    return word + " : " + GeneralText(value);
}

void SkillTreeMenu::OnNodeClick(int nodeIndex) {
    if (!currActor || nodeIndex < 0 || nodeIndex >= nodeCount || !nodes[static_cast<size_t>(nodeIndex)]) return;
    currNode = nodes[static_cast<size_t>(nodeIndex)];
    // Strictly greater on purpose of the refresh: after the last point a node stands at, say, 5 of
    // 5, and OnNodeClick must still run through to redraw the window.
    if (currNode->points.x > currNode->points.y) {
        sl->OutputMessage(CurrentText(Language::nodeLeveledCompletely), Color::White());
        return;
    }
    const Actor& hero = *currActor;
    const Vec3 node = hero.skillTree.nodePoints[static_cast<size_t>(nodeIndex)];
    const int ability = AbilityOfNode(nodeIndex);
    const bool special = ability >= 0 || nodeIndex == legendNode;
    if (skillImage) skillImage->sprite = NodePicture(nodeIndex);
    // Ability and legend nodes show a description and have no current or next value. One window
    // serves both kinds, so each branch clears the texts that the other fills.
    if (special) {
        const Ability* known = ability >= 0 && ability < static_cast<int>(hero.abilities.size())
                                   ? hero.abilities[static_cast<size_t>(ability)].get()
                                   : nullptr;
        if (skillTitle) skillTitle->text = known ? known->GetAbilityName() : CurrentText(Language::legendary);
        if (abilityInfo) {
            abilityInfo->text = known ? known->GetAbiInfo()
                                      : hero.GetActorName() + CurrentText(Language::nowWieldLegend);
            abilityInfo->object().SetShown(true);
        }
        if (statCurr) statCurr->text.clear();
        if (statNext) statNext->text.clear();
        if (infoText) infoText->text = CurrentText(Language::levelToUnlock);
    } else {
        const int code = static_cast<int>(node.z);
        if (abilityInfo) abilityInfo->text.clear();
        if (skillTitle) skillTitle->text = StatType(code);
        float now = 0.f, after = 0.f;
        // "now" is the present value and "after" a preview for display. The real stats change only
        // when SetHeroStats runs after a point is spent.
        switch (code) {
            case 0:
            case 1: {
                // Health and magic run the hero's own formula twice, with the present point total
                // and with one more.
                const float total = static_cast<float>(hero.GetTotalStatPoints(code));
                now = hero.LevelingAlgo(code, total);
                after = hero.LevelingAlgo(code, total + 1.f);
                break;
            }
            case 2:
                now = hero.LevelingAlgo(2, static_cast<float>(hero.GetTotalStatPoints(2)));
                // The upper end of the range plus 1, cut to a whole number: 12.6 becomes 13.6 and
                // reads 13. Defence below keeps its fraction.
                after = static_cast<float>(static_cast<int>((hero.physOrMag ? hero.attackRange : hero.magAttackRange).y + 1.f));
                break;
            case 3:
                now = hero.LevelingAlgo(3, static_cast<float>(hero.GetTotalStatPoints(3)));
                after = hero.phyDefence.y + 1.f;
                break;
            case 4:
                now = hero.LevelingAlgo(4, static_cast<float>(hero.GetTotalStatPoints(4)));
                after = hero.magDefence.y + 1.f;
                break;
            case 5:
                now = hero.agility.y;
                after = hero.agility.y + 0.1f;
                break;
            case 6:
                now = hero.luck;
                // Cut first, then raised: a luck of 3.7 gives 4. Accuracy works the same way with
                // 10, so 82.5 gives 92.
                after = static_cast<float>(static_cast<int>(hero.luck)) + 1.f;
                break;
            case 7:
                now = hero.accuracy.y;
                after = static_cast<float>(static_cast<int>(hero.accuracy.y)) + 10.f;
                break;
            default:
                break;
        }
        if (statCurr) statCurr->text = StatLine(CurrentText(Language::current), now);
        if (statNext)
            statNext->text = node.x >= node.y ? CurrentText(Language::max) : StatLine(CurrentText(Language::next), after);
        if (infoText) infoText->text = CurrentText(Language::basedOnLevel);
    }
    if (currConfirmPoints) currConfirmPoints->text = Whole(currNode->points.x) + "/" + Whole(currNode->points.y);
    if (skillImage) skillImage->preserveAspect = true;
    Show(confirmMenu, true);
    // The window opens even when no point can be spent, so the node can still be read; just the
    // button is withheld.
    Show(confirmButton, currNode->CanLevelUpNode() && hero.points >= 1);
}

// Called before the point is booked, so the counts read here are those from before the tap. The
// caller has already tested currActor and currNode.
void SkillTreeMenu::TreeQuestCheck() {
    const Actor& hero = *currActor;
    if (currNode->nodeIndex != abilityNodes[0]) return;
    if (hero.id == 0 && hero.skillTree.nodePoints[4].x == 0.f) sl->LocalMessage(Language::GetQuestLang(2));
    if (hero.id == 6) {
        sl->StoryMessage(Dialogue(hero.GetHeroFace(), hero.GetActorName(), CurrentText(Language::myFirstAbility)));
        sl->AddToCurrentQuestGoal(1);
    }
}

void SkillTreeMenu::OnConfirmStatIncrease() {
    // The button shows only when a point fits, but a second tap on a node just filled must not pass its maximum.
    if (!currActor || !currNode || currActor->points < 1 || !currNode->CanLevelUpNode()) return;
    Actor& hero = *currActor;
    TreeQuestCheck();
    hero.points -= 1;
    hero.skillTree.nodePoints[static_cast<size_t>(currNode->nodeIndex)].x += 1.f;
    sl->BadgeAddToGoal(skillBadge, 1);
    if (levelUpConfirmAnim) {
        levelUpConfirmAnim->SetShown(true);
        if (PlayAnim* anim = levelUpConfirmAnim->GetComponent<PlayAnim>()) anim->Initialize();
    }
    // After the last point the tower's hero button loses its mark too. The hero's id is the index
    // into tm->heroButtons, and the tower menu may be absent.
    if (hero.points < 1) {
        Show(confirmButton, false);
        if (tm) {
            if (hero.id < static_cast<int>(tm->heroButtons.size()))
                if (TowerHeroChoice* button = tm->heroButtons[static_cast<size_t>(hero.id)].get()) {
                    button->isSkillReady = false;
                    if (button->upImage) button->upImage->object().SetShown(false);
                }
            Show(tm->upImages[0], false);
        }
    }
    // The order matters: the stats are recomputed and the nodes given the new counts before
    // OnNodeClick reads both to refill the window.
    hero.SetHeroStats(false);
    LoadAllNodes();
    OnNodeClick(currNode->nodeIndex);
    if (currPointAmt) currPointAmt->text = std::to_string(hero.points);
}

// Takes back the spent points and sets the free ones from the level instead of adding them up: at
// level 12, with 8 spent and 3 free, the hero has 11 again. Maximum and stat code of the nodes
// stay as they are.
void SkillTreeMenu::ResetSkillPoints() {
    if (!currActor) return;
    Actor& hero = *currActor;
    int spent = 0;
    for (Vec3& node : hero.skillTree.nodePoints) {
        spent += static_cast<int>(node.x);
        node.x = 0.f;
    }
    hero.points = hero.level - 1;
    // Lowers the badge by what was spent, so that spending the same points again does not count
    // twice.
    if (Badges* badge = sl->GetBadge(skillBadge)) badge->badgeCurrAmount -= spent;
    hero.SetHeroStats(false);
    if (currPointAmt) currPointAmt->text = std::to_string(hero.points);
    LoadAllNodes();
}

void SkillTreeMenu::OpenMoveNodeMenu() {
    Show(moveNodeMenu, true);
    // Offers just the directions that lead somewhere; from group 0 that is down alone.
    for (int direction = 0; direction < 4; ++direction)
        Show(moveNodeButtons[static_cast<size_t>(direction)], GroupAfterMove(currGroup, direction) >= 0);
}

void SkillTreeMenu::MoveNodeButtonPressed(int direction) {
    Show(moveNodeMenu, false);
    const int next = GroupAfterMove(currGroup, direction);
    if (next < 0 || !entireNodeGroup) return;
    // Set before the slide has finished, so a move menu opened meanwhile already offers the
    // neighbours of the new group.
    currGroup = next;
    StartRoutine(Helpers::MoveObjectLocalCo(entireNodeGroup, GroupPosition(next, Helpers::GetDeviceType() == 1), slideTime));
}

// Hides the window but leaves currNode as it was.
void SkillTreeMenu::CloseConfirmMenu() { Show(confirmMenu, false); }
