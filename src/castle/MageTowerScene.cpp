/*
 * Builds the mage tower's page with the hero choice, the hero view, the altar, the skill tree and
 * the monster book, and fills the separate monster view. LayOutMageTower calls a helper for each;
 * the helpers store their objects in TowerMenu, SkillTreeMenu or MonsterView and bind the buttons
 * to methods, which take over once the player taps. What depends on the chosen hero, ability or
 * monster is created empty here. Order counts in two ways: later objects lie over earlier ones,
 * and the monster book hangs its button on the hero choice, which must exist by then.
 */
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "castle/CastleLayout.h"
#include "castle/CastleMenusScene.h"
#include "castle/MenuPanel.h"
#include "castle/MonViewObj.h"
#include "castle/MonsterView.h"
#include "castle/SkillTreeMenu.h"
#include "castle/TowerMenu.h"
#include "core/Helpers.h"
#include "core/Palette.h"
#include "core/PlayAnim.h"
#include "core/SaveLoad.h"
#include "core/SceneLayout.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/ScrollView.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/UiRect.h"
#include "text/Language.h"

using namespace castle_layout;

namespace {
constexpr Color frameColor = Color::FromBytes(0x8b, 0x9b, 0xb4);
constexpr Color insideColor = palette::deepSea;
constexpr Color linkColor = Color::FromBytes(0x5a, 0x69, 0x88);

// A set with too few frames gives an empty sprite rather than a read past its end. The sprite is
// returned by value, so it outlives the local list.
Sprite Frame(const char* set, size_t frame = 0) {
    const auto frames = SpriteSets::Load(set).frames;
    return frame < frames.size() ? frames[frame] : Sprite{};
}

// The tree in five parts: where each part's middle lies in the node group (the small screen's layout), and
// where its five nodes lie around it. Part 0 holds nodes 0 to 4, part 2 nodes 5 to 9, part 1 (left) 10 to 14,
// part 3 (right) 15 to 19, part 4 (below) 20 to 24. The parts side by side lie about 210 apart: a part's nodes
// keep within 80 of its middle, so that no node covers the next part's.
constexpr Vec2 partMiddles[] = {{0.f, 0.f}, {-213.f, -200.f}, {0.f, -200.f}, {209.f, -200.f}, {0.f, -430.f}};
// Indexed by node number. Nodes 5 to 9 belong to part 2 because the path runs on down the middle
// before it branches. NodePlace reads this table without a check, so a new node needs an entry
// here first.
constexpr int partOfNode[] = {0, 0, 0, 0, 0, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4};
// This part reaches 100 to each side, more than the others may, because no other part lies beside
// it. Nodes 0 and 1 share a column, as both lead to node 2.
constexpr Vec2 firstPart[] = {{-100.f, 40.f}, {-100.f, -40.f}, {-30.f, 0.f}, {35.f, 0.f}, {100.f, 0.f}};
// Neighbours are only 40 apart sideways while a node is 44 wide, so the zigzag is what separates
// them: the 50 between the upper and the lower row is more than a node's height.
constexpr Vec2 otherParts[] = {{-80.f, 25.f}, {-40.f, -25.f}, {0.f, 25.f}, {40.f, -25.f}, {80.f, 25.f}};

// The nodes that lead to a node: a path through the middle, then a branch to each side that meets again below.
std::vector<int> PreviousOf(int node) {
    // By default a node follows the one before it, which also joins node 5 to node 4. The cases
    // are the exceptions: 9 leads to both 10 and 15, and 20 waits for the ends of both branches,
    // 14 and 19. Without its case, 15 would hang on 14, the end of the other branch.
    switch (node) {
        case 0:
        case 1: return {};
        case 2: return {0, 1};
        case 10:
        case 15: return {9};
        case 20: return {14, 19};
        default: return {node - 1};
    }
}

// Takes nodes 0 to 24 only. Past the first part, the remainder by five is the place within a part,
// since the parts begin at multiples of five. Node 12 is in part 1 with offset (0, 25), so it lies
// at (-213, -175).
Vec2 NodePlace(int node) {
    const Vec2 middle = partMiddles[partOfNode[node]];
    const Vec2 offset = node < 5 ? firstPart[node] : otherParts[node % 5];
    return {middle.x + offset.x, middle.y + offset.y};
}

SceneObject& Framed(SceneObject& parent, const char* name, Vec2 position, Vec2 size) {
    SceneObject& panel = Panel(parent, name, position, size);
    panel.GetComponent<Image>()->color = frameColor;
    // The inside is 8 smaller both ways, which leaves a border 4 wide: a 460 by 330 panel gets a
    // 452 by 322 inside. Contents have to be added after this call, or the inside would cover
    // them.
    UiImage(panel, "Inside", {0.5f, 0.5f}, {}, {size.x - 8.f, size.y - 8.f}, insideColor).blocksPointer = false;
    return panel;
}

// The link from one node to the next, under the nodes: along, then down (or up) to it.
void Link(SceneObject& group, Vec2 from, Vec2 to) {
    const auto bar = [&group](Vec2 middle, Vec2 size) {
        UiImage(group, "Link", {0.5f, 0.5f}, middle, size, linkColor).blocksPointer = false;
    };
    // The extra 4 is the bars' thickness, so that the two fill the corner where they meet. From
    // node 0 at (-100, 40) to node 2 at (-30, 0), this bar is 74 long around (-65, 40) and the
    // upright one 44 high around (-30, 20).
    bar({(from.x + to.x) / 2.f, from.y}, {std::abs(to.x - from.x) + 4.f, 4.f});
    // For nodes at the same height, such as 3 and 4, this shrinks to a 4 by 4 square within the
    // end of the other bar.
    bar({to.x, (from.y + to.y) / 2.f}, {4.f, std::abs(to.y - from.y) + 4.f});
}

void LayOutNodes(SkillTreeMenu& tree, SceneObject& group) {
    // The links get a pass of their own before the nodes; drawn together, later links would cross
    // nodes already placed.
    for (int n = 0; n < SkillTreeMenu::nodeCount; ++n)
        for (int p : PreviousOf(n)) Link(group, NodePlace(p), NodePlace(n));
    for (int n = 0; n < SkillTreeMenu::nodeCount; ++n) {
        SceneObject& back = PlaceChild(group, "Node" + std::to_string(n), {0.5f, 0.5f}, NodePlace(n), {44.f, 44.f}).object();
        back.AddComponent<Image>().color = buttonColor;
        Node& node = back.AddComponent<Node>();
        node.stm = &tree;
        node.nodeIndex = n;
        node.nodeImage = &PictureAt(back, "Picture", {0.f, 2.f}, {32.f, 32.f}, {});
        // The picture lies over the button, so it must let taps through to it.
        node.nodeImage->blocksPointer = false;
        node.nodeText = &Label(back, "Points", {0.f, -30.f}, {50.f, 16.f}, "0/0", 12);
        // The tap goes to the tree with the node's number, not to the node. That number, nodeIndex
        // and the position in tree.nodes must stay the same.
        back.AddComponent<Button>().onClick.Add(&tree, &SkillTreeMenu::OnNodeClick, n, "SkillTreeMenu::OnNodeClick");
        tree.nodes[static_cast<size_t>(n)] = &node;
    }
    // Runs once all the nodes are stored, so a node may name any other as previous, whatever its
    // number.
    for (int n = 0; n < SkillTreeMenu::nodeCount; ++n)
        for (int p : PreviousOf(n)) tree.nodes[static_cast<size_t>(n)]->previousNodes.push_back(tree.nodes[static_cast<size_t>(p)]);
}

void LayOutNodeDetail(SkillTreeMenu& tree, Language& language) {
    SceneObject& detail = Framed(tree.object(), "ConfirmMenu", {0.f, -190.f}, {460.f, 330.f});
    tree.confirmMenu = &detail;
    tree.skillImage = &PictureAt(detail, "Picture", {-170.f, 110.f}, {64.f, 64.f}, {});
    tree.skillTitle = &Label(detail, "Title", {20.f, 120.f}, {320.f, 32.f}, "", 24);
    tree.currConfirmPoints = &Label(detail, "Points", {20.f, 88.f}, {200.f, 24.f}, "", 20);
    // This text covers the same area as the two stat lines below: y -20 to 60 against -16 to 44.
    // Only one of the two kinds can be filled at a time, or they print over each other.
    tree.abilityInfo = &Label(detail, "AbilityInfo", {0.f, 20.f}, {420.f, 80.f}, "");
    tree.statCurr = &Label(detail, "Current", {0.f, 30.f}, {420.f, 28.f}, "", 20);
    tree.statNext = &Label(detail, "Next", {0.f, -2.f}, {420.f, 28.f}, "", 20);
    tree.infoText = &Label(detail, "Footnote", {0.f, -50.f}, {420.f, 24.f}, "");
    Button& confirm = TextButton(detail, "ConfirmButton", {0.f, -115.f}, {200.f, 48.f}, "", &language,
                                 &Language::confirm);
    confirm.onClick.Add(&tree, &SkillTreeMenu::OnConfirmStatIncrease, "SkillTreeMenu::OnConfirmStatIncrease");
    tree.confirmButton = &confirm.object();
    TextButton(detail, "CloseButton", {205.f, 140.f}, {40.f, 32.f}, "X")
        .onClick.Add(&tree, &SkillTreeMenu::CloseConfirmMenu, "SkillTreeMenu::CloseConfirmMenu");
    // Centred on the skill's picture and slightly larger, 72 against 64, so it plays over the
    // whole of it. It stays hidden until it is wanted.
    Image& spark = PictureAt(detail, "LevelUpAnim", {-170.f, 110.f}, {72.f, 72.f}, "fx_spark");
    spark.blocksPointer = false;
    spark.object().AddComponent<PlayAnim>().anims = SpriteSets::Load("fx_spark").frames;
    spark.object().SetShown(false);
    tree.levelUpConfirmAnim = &spark.object();
}

void LayOutMoveMenu(SkillTreeMenu& tree, Language& language) {
    TextButton(tree.object(), "MoveButton", {-130.f, -360.f}, {160.f, 44.f}, "", &language, &Language::next)
        .onClick.Add(&tree, &SkillTreeMenu::OpenMoveNodeMenu, "SkillTreeMenu::OpenMoveNodeMenu");
    SceneObject& menu = Framed(tree.object(), "MoveNodeMenu", {0.f, -200.f}, {240.f, 240.f});
    tree.moveNodeMenu = &menu;
    // The position in this list is the direction passed to MoveNodeButtonPressed: 0 up, 1 down, 2
    // left, 3 right. The places below and moveNodeButtons follow the same order, so reordering one
    // alone would send a button the wrong way.
    const char* arrows[] = {"^", "v", "<", ">"};
    const Vec2 places[] = {{0.f, 70.f}, {0.f, -70.f}, {-70.f, 0.f}, {70.f, 0.f}};
    for (int d = 0; d < 4; ++d) {
        Button& arrow = TextButton(menu, std::string("Move") + arrows[d], places[d], {56.f, 56.f}, arrows[d]);
        arrow.onClick.Add(&tree, &SkillTreeMenu::MoveNodeButtonPressed, d, "SkillTreeMenu::MoveNodeButtonPressed");
        tree.moveNodeButtons[static_cast<size_t>(d)] = &arrow.object();
    }
}

void LayOutSkillTree(TowerMenu& tower, SkillTreeMenu& tree, Language& language) {
    SceneObject& page = tree.object();
    page.GetComponent<Image>()->color = insideColor;
    tree.tm = &tower;
    // The battle_attack set supplies two separate entries, its frames 0 and 1; the other sets give
    // their first frame.
    tree.statSprites = {Frame("item_flask_red"), Frame("item_flask_blue"), Frame("battle_attack", 0),
                        Frame("item_boot"),      Frame("item_stone_storm"), Frame("item_feather"),
                        Frame("item_coin_old"),  Frame("fx_arrow"),         Frame("battle_attack", 1),
                        Frame("w_sword_3")};
    tree.currActorFace = &PictureAt(page, "Face", {-200.f, 400.f}, {64.f, 64.f}, {});
    Text& title = Label(page, "Title", {0.f, 400.f}, {240.f, 40.f}, CurrentText(Language::skills), 24);
    language.Bind(title, Language::skills);
    Text& pointsTitle = Label(page, "PointsTitle", {130.f, 400.f}, {100.f, 28.f}, CurrentText(Language::points));
    language.BindCommon(pointsTitle, Language::points);
    tree.currPointAmt = &Label(page, "Points", {210.f, 400.f}, {60.f, 32.f}, "0", 24);
    // The view shows one part of the tree at a time; the large screen's part places sit (184, -34) off.
    SceneObject& view = UiChild(page, "TreeView", {0.5f, 0.5f}, {0.f, 180.f}, {520.f, 300.f});
    view.AddComponent<Image>().color = palette::abyss;
    ScrollView& clip = view.AddComponent<ScrollView>();
    // The scroll view gets no content and no vertical scrolling: it is here to cut off the parts
    // of the tree outside the window, not to let the player drag them up and down.
    clip.vertical = false;
    const bool large = Helpers::GetDeviceType() == 1;
    // The shift cancels the large screen's offset: 184 - 184 and -34 + 34 are both 0, so a part is
    // centred on either screen. It sits on a holder above the group, which leaves the group's own
    // position free for the menu to set.
    SceneObject& holder = UiChild(view, "Holder", {0.5f, 0.5f}, large ? Vec2{-184.f, 34.f} : Vec2{}, {0.f, 0.f});
    // With no size, the group is a bare origin, and the places from NodePlace count directly from
    // it.
    SceneObject& group = UiChild(holder, "EntireNodeGroup", {0.5f, 0.5f}, {}, {0.f, 0.f});
    tree.entireNodeGroup = &group;
    LayOutNodes(tree, group);
    TextButton(page, "ResetButton", {130.f, -360.f}, {160.f, 44.f}, "", &language, &language.resetSkillPoints)
        .onClick.Add(&tree, &SkillTreeMenu::ResetSkillPoints, "SkillTreeMenu::ResetSkillPoints");
    // Made before the detail window, which takes in the same area (y -355 to -25 against -320 to
    // -80) and so covers the arrows when both are open.
    LayOutMoveMenu(tree, language);
    LayOutNodeDetail(tree, language);
    // The tower page's own back button calls the same method, so BackButton has to serve both the
    // tree and the page.
    TextButton(page, "BackButton", {0.f, -420.f}, {200.f, 44.f}, "", &language, &Language::back)
        .onClick.Add(&tower, &TowerMenu::BackButton, "TowerMenu::BackButton");
}

void LayOutHeroChoice(TowerMenu& tower, int heroCount) {
    SceneObject& choice = UiChild(tower.object(), "HeroSelectionMenu", {0.5f, 0.5f}, {0.f, 60.f}, {480.f, 600.f});
    tower.heroSelectionMenu = &choice;
    for (int id = 0; id < heroCount; ++id) {
        // Four heroes to a row, filled from the top left: hero 5 is in column 1 of row 1, at (-60,
        // 110). Sixteen heroes fill four rows down to y -130; a fifth row would fall at -250, on
        // the monster book's button.
        const Vec2 place{-180.f + 120.f * static_cast<float>(id % 4), 230.f - 120.f * static_cast<float>(id / 4)};
        SceneObject& back = PlaceChild(choice, "Hero" + std::to_string(id), {0.5f, 0.5f}, place, {100.f, 100.f}).object();
        back.AddComponent<Image>().color = buttonColor;
        auto& button = back.AddComponent<TowerHeroChoice>();
        Image& face = PictureAt(back, "Face", {}, {80.f, 80.f}, "hero" + std::to_string(id) + "_face");
        face.blocksPointer = false;
        button.upImage = Mark(back, "Ready", {40.f, 40.f}).GetComponent<Image>();
        back.AddComponent<Button>().onClick.Add(&tower, &TowerMenu::OnHeroButtonClicked, id, "TowerMenu::OnHeroButtonClicked");
        // Pushed in the order of the ids, so a hero's id is its index here. This holds only if the
        // list was empty and the layout runs once.
        tower.heroButtons.push_back(&button);
    }
}

void LayOutHeroView(TowerMenu& tower, Language& language) {
    SceneObject& heroView = UiChild(tower.object(), "HeroView", {0.5f, 0.5f}, {0.f, 60.f}, {480.f, 600.f});
    heroView.SetShown(false);
    tower.heroView = &heroView;
    Image& glow = PictureAt(heroView, "Glow", {0.f, 130.f}, {260.f, 260.f}, "fx_glow");
    glow.blocksPointer = false;
    // The glow is created first to lie behind the hero, although it has index 1 and the hero index
    // 0.
    tower.currHeroImage[1] = &glow;
    tower.currHeroImage[0] = &PictureAt(heroView, "Hero", {0.f, 130.f}, {200.f, 200.f}, {});
    tower.currHeroImage[0]->preserveAspect = true;
    // Mist curls at the hero's feet while it is chosen; the veil lifts off it as it appears.
    Image& mist = PictureAt(heroView, "LowerFaderAnim", {0.f, 44.f}, {280.f, 70.f}, "tower_mist");
    mist.blocksPointer = false;
    PlayAnim& curl = mist.object().AddComponent<PlayAnim>();
    curl.anims = SpriteSets::Load("tower_mist").frames;
    curl.animSpeed = 0.15f;
    // Only the animation is switched off; the mist's object stays shown, and enabling the
    // component is enough to start it.
    curl.SetEnabled(false);
    tower.lowerFaderAnim = &curl;
    // The veil comes last and is larger than the glow, 290 against 260, so it covers both the glow
    // and the hero until it lifts.
    Image& veil = PictureAt(heroView, "UpperFader", {0.f, 140.f}, {290.f, 290.f}, "tower_veil");
    veil.blocksPointer = false;
    tower.upperFader = &veil;
    Button& skills = TextButton(heroView, "SkillTreeButton", {0.f, -80.f}, {220.f, 56.f}, "", &language, &Language::skills);
    skills.onClick.Add(&tower, &TowerMenu::OpenSkillTree, "TowerMenu::OpenSkillTree");
    // Mark 0 belongs to the skill tree's button and mark 1 to the altar's. As children of their
    // buttons they sit near the upper right corner and move or hide with them.
    tower.upImages[0] = &Mark(skills.object(), "Ready", {105.f, 24.f});
    Button& altar = TextButton(heroView, "AltarButton", {0.f, -150.f}, {220.f, 56.f}, "", &language, &Language::magic);
    altar.onClick.Add(&tower, &TowerMenu::OpenMagicAlter, "TowerMenu::OpenMagicAlter");
    tower.upImages[1] = &Mark(altar.object(), "Ready", {105.f, 24.f});
}

// Four lines of an ability's mana, cooldown, turns and amount, one below the other.
std::array<Ref<Text>, 4> StatTexts(SceneObject& parent, const char* name, Vec2 top, float width) {
    // The lines step down by 26 and are 24 high, leaving a gap of 2. From a top of 130 they lie at
    // 130, 104, 78 and 52. Callers depend on the order mana, cooldown, turns, amount.
    std::array<Ref<Text>, 4> texts;
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] = &Label(parent, name + std::to_string(i), {top.x, top.y - 26.f * static_cast<float>(i)}, {width, 24.f}, "");
    return texts;
}

SceneObject& ExpBar(SceneObject& parent, Vec2 position) {
    return UiBar(parent, "ExpBar", position, {300.f, 10.f}, palette::abyss, palette::amber);
}

void LayOutUpgradePanel(TowerMenu& tower, SceneObject& altar, Language& language) {
    SceneObject& panel = Framed(altar, "AbilityUpMenu", {0.f, -60.f}, {480.f, 560.f});
    tower.abilityUpMenu = &panel;
    tower.upImage = &PictureAt(panel, "Picture", {0.f, 220.f}, {72.f, 72.f}, {});
    Label(panel, "Now", {-110.f, 160.f}, {200.f, 24.f}, CurrentText(Language::current), 20);
    Label(panel, "After", {110.f, 160.f}, {200.f, 24.f}, CurrentText(Language::next), 20);
    tower.upCurrStats = StatTexts(panel, "Now", {-110.f, 130.f}, 210.f);
    tower.upNextStats = StatTexts(panel, "After", {110.f, 130.f}, 210.f);
    // Icon i stands above the amount in upItemsNeeded[i], so the two must agree in order and
    // number. The empty entry is the required level, which has no picture: at i = 2 the short word
    // for level is written at x 55 instead.
    const Picture icons[] = {"castle_coin", "item_cloth", "", "bld_1#0"};
    for (size_t i = 0; i < tower.upItemsNeeded.size(); ++i) {
        const float x = -165.f + 110.f * static_cast<float>(i);
        if (icons[i].empty()) Label(panel, "LevelIcon", {x, -30.f}, {60.f, 36.f}, CurrentText(Language::levelAbbr), 20);
        else PictureAt(panel, "Need" + std::to_string(i), {x, -30.f}, {36.f, 36.f}, icons[i]);
        tower.upItemsNeeded[i] = &Label(panel, "Amount" + std::to_string(i), {x, -66.f}, {100.f, 24.f}, "", 20);
    }
    tower.abilityExpBar2 = &ExpBar(panel, {0.f, -110.f});
    Text& notMet = Label(panel, "RequireNotMet", {0.f, -150.f}, {440.f, 28.f}, CurrentText(language.requireNotMet));
    language.Bind(notMet, language.requireNotMet);
    notMet.color = Helpers::red;
    tower.requireNotMetText = &notMet;
    Button& upgrade = TextButton(panel, "UpgradeButton", {0.f, -210.f}, {200.f, 52.f}, "", &language, &Language::upgrade);
    upgrade.onClick.Add(&tower, &TowerMenu::OnUpgradeAbilityButton, "TowerMenu::OnUpgradeAbilityButton");
    // Slot 1 is the button that upgrades; slot 0, set in LayOutAltar, is the one on the info page
    // that opens this panel.
    tower.upButtons[1] = &upgrade.object();
    Image& spark = PictureAt(panel, "LevelUpAnim", {0.f, 220.f}, {96.f, 96.f}, "fx_spark");
    spark.blocksPointer = false;
    spark.object().AddComponent<PlayAnim>().anims = SpriteSets::Load("fx_spark").frames;
    spark.object().SetShown(false);
    tower.levelUpAnim = &spark.object();
    // The tap goes to a MenuPanel placed on this panel, not to a method of TowerMenu.
    TextButton(panel, "CloseButton", {215.f, 255.f}, {40.f, 32.f}, "X")
        .onClick.Add(&panel.AddComponent<MenuPanel>(), &MenuPanel::Close, "MenuPanel::Close");
}

void LayOutAltar(TowerMenu& tower, Language& language) {
    SceneObject& altar = Framed(tower.object(), "MagicAlterMenu", {0.f, 0.f}, {540.f, 960.f});
    tower.magicAltermenu = &altar;
    tower.heroName = &Label(altar, "Title", {0.f, 400.f}, {400.f, 40.f}, "", 24);
    // The buttons, pictures and level texts share the index i, which is also the number handed to
    // OnOpenAbilityInfo. The buttons stand at x -150, 0, 150 and so on.
    for (size_t i = 0; i < tower.abilityButtons.size(); ++i) {
        const float x = -150.f + 150.f * static_cast<float>(i);
        SceneObject& back = PlaceChild(altar, "Ability" + std::to_string(i), {0.5f, 0.5f}, {x, 300.f}, {88.f, 88.f}).object();
        back.AddComponent<Image>().color = buttonColor;
        tower.abilitiesButtonsImages[i] = &PictureAt(back, "Picture", {}, {64.f, 64.f}, {});
        tower.abilitiesButtonsImages[i]->blocksPointer = false;
        tower.abilityLevels[i] = &Label(back, "Level", {0.f, -58.f}, {88.f, 24.f}, "", 20);
        back.AddComponent<Button>().onClick.Add(&tower, &TowerMenu::OnOpenAbilityInfo, static_cast<int>(i),
                                                "TowerMenu::OnOpenAbilityInfo");
        tower.abilityButtons[i] = &back;
    }
    SceneObject& info = UiChild(altar, "AbilityInfoMenu", {0.5f, 0.5f}, {0.f, -60.f}, {480.f, 480.f});
    info.SetShown(false);
    tower.abilityInfoMenu = &info;
    tower.infoImage = &PictureAt(info, "Picture", {-170.f, 170.f}, {64.f, 64.f}, {});
    tower.infoTexts[0] = &Label(info, "Name", {30.f, 185.f}, {340.f, 30.f}, "", 24);
    tower.infoTexts[1] = &Label(info, "Level", {30.f, 155.f}, {340.f, 24.f}, "", 20);
    tower.infoTexts[2] = &Label(info, "Info", {0.f, 80.f}, {440.f, 90.f}, "");
    const auto stats = StatTexts(info, "Stat", {0.f, 10.f}, 440.f);
    // Slots 0 to 2 hold name, level and description, so the four stat lines go to 3 to 6, and
    // infoTexts needs at least seven places.
    for (size_t i = 0; i < stats.size(); ++i) tower.infoTexts[i + 3] = stats[i];
    tower.abilityExpBar = &ExpBar(info, {0.f, -110.f});
    Button& open = TextButton(info, "OpenUpgradeButton", {0.f, -170.f}, {200.f, 48.f}, "", &language, &Language::upgrade);
    open.onClick.Add(&tower, &TowerMenu::OnOpenUpgradeAbilityMenu, "TowerMenu::OnOpenUpgradeAbilityMenu");
    tower.upButtons[0] = &open.object();
    // Made after the info page, with the same middle and more height, 560 against 480, so the open
    // upgrade panel covers that page completely. It ends at y -340, which leaves the exit button
    // at -420 free.
    LayOutUpgradePanel(tower, altar, language);
    TextButton(altar, "ExitButton", {0.f, -420.f}, {200.f, 48.f}, "", &language, &Language::back)
        .onClick.Add(&tower, &TowerMenu::ExitMagicMenu, "TowerMenu::ExitMagicMenu");
}

void LayOutMonsterBook(TowerMenu& tower) {
    SceneObject& page = tower.object();
    UiRect& template_ = PlaceChild(page, "MonViewObj", {0.f, 1.f}, {}, {80.f, 80.f});
    // Anchor and pivot are both the top left corner, so an entry's position counts from the corner
    // of its parent, to the right and downwards.
    template_.pivot = {0.f, 1.f};
    SceneObject& entry = template_.object();
    entry.AddComponent<Image>().color = buttonColor;
    MonViewObj& mon = entry.AddComponent<MonViewObj>();
    mon.monImage = &PictureAt(entry, "Picture", {}, {64.f, 64.f}, {});
    mon.monImage->preserveAspect = true;
    mon.monImage->blocksPointer = false;
    entry.AddComponent<Button>().onClick.Add(&mon, &MonViewObj::OnMonClicked, "MonViewObj::OnMonClicked");
    // This entry is only the pattern for the book's entries, so it is never to be seen itself; an
    // entry made from it has to be shown.
    entry.SetShown(false);
    tower.monsterViewObj = &entry;

    SceneObject& book = Framed(page, "ViewMonsterMenu", {0.f, 0.f}, {480.f, 880.f});
    tower.viewMonsterMenu = &book;
    PictureAt(book, "Title", {0.f, 400.f}, {48.f, 48.f}, "mon_0").preserveAspect = true;
    SceneObject& view = UiChild(book, "View", {0.5f, 0.5f}, {0.f, -20.f}, {440.f, 780.f});
    ScrollView& scroll = view.AddComponent<ScrollView>();
    UiRect& content = PlaceChild(view, "Content", {0.5f, 1.f}, {}, {440.f, 780.f});
    // With the pivot at the top, a taller content grows downwards and its first line stays in
    // place.
    content.pivot = {0.5f, 1.f};
    scroll.content = &content;
    tower.monScroll = &scroll;
    tower.monParent = &content.object();
    // An entry is 80 wide, so a step of 88 leaves a gap of 8. Five in a line end at 4 * 88 + 80 =
    // 432, within the content's 440; a sixth would not fit.
    tower.monStep = 88.f;
    tower.monstersPerLine = 5;
    TextButton(book, "CloseButton", {215.f, 415.f}, {40.f, 32.f}, "X")
        .onClick.Add(&book.AddComponent<MenuPanel>(), &MenuPanel::Close, "MenuPanel::Close");
    // Needs heroSelectionMenu, so LayOutHeroChoice must have run. As its child, the button
    // disappears together with the hero choice.
    SceneObject& bookButton = UiChild(*tower.heroSelectionMenu, "MonsterBookButton", {0.5f, 0.5f}, {0.f, -250.f}, {96.f, 96.f});
    bookButton.AddComponent<Image>().color = buttonColor;
    PictureAt(bookButton, "Picture", {}, {72.f, 72.f}, "mon_0").blocksPointer = false;
    bookButton.AddComponent<Button>().onClick.Add(&tower, &TowerMenu::OpenViewMonsterMenu, "TowerMenu::OpenViewMonsterMenu");
}

void LayOutMonsterView(MonsterView& view, Language& language) {
    SceneObject& panel = view.object();
    // The frame itself stays shown; opening and closing act on the view's own object, where the
    // close button's MenuPanel sits.
    Framed(panel, "Frame", {0.f, 0.f}, {440.f, 560.f}).SetShown(true);
    view.monImage = &PictureAt(panel, "Picture", {0.f, 170.f}, {160.f, 160.f}, {});
    view.monImage->preserveAspect = true;
    view.monDefImage = &PictureAt(panel, "DefencePicture", {140.f, 170.f}, {64.f, 64.f}, {});
    view.itemDrop = &PictureAt(panel, "Drop", {-150.f, 170.f}, {48.f, 48.f}, {});
    view.attSprites = {Frame("battle_attack", 0), Frame("battle_attack", 1)};
    view.otherSprites = {Frame("battle_levelup"), Frame("def_coin")};
    // The order here decides what monStats[i] means, from health at 0 to amount at 5. The loop
    // runs over monStats, so this list must not be the shorter one.
    const LangTexts* names[] = {&Language::health, &Language::attack, &Language::phyDef, &Language::magDef,
                                &Language::agility, &Language::amount};
    for (size_t i = 0; i < view.monStats.size(); ++i) {
        const float y = 50.f - 32.f * static_cast<float>(i);
        Text& name = Label(panel, "Name" + std::to_string(i), {-80.f, y}, {200.f, 28.f}, CurrentText(*names[i]), 20);
        language.Bind(name, *names[i]);
        view.monStats[i] = &Label(panel, "Stat" + std::to_string(i), {110.f, y}, {120.f, 28.f}, "", 20);
    }
    // The icons line up with rows of the loop above: y 18 is row 1, attack, and -110 is row 5,
    // amount. Moving or reordering the rows means moving the icons too.
    view.attackIcon = &PictureAt(panel, "AttackIcon", {190.f, 18.f}, {24.f, 24.f}, {});
    view.otherIcon = &PictureAt(panel, "OtherIcon", {190.f, -110.f}, {24.f, 24.f}, {});
    view.skillText = &Label(panel, "Skill", {30.f, -190.f}, {340.f, 80.f}, "");
    // A child of the text, so hiding the text hides the picture as well. Its place counts from the
    // text's middle: 30 - 200 puts it at x -170, just left of where the text begins at -140.
    view.skillImage = &PictureAt(view.skillText->object(), "Picture", {-200.f, 0.f}, {48.f, 48.f}, {});
    TextButton(panel, "CloseButton", {195.f, 255.f}, {40.f, 32.f}, "X")
        .onClick.Add(&panel.AddComponent<MenuPanel>(), &MenuPanel::Close, "MenuPanel::Close");
}

}  // namespace

void LayOutMageTower(TowerMenu& tower, MonsterView& monsterView, SaveLoad& sl, int heroCount, Language& language) {
    tower.sl = &sl;
    SceneObject& page = tower.object();
    Text& title = Label(page, "Title", {0.f, 400.f}, {400.f, 40.f}, CurrentText(Language::skills), 24);
    language.Bind(title, Language::skills);
    LayOutHeroChoice(tower, heroCount);
    LayOutHeroView(tower, language);
    TextButton(page, "BackButton", {0.f, -420.f}, {200.f, 48.f}, "", &language, &Language::back)
        .onClick.Add(&tower, &TowerMenu::BackButton, "TowerMenu::BackButton");
    LayOutAltar(tower, language);
    // The tree's page is as large as the altar, 540 by 960, and is made after the title and back
    // button, so either one covers the tower's page while open. It has its own sl, since its
    // component works apart from the tower's.
    SceneObject& treePage = Panel(page, "SkillTreeMenu", {0.f, 0.f}, {540.f, 960.f});
    auto& tree = treePage.AddComponent<SkillTreeMenu>();
    tree.sl = &sl;
    tower.skillTreeMenu = &tree;
    LayOutSkillTree(tower, tree, language);
    LayOutMonsterBook(tower);
    LayOutMonsterView(monsterView, language);
}
