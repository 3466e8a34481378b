/*
 * Builds the blacksmith's pages in code: front page, forge with its fortify panel, inventory with
 * its sell and use panels, and the crafting menus. LayOutBlackSmith is the one entry point; it
 * wires the menus to the save and the hub, then runs the page builders in a fixed order, since
 * later ones hang their panels on objects that earlier ones stored in BlackSmithMenu. Each builder
 * creates widgets through the small helpers at the top, connects the buttons to handlers, and
 * stores references to the parts that the menu classes need. Little is filled in here: names,
 * amounts and many pictures start out empty. Repeated entries such as item slots, recipe rows and
 * decorations are made as hidden templates to copy from.
 */
#include "castle/SmithScene.h"

#include <string>
#include <type_traits>

#include "castle/BlackSmithMenu.h"
#include "castle/CastleLayout.h"
#include "castle/CastleWindow.h"
#include "castle/MenuPanel.h"
#include "core/Palette.h"
#include "core/PlayAnim.h"
#include "core/RecordLoader.h"
#include "core/SaveLoad.h"
#include "core/Selector.h"
#include "platform/Collider2D.h"
#include "platform/Image.h"
#include "platform/ScrollView.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/UiRect.h"
#include "text/Language.h"

using namespace castle_layout;

namespace {
// The background of the scrolling lists and of the recipe frame, so that buttonColor cards and
// rows stand out on it.
constexpr Color slotColor = palette::shadow;
// A panel laid over a view, a shade darker so that it stands apart from what it covers.
constexpr Color overlayColor = palette::navy;

// Recolours the picture that Panel has put on its object. The component is used without a check,
// so this relies on Panel adding an Image to what it returns.
SceneObject& OverlayPanel(SceneObject& parent, const char* name, Vec2 position, Vec2 size) {
    SceneObject& panel = Panel(parent, name, position, size);
    panel.GetComponent<Image>()->color = overlayColor;
    return panel;
}
// Sizes both the cards and the gold frame over them: LayOutForge adds 12 to each side, which gives
// a 116 by 144 frame around a 104 by 132 card. Changing it here keeps the two in step.
constexpr Vec2 cardSize{104.f, 132.f};
// Shared by the recipe row, its lock cover, the decoration rows and the list's selector frame,
// which is 200 by 96 after its margins of 20 and 12.
constexpr Vec2 craftRowSize{180.f, 84.f};

// Gives the pictures of a sprite set in the form PlayAnim takes for its anims.
std::vector<Sprite> Frames(const char* set) { return SpriteSets::Load(set).frames; }

// Menus keep the button's object rather than the Button itself, so that the button can be shown or
// hidden as a whole.
Ref<SceneObject> ObjectOf(Button& button) { return &button.object(); }

// The panel's closer, made once.
MenuPanel& Closer(SceneObject& panel) {
    // Asking again for the same panel gives back the MenuPanel it already has, so several buttons
    // can share one closer.
    MenuPanel* closer = panel.GetComponent<MenuPanel>();
    return closer ? *closer : panel.AddComponent<MenuPanel>();
}

// A close button at the top right of a panel that calls a handler of the blacksmith, or hides the panel.
template <class T, class... A>
Button& CloseButton(SceneObject& panel, Vec2 position, T* target, void (T::*method)(A...), const char* name,
                    std::remove_reference_t<A>... argument) {
    // The handler's argument types are deduced from the method pointer alone; remove_reference_t
    // keeps the trailing arguments out of deduction, so they simply convert to what the method
    // takes. The name comes before the arguments in this function's parameters, because a pack has
    // to be last, but after them in the call to Add.
    Button& button = TextButton(panel, "CloseButton", position, {48.f, 40.f}, "X");
    button.onClick.Add(target, method, argument..., name);
    return button;
}

// For panels that need nothing more than hiding, such as the inventory and the sell panel. A panel
// whose closing must run code of the blacksmith or the craft menu uses the overload above with its
// own handler.
Button& CloseButton(SceneObject& panel, Vec2 position) {
    return CloseButton(panel, position, &Closer(panel), &MenuPanel::Close, "MenuPanel::Close");
}

// A scrolling list: a view that cuts off what lies outside it, and its content.
UiRect& ScrollList(SceneObject& parent, const char* name, Vec2 position, Vec2 size, bool horizontal,
                   Ref<ScrollView>& view) {
    // The content starts as large as the view and is anchored at the list's beginning: the left
    // edge when horizontal, the top edge when vertical. The pivot is set to the same point, so
    // content that grows extends to the right or downwards and its first entry stays in place. The
    // caller gets the content as the result and the scroll view through the last parameter.
    SceneObject& frame = PlaceChild(parent, name, {0.5f, 0.5f}, position, size).object();
    frame.AddComponent<Image>().color = slotColor;
    ScrollView& scroll = frame.AddComponent<ScrollView>();
    scroll.horizontal = horizontal;
    scroll.vertical = !horizontal;
    UiRect& content = PlaceChild(frame, "Content", horizontal ? Vec2{0.f, 0.5f} : Vec2{0.5f, 1.f}, {}, size);
    content.pivot = horizontal ? Vec2{0.f, 0.5f} : Vec2{0.5f, 1.f};
    scroll.content = &content;
    view = &scroll;
    return content;
}

// The marker in the middle of a scrolling list: a thin trigger area the entries slide through, framed in gold.
Selector& ListSelector(SceneObject& parent, Vec2 position, Vec2 frame, bool horizontal, BlackSmithMenu& smith) {
    Image& gold = PictureAt(parent, "SelectorFrame", position, frame, "smith_selector#0");
    // The frame lies on top of the list, so it must let the pointer through; otherwise drags and
    // clicks on the entry in the middle would stop at it.
    gold.blocksPointer = false;
    // The thin side runs along the scroll direction, so an entry is met only close to the centre
    // line. The 116 by 144 frame of the weapon list gives an area of 16 by 72; the 200 by 96 frame
    // of the recipe list gives 100 by 16.
    const Vec2 area = horizontal ? Vec2{16.f, frame.y * 0.5f} : Vec2{frame.x * 0.5f, 16.f};
    SceneObject& marker = PlaceChild(parent, "Selector", {0.5f, 0.5f}, position, area).object();
    marker.AddComponent<BoxCollider2D>(Vec2{0.f, 0.f});
    Selector& selector = marker.AddComponent<Selector>();
    selector.bm = &smith;
    return selector;
}

// A framed square with a picture in it and a count at its lower right.
Image& Slot(SceneObject& parent, const std::string& name, Vec2 position, float size, Ref<Text>* count) {
    // The result is the inner picture, not the frame, so a sprite set by the caller leaves the
    // border alone, and children added to the result hang on the picture. With size 88 the picture
    // is about 63 wide and the count sits at about (18, -30). A null count leaves the number out.
    Image& frame = PictureAt(parent, name, position, {size, size}, "smith_slot#0");
    Image& picture = PictureAt(frame.object(), "Picture", {}, {size * 0.72f, size * 0.72f}, {});
    picture.preserveAspect = true;
    picture.blocksPointer = false;
    if (count) {
        Text& text = Label(frame.object(), "Count", {size * 0.2f, -size * 0.34f}, {size * 0.6f, 20.f}, "", 14);
        text.alignment = TextAnchor::MiddleRight;
        *count = &text;
    }
    return picture;
}

// A burst of sparks over what was just made, hidden until it plays once.
PlayAnim& Sparkle(SceneObject& parent, const char* name, Vec2 position, float size) {
    // The burst is hidden at the start and hides itself again through deactivateOnEnd, so whoever
    // wants it must show it and play it each time. It does not block the pointer, since it covers
    // the item beneath it.
    Image& spark = PictureAt(parent, name, position, {size, size}, "fx_spark#0");
    spark.blocksPointer = false;
    PlayAnim& burst = spark.object().AddComponent<PlayAnim>();
    burst.anims = Frames("fx_spark");
    burst.animSpeed = 0.08f;
    burst.deactivateOnEnd = true;
    spark.object().SetShown(false);
    return burst;
}

// Needs smith.craftMenu to be set already, because the craft button is connected straight to it.
// The forge button passes false to OpenCloseForgeMenu, while the close button made in LayOutForge
// passes true to the same handler.
void LayOutFrontPage(BlackSmithMenu& smith, Language& language) {
    SceneObject& page = smith.object();
    // Made before the forge picture so that it is drawn behind it: the sky covers heights 60 to
    // 360 and the forge 6 to 294, so they overlap for most of their height.
    smith.skyDrop = &PictureAt(page, "Sky", {0.f, 210.f}, {500.f, 300.f}, "castle_sky#1");
    Image& forge = PictureAt(page, "Forge", {0.f, 150.f}, {432.f, 288.f}, "smith_forge#0");
    PlayAnim& fire = forge.object().AddComponent<PlayAnim>();
    fire.anims = Frames("smith_forge");
    fire.animSpeed = 0.3f;
    TextButton(page, "ForgeButton", {0.f, -70.f}, {260.f, 56.f}, "", &language, &Language::forge)
        .onClick.Add(&smith, &BlackSmithMenu::OpenCloseForgeMenu, false, "BlackSmithMenu::OpenCloseForgeMenu");
    TextButton(page, "InventoryButton", {0.f, -150.f}, {260.f, 56.f}, "", &language, &Language::item)
        .onClick.Add(&smith, &BlackSmithMenu::OpenInventory, "BlackSmithMenu::OpenInventory");
    TextButton(page, "CraftButton", {0.f, -230.f}, {260.f, 56.f}, "", &language, &Language::craft)
        .onClick.Add(smith.craftMenu.get(), &CraftMenu::OpenCraftMenu, "CraftMenu::OpenCraftMenu");
}

// A card of the weapon list: the hero's face over the weapon and its level.
void LayOutCard(BlackSmithMenu& smith, UiRect& content, int hero) {
    // The hero's index goes into the object's name and into weaponChoice. LayOutForge calls this
    // for heroes 0, 1, 2 and so on, and each call appends one entry, so weaponChoices follows the
    // order of the hero records. Face and weapon start without a sprite.
    SceneObject& card = PlaceChild(content.object(), "Card" + std::to_string(hero), {0.f, 0.5f}, {}, cardSize).object();
    card.AddComponent<Image>().color = buttonColor;
    // Gives the card something for the selector's trigger area to touch as the list slides;
    // without it the marker could not detect which card is in the middle.
    card.AddComponent<BoxCollider2D>(Vec2{0.f, 0.f});
    Forge_WeaponChoice& choice = card.AddComponent<Forge_WeaponChoice>();
    choice.weaponChoice = hero;
    choice.weaponImage = &PictureAt(card, "Face", {-26.f, 38.f}, {44.f, 44.f}, {});
    choice.weapImage = &PictureAt(card, "Weapon", {6.f, -8.f}, {72.f, 72.f}, {});
    choice.weapImage->preserveAspect = true;
    choice.weaponLevel = &Label(card, "Level", {26.f, 46.f}, {50.f, 24.f}, "+0", 18);
    smith.weaponChoices.push_back(&choice);
}

// The order of the stat rows on both the forge page and the fortify panel. Row k takes its word
// here and its value from weaponAttributes[k] or attributesAdded[k], so a change of order must be
// matched wherever those are filled.
const LangTexts* const statWords[] = {&Language::attack, &Language::phyDef, &Language::magDef, &Language::agility};

// Makes the page and one card per hero, then the details of the chosen weapon below the list. It
// stores smith.forgeMenu, which LayOutFortifyPanel uses as its parent, so it has to run first.
void LayOutForge(BlackSmithMenu& smith, int heroCount, Language& language) {
    SceneObject& forge = Panel(smith.object(), "ForgeMenu", {}, {540.f, 960.f});
    smith.forgeMenu = &forge;
    language.Bind(Label(forge, "Title", {0.f, 400.f}, {400.f, 40.f}, CurrentText(Language::forge), 24), Language::forge);
    // The trailing true is the argument handed to OpenCloseForgeMenu; the front page's button
    // passes false to open with the same method.
    CloseButton(forge, {230.f, 400.f}, &smith, &BlackSmithMenu::OpenCloseForgeMenu, "BlackSmithMenu::OpenCloseForgeMenu",
                true);
    Ref<ScrollView> cards;
    UiRect& content = ScrollList(forge, "WeaponScroll", {0.f, 260.f}, {500.f, 160.f}, true, cards);
    for (int hero = 0; hero < heroCount; ++hero) LayOutCard(smith, content, hero);
    smith.weaponScroll = cards;
    // The tag goes on the marker, not on the gold frame, because ListSelector returns the Selector
    // that sits on the trigger object.
    ListSelector(forge, {0.f, 260.f}, {cardSize.x + 12.f, cardSize.y + 12.f}, true, smith).object().tag = "BlackSmith";

    // Two glows, 220 and 180 wide, centred on the weapon. They are created before the weapon's
    // picture so that they lie behind it, with the smaller one over the larger, and both start
    // hidden.
    for (int k = 0; k < 2; ++k) {
        Image& glow = PictureAt(forge, "LegendGlow" + std::to_string(k), {-120.f, 50.f}, {220.f - 40.f * k, 220.f - 40.f * k},
                                "fx_glow#" + std::to_string(k));
        glow.blocksPointer = false;
        glow.object().SetShown(false);
        smith.legendImages.push_back(&glow);
    }
    smith.weaponMainImage = &PictureAt(forge, "Weapon", {-120.f, 50.f}, {150.f, 150.f}, {});
    smith.weaponMainImage->preserveAspect = true;
    smith.weaponNameText = &Label(forge, "Name", {-120.f, -60.f}, {240.f, 30.f}, "", 20);
    smith.weaponLevelText = &Label(forge, "Level", {-120.f, -92.f}, {240.f, 30.f}, "", 20);
    smith.weapDmgAttSprite = {"battle_attack#0", "battle_attack#1"};
    smith.weapDmgAttImage = &PictureAt(forge, "DamageKind", {30.f, 130.f}, {32.f, 32.f}, {});
    // The rows go down in steps of 50, at heights 130, 80, 30 and -20, with the word on the left
    // and its value on the right. Values are appended, so their place in weaponAttributes is the
    // row number.
    for (size_t k = 0; k < 4; ++k) {
        const float y = 130.f - 50.f * static_cast<float>(k);
        Label(forge, "Stat" + std::to_string(k), {110.f, y}, {130.f, 28.f}, CurrentText(*statWords[k]), 14)
            .alignment = TextAnchor::MiddleLeft;
        smith.weaponAttributes.push_back(&Label(forge, "Value" + std::to_string(k), {210.f, y}, {70.f, 28.f}, "", 20));
    }
    Button& toFortify = TextButton(forge, "GoToFortifyButton", {0.f, -200.f}, {240.f, 56.f}, "", &language, &Language::fortify);
    toFortify.onClick.Add(&smith, &BlackSmithMenu::OpenFortifyMenu, "BlackSmithMenu::OpenFortifyMenu");
    smith.goToFortifyButton = ObjectOf(toFortify);
}

// The panel is a child of the forge page, so smith.forgeMenu must exist, and hiding the forge page
// hides this panel with it. It leaves through ExitFortifyMenu rather than by plain hiding.
void LayOutFortifyPanel(BlackSmithMenu& smith, Language& language) {
    SceneObject& panel = OverlayPanel(*smith.forgeMenu, "FortifyMenu", {0.f, -20.f}, {500.f, 720.f});
    smith.fortifyMenu = &panel;
    CloseButton(panel, {220.f, 320.f}, &smith, &BlackSmithMenu::ExitFortifyMenu, "BlackSmithMenu::ExitFortifyMenu");
    smith.fortWeapImage = &PictureAt(panel, "Weapon", {-130.f, 220.f}, {140.f, 140.f}, {});
    smith.fortWeapImage->preserveAspect = true;
    smith.successAnim = &Sparkle(panel, "Success", {-130.f, 220.f}, 180.f);
    smith.fortDmgAttImage = &PictureAt(panel, "DamageKind", {-40.f, 150.f}, {32.f, 32.f}, {});
    // Each row is a stat word, its gain and an arrow, at heights 290, 246, 202 and 158. Gains and
    // arrows are stored by index, in the order of statWords, so that row k of both arrays belongs
    // to the same stat.
    for (size_t k = 0; k < 4; ++k) {
        const float y = 290.f - 44.f * static_cast<float>(k);
        Label(panel, "Stat" + std::to_string(k), {70.f, y}, {130.f, 28.f}, CurrentText(*statWords[k]), 14).alignment =
            TextAnchor::MiddleLeft;
        smith.attributesAdded[k] = &Label(panel, "Gain" + std::to_string(k), {170.f, y}, {70.f, 28.f}, "", 18);
        smith.attributeImages[k] = &PictureAt(panel, "Arrow" + std::to_string(k), {215.f, y}, {24.f, 24.f}, "battle_levelup#0");
    }
    smith.percToFortify = &Label(panel, "Chance", {0.f, 90.f}, {400.f, 34.f}, "", 24);
    smith.nextLevelText = &Label(panel, "Next", {0.f, 50.f}, {400.f, 30.f}, "", 18);
    // The needs: the two materials, the stage's evolve item and the gold.
    const Picture needs[] = {"item_ore_iron#0", "item_cloth#0", {}, "castle_coin#0"};
    // Four slots 110 apart, at -165, -55, 55 and 165, which is symmetric about the panel's centre.
    // The order of needs is also the order of materialNeeded, so the gold's text is
    // materialNeeded[3].
    for (size_t k = 0; k < 4; ++k) {
        const float x = -165.f + 110.f * static_cast<float>(k);
        Image& picture = Slot(panel, "Need" + std::to_string(k), {x, -30.f}, 72.f, nullptr);
        picture.sprite = SpriteOf(needs[k]);
        // The third need has no fixed picture, because it depends on the weapon's stage; its Image
        // is kept so that the sprite can be set later. The other three keep the sprite given here.
        if (k == 2) smith.evolveItemNeededImage = &picture;
        smith.materialNeeded[k] = &Label(panel, "NeedText" + std::to_string(k), {x, -86.f}, {108.f, 28.f}, "", 18);
    }
    Button& fortify = TextButton(panel, "FortifyButton", {0.f, -180.f}, {220.f, 60.f}, "", &language, &Language::fortify);
    fortify.onClick.Add(&smith, &BlackSmithMenu::FortifyWeaponButton, "BlackSmithMenu::FortifyWeaponButton");
    smith.fortifyButton = ObjectOf(fortify);
    Text& forgeNote = Label(panel, "UpBuildingText", {0.f, -260.f}, {440.f, 30.f}, "", 18);
    // The label is made empty, so it needs both steps: the binding ties it to the language, and
    // the assignment below gives it its first text. It stays hidden until the menu shows it
    // through upBuildingText.
    language.Bind(forgeNote, language.upBuildingForge);
    forgeNote.text = CurrentText(language.upBuildingForge);
    forgeNote.color = Color{1.f, 0.55f, 0.45f, 1.f};
    smith.upBuildingText = &forgeNote.object();
    forgeNote.object().SetShown(false);
}

// Makes the item list, the slot template, the details of the chosen item and the sell and use
// buttons. It stores smith.inventoryMenu, the parent of the sell, use and added-items panels, so
// it runs before their builders.
void LayOutInventory(BlackSmithMenu& smith, Language& language) {
    SceneObject& view = Panel(smith.object(), "InventoryMenu", {}, {540.f, 960.f});
    smith.inventoryMenu = &view;
    language.Bind(Label(view, "Title", {0.f, 400.f}, {400.f, 40.f}, CurrentText(Language::item), 24), Language::item);
    CloseButton(view, {230.f, 400.f});
    Ref<ScrollView> scroll;
    UiRect& content = ScrollList(view, "InventoryScroll", {0.f, 120.f}, {400.f, 480.f}, false, scroll);
    smith.invScrollRect = scroll;
    smith.invListObject = &content.object();
    // Placed at the centre of the list, which is also at height 120, so that it appears in the
    // middle of the empty view when shown.
    smith.noItemsTextObject = &Label(view, "NoItems", {0.f, 120.f}, {300.f, 40.f}, CurrentText(Language::noItems), 20).object();
    smith.noItemsTextObject->SetShown(false);

    // The slot every item's slot is copied from.
    SceneObject& slot = PlaceChild(view, "SlotTemplate", {0.5f, 0.5f}, {}, {88.f, 88.f}).object();
    // The template sits on the page itself, outside the list's content, and is hidden so that it
    // never appears as an item of its own.
    slot.SetShown(false);
    InvItem& entry = slot.AddComponent<InvItem>();
    Ref<Text> count;
    entry.itemImage = &Slot(slot, "Frame", {}, 88.f, &count);
    entry.itemQuantity = count;
    entry.button = &slot.AddComponent<Button>();
    smith.invItemPrefab = &slot;

    smith.itemName = &Label(view, "ItemName", {0.f, -150.f}, {440.f, 32.f}, "", 22);
    smith.itemInfo = &Label(view, "ItemInfo", {0.f, -210.f}, {440.f, 80.f}, "", 15);
    PictureAt(view, "WorthCoin", {-30.f, -268.f}, {28.f, 28.f}, "castle_coin#0");
    smith.itemWorthText = &Label(view, "Worth", {20.f, -268.f}, {80.f, 28.f}, "", 18);
    Button& sell = TextButton(view, "SellButton", {-100.f, -330.f}, {170.f, 52.f}, "", &language, &Language::sell);
    sell.onClick.Add(&smith, &BlackSmithMenu::OpenSellItemMenu, "BlackSmithMenu::OpenSellItemMenu");
    smith.sellButton = ObjectOf(sell);
    Button& use = TextButton(view, "UseButton", {100.f, -330.f}, {170.f, 52.f}, "", &language, &language.use);
    use.onClick.Add(&smith, &BlackSmithMenu::OpenUseItemMenu, "BlackSmithMenu::OpenUseItemMenu");
    smith.useButton = ObjectOf(use);
}

// A child of the inventory page, so it disappears with that page. The minus and plus buttons share
// SellItemQuantity and differ only in the flag: false for less, true for more. The amount shows 1
// until the menu writes another.
void LayOutSellPanel(BlackSmithMenu& smith, Language& language) {
    SceneObject& panel = OverlayPanel(*smith.inventoryMenu, "SellMenu", {0.f, 40.f}, {440.f, 480.f});
    smith.sellMenu = &panel;
    CloseButton(panel, {190.f, 210.f});
    smith.sellItemImage = &PictureAt(panel, "Picture", {0.f, 150.f}, {96.f, 96.f}, {});
    smith.sellItemName = &Label(panel, "Name", {0.f, 80.f}, {400.f, 30.f}, "", 22);
    smith.sellItemCurrAmountText = &Label(panel, "Held", {0.f, 48.f}, {200.f, 26.f}, "", 16);
    PictureAt(panel, "PriceCoin", {-30.f, 12.f}, {26.f, 26.f}, "castle_coin#0");
    smith.sellItemPriceText = &Label(panel, "Price", {20.f, 12.f}, {80.f, 26.f}, "", 18);
    Button& down = TextButton(panel, "DownButton", {-110.f, -50.f}, {56.f, 52.f}, "-");
    down.onClick.Add(&smith, &BlackSmithMenu::SellItemQuantity, false, "BlackSmithMenu::SellItemQuantity");
    smith.downButton = ObjectOf(down);
    smith.sellItemQuanity = &Label(panel, "Amount", {0.f, -50.f}, {100.f, 40.f}, "1", 28);
    Button& up = TextButton(panel, "UpButton", {110.f, -50.f}, {56.f, 52.f}, "+");
    up.onClick.Add(&smith, &BlackSmithMenu::SellItemQuantity, true, "BlackSmithMenu::SellItemQuantity");
    smith.upButton = ObjectOf(up);
    PictureAt(panel, "TotalCoin", {-40.f, -110.f}, {32.f, 32.f}, "castle_coin#0");
    smith.sellItemTotalPriceText = &Label(panel, "Total", {20.f, -110.f}, {100.f, 32.f}, "", 24);
    TextButton(panel, "SellButton", {0.f, -180.f}, {200.f, 56.f}, "", &language, &Language::sell)
        .onClick.Add(&smith, &BlackSmithMenu::SellItem, "BlackSmithMenu::SellItem");
}

// Builds three separate things over the inventory: the panel to use an item, a short notice with
// an energy icon, and the window that lists items received. The use panel closes through
// CloseUseItemMenu, not by plain hiding.
void LayOutUsePanels(BlackSmithMenu& smith, Language& language) {
    SceneObject& panel = OverlayPanel(*smith.inventoryMenu, "UseItemMenu", {0.f, 40.f}, {440.f, 440.f});
    smith.useItemMenu = &panel;
    CloseButton(panel, {190.f, 190.f}, &smith, &BlackSmithMenu::CloseUseItemMenu, "BlackSmithMenu::CloseUseItemMenu");
    smith.useItemImage = &PictureAt(panel, "Picture", {0.f, 120.f}, {96.f, 96.f}, {});
    smith.useItemNameText = &Label(panel, "Name", {0.f, 50.f}, {400.f, 30.f}, "", 22);
    smith.useItemInfoText = &Label(panel, "Info", {0.f, -10.f}, {400.f, 80.f}, "", 15);
    smith.useItemAmtText = &Label(panel, "Amount", {0.f, -70.f}, {200.f, 28.f}, "", 18);
    TextButton(panel, "UseButton", {0.f, -150.f}, {200.f, 56.f}, "", &language, &language.use)
        .onClick.Add(&smith, &BlackSmithMenu::UseItemButton, "BlackSmithMenu::UseItemButton");

    Image& added = PictureAt(*smith.inventoryMenu, "EnergyAdded", {0.f, 300.f}, {260.f, 48.f}, {});
    // The strip has no sprite, so its colour makes the background: white here, with dark text to
    // be readable on it.
    added.color = Color::White();
    added.blocksPointer = false;
    PictureAt(added.object(), "Icon", {-100.f, 0.f}, {36.f, 36.f}, "def_energy#0").blocksPointer = false;
    smith.itemAddedText = &Label(added.object(), "Text", {20.f, 0.f}, {200.f, 40.f}, "", 22);
    smith.itemAddedText->color = Color{0.2f, 0.24f, 0.34f, 1.f};
    added.object().SetShown(false);
    smith.itemAddedImg = &added;

    SceneObject& bag = OverlayPanel(*smith.inventoryMenu, "ItemsAddedMenu", {0.f, 40.f}, {440.f, 320.f});
    smith.itemsAddedMenu = &bag;
    // Up to four received items can be shown, at -150, -50, 50 and 150. Pictures and counts are
    // appended in pairs, so index k of both lists is the same slot. The count hangs on the picture
    // and sits 52 below its centre, just under the 80 high slot.
    for (int k = 0; k < 4; ++k) {
        const float x = -150.f + 100.f * static_cast<float>(k);
        Image& picture = Slot(bag, "Added" + std::to_string(k), {x, 50.f}, 80.f, nullptr);
        smith.itemsAddedImgs.push_back(&picture);
        smith.itemsAddedTexts.push_back(&Label(picture.object(), "Count", {0.f, -52.f}, {80.f, 26.f}, "", 20));
    }
    TextButton(bag, "OkButton", {0.f, -100.f}, {200.f, 56.f}, "", &language, &Language::confirm)
        .onClick.Add(&smith, &BlackSmithMenu::ExitItemAddedMenu, "BlackSmithMenu::ExitItemAddedMenu");
}

// The row every recipe's row is copied from: the item, how many are held, and the lock.
SceneObject& CraftRowTemplate(SceneObject& parent) {
    // The collider lets the list's selector notice a row as it slides past, as with the weapon
    // cards. The template is hidden and sits beside the list's content, not in it.
    SceneObject& row = PlaceChild(parent, "RowTemplate", {0.5f, 0.5f}, {}, craftRowSize).object();
    row.AddComponent<Image>().color = buttonColor;
    row.AddComponent<BoxCollider2D>(Vec2{0.f, 0.f});
    CraftItem& entry = row.AddComponent<CraftItem>();
    entry.itemImage = &Slot(row, "Frame", {-50.f, 0.f}, 68.f, nullptr);
    entry.itemAmt = &Label(row, "Held", {40.f, 0.f}, {90.f, 30.f}, "", 20);
    // Created last and as large as the row, so that its shade lies over the item and the count.
    // fadeLockObj is the shade itself; the icon is its child, so hiding that one object removes
    // both.
    Image& lock = PictureAt(row, "Lock", {}, craftRowSize, {});
    lock.color = Color{0.f, 0.f, 0.f, 0.6f};
    PictureAt(lock.object(), "Icon", {}, {40.f, 40.f}, "def_lock#0");
    entry.fadeLockObj = &lock.object();
    row.SetShown(false);
    return row;
}

// A lock over a set's button: a dark cover with the lock on it; the lock's parent is the cover.
SceneObject& LockCover(SceneObject& button, Vec2 size) {
    // Returns the icon rather than the cover, so hiding the result alone would leave the button
    // dark. This differs from decorButtonLock and fadeLockObj, which hold the cover itself.
    Image& cover = PictureAt(button, "Cover", {}, size, {});
    cover.color = Color{0.f, 0.f, 0.f, 0.6f};
    return PictureAt(cover.object(), "Lock", {}, {44.f, 44.f}, "def_lock#0").object();
}

// Decoration crafting: the two sets, a set's decorations, and one decoration's recipe.
void LayOutDecorationCrafting(CraftMenu& craft, Language& language) {
    // Holds three pages in one place: the sets, the decorations of a set, and a recipe. Only the
    // set page starts shown, and the parent that holds all three is hidden, so nothing appears
    // until decoration crafting is opened.
    SceneObject& decoration = PlaceChild(craft.object(), "CraftDecoMenu", {0.5f, 0.5f}, {}, {540.f, 800.f}).object();
    decoration.SetShown(false);
    craft.craftDecoMenu = &decoration;
    SceneObject& sets = PlaceChild(decoration, "DecoTopMenu", {0.5f, 0.5f}, {}, {540.f, 600.f}).object();
    craft.decoTopMenu = &sets;
    // The position in this table is the set's number: it is passed to SelectDecoTypeButton and is
    // also the index of the set's lock in decoTypeButtonsLocks. The buttons stand at heights 120
    // and -80.
    const LangTexts* setNames[] = {&language.cabin, &language.nature};
    for (int set = 0; set < 2; ++set) {
        Button& button = TextButton(sets, "SetButton" + std::to_string(set), {0.f, 120.f - 200.f * set}, {260.f, 120.f},
                                    "", &language, setNames[set]);
        button.onClick.Add(&craft, &CraftMenu::SelectDecoTypeButton, set, "CraftMenu::SelectDecoTypeButton");
        craft.decoTypeButtonsLocks.push_back(&LockCover(button.object(), {260.f, 120.f}));
    }
    TextButton(sets, "BackButton", {0.f, -300.f}, {200.f, 52.f}, "", &language, &Language::back)
        .onClick.Add(&craft, &CraftMenu::OpenCraftMenu, "CraftMenu::OpenCraftMenu");

    SceneObject& choice = PlaceChild(decoration, "DecoChoiceMenu", {0.5f, 0.5f}, {}, {540.f, 800.f}).object();
    choice.SetShown(false);
    craft.decoChoiceMenu = &choice;
    Ref<ScrollView> scroll;
    craft.decoMenuContent = &ScrollList(choice, "DecoScroll", {0.f, 40.f}, {260.f, 520.f}, false, scroll);

    SceneObject& recipe = PlaceChild(decoration, "DecoCraftMenu", {0.5f, 0.5f}, {}, {540.f, 800.f}).object();
    recipe.SetShown(false);
    craft.decoCraftMenu = &recipe;
    craft.currDecoItemParent = &PlaceChild(recipe, "Preview", {0.5f, 0.5f}, {0.f, 230.f}, {120.f, 120.f}).object();
    craft.decoQtyText = &Label(recipe, "Stock", {150.f, 230.f}, {100.f, 30.f}, "", 20);
    const char* parts[] = {"item_nails#0", "item_plank#0", "item_rope#0", "item_glass#0", "item_shell#0", "item_paint#0"};
    // The loop follows the size of decoNeedTexts, so parts must have at least that many pictures,
    // in the same order as the materials whose amounts are written into those texts.
    for (size_t i = 0; i < craft.decoNeedTexts.size(); ++i) {
        // Fills two columns row by row: the remainder picks the column and the whole division
        // picks the row. Index 0 lands at (-110, 90), index 3 at (110, 10) and index 5 at (110,
        // -70).
        const Vec2 at{-110.f + 220.f * static_cast<float>(i % 2), 90.f - 80.f * static_cast<float>(i / 2)};
        SceneObject& cell = PlaceChild(recipe, "Need" + std::to_string(i), {0.5f, 0.5f}, at, {200.f, 70.f}).object();
        Slot(cell, "Item", {-60.f, 0.f}, 60.f, nullptr).sprite = SpriteOf(parts[i]);
        craft.decoNeedTexts[i] = &Label(cell, "Text", {40.f, 0.f}, {100.f, 30.f}, "", 20);
    }
    PictureAt(recipe, "GoldCoin", {-60.f, -160.f}, {36.f, 36.f}, "castle_coin#0");
    craft.decoGoldText = &Label(recipe, "Gold", {30.f, -160.f}, {130.f, 30.f}, "", 20);
    Button& make = TextButton(recipe, "CraftButton", {0.f, -230.f}, {200.f, 56.f}, "", &language, &Language::craft);
    make.onClick.Add(&craft, &CraftMenu::CraftDecoItemButton, "CraftMenu::CraftDecoItemButton");
    craft.decoCraftButton = ObjectOf(make);
    craft.decoCraftedFX = &Sparkle(recipe, "Crafted", {0.f, 230.f}, 160.f);
    // One back button serves both the list page and the recipe page. It does not need to know
    // which is showing: it closes both and then opens the decoration menu again.
    Button& back = TextButton(decoration, "BackButton", {0.f, -300.f}, {200.f, 52.f}, "", &language, &Language::back);
    back.onClick.Add(&Closer(recipe), &MenuPanel::Close, "MenuPanel::Close");
    back.onClick.Add(&Closer(choice), &MenuPanel::Close, "MenuPanel::Close");
    back.onClick.Add(&craft, &CraftMenu::OpenCraftDecorMenu, "CraftMenu::OpenCraftDecorMenu");
    // As the first sibling it is drawn behind the pages. The set page has its own back button at
    // the same spot, which leads to the craft menu and must lie over this one while that page is
    // shown.
    decoration.FindChild("BackButton")->SetAsFirstSibling();
}

// Lays out the menu on the craft menu's existing object, which is why the rect and the background
// are added by hand instead of through Panel. Its top page leads to items, tools or decorations;
// items and tools share one list page.
void LayOutCraftMenu(BlackSmithMenu& smith, Language& language) {
    CraftMenu& craft = *smith.craftMenu;
    SceneObject& menu = craft.object();
    menu.SetAsLastSibling();  // over the blacksmith's own pages
    menu.AddComponent<UiRect>().Stretch();
    menu.AddComponent<Image>().color = panelColor;
    language.Bind(Label(menu, "Title", {0.f, 400.f}, {400.f, 40.f}, CurrentText(Language::craft), 24), Language::craft);
    CloseButton(menu, {230.f, 400.f}, &craft, &CraftMenu::CloseCraftMenu, "CraftMenu::CloseCraftMenu");

    SceneObject& top = PlaceChild(menu, "TopMenu", {0.5f, 0.5f}, {}, {540.f, 600.f}).object();
    craft.topMenu = &top;
    // Both picture buttons open the same list through OpenCrafting; the flag chooses what it
    // holds, true for items and false for tools.
    PictureButton(top, "ItemsButton", {0.f, 180.f}, {140.f, 140.f}, "item_potion_red#0")
        .onClick.Add(&craft, &CraftMenu::OpenCrafting, true, "CraftMenu::OpenCrafting");
    PictureButton(top, "ToolsButton", {0.f, 0.f}, {140.f, 140.f}, "item_hammer#0")
        .onClick.Add(&craft, &CraftMenu::OpenCrafting, false, "CraftMenu::OpenCrafting");
    Button& decor = TextButton(top, "DecorButton", {0.f, -180.f}, {200.f, 80.f}, "", &language, &language.decor);
    decor.onClick.Add(&craft, &CraftMenu::OpenCraftDecorMenu, "CraftMenu::OpenCraftDecorMenu");
    // The cover is a child of the button and has its full size, so it lies over the label and
    // takes the pointer's clicks while shown. decorButtonLock is the cover, and its icon goes with
    // it.
    Image& lock = PictureAt(decor.object(), "Lock", {}, {200.f, 80.f}, {});
    lock.color = Color{0.f, 0.f, 0.f, 0.6f};
    PictureAt(lock.object(), "Icon", {}, {44.f, 44.f}, "def_lock#0");
    craft.decorButtonLock = &lock.object();

    SceneObject& list = PlaceChild(menu, "CraftItemMenu", {0.5f, 0.5f}, {}, {540.f, 800.f}).object();
    list.SetShown(false);
    craft.craftItemMenu = &list;
    Ref<ScrollView> scroll;
    UiRect& content = ScrollList(list, "CraftScroll", {-130.f, 40.f}, {220.f, 440.f}, false, scroll);
    craft.craftScroll = scroll;
    craft.scrollContent = &content;
    craft.craftItemPrefab = &CraftRowTemplate(list);
    // Centred on the list at the same position, so the recipe in the middle is the one marked. The
    // flag is set on the returned Selector to tell it apart from the weapon list's, which is
    // marked by a tag instead.
    ListSelector(list, {-130.f, 40.f}, {craftRowSize.x + 20.f, craftRowSize.y + 12.f}, false, smith).isItemOrDeco = true;

    Image& frame = PictureAt(list, "RecipeFrame", {120.f, 40.f}, {230.f, 520.f}, {});
    frame.color = slotColor;
    craft.itc = &PictureAt(list, "Item", {120.f, 240.f}, {96.f, 96.f}, {});
    craft.itc->preserveAspect = true;
    craft.itemCraftedFX = &Sparkle(list, "Crafted", {120.f, 240.f}, 150.f);
    craft.itcName = &Label(list, "Name", {120.f, 170.f}, {220.f, 30.f}, "", 18);
    // One line per possible ingredient, going down in steps of 66 from height 100, so the first
    // three are at 100, 34 and -32. Picture and amount share the index i.
    for (size_t i = 0; i < craft.itemsNeeded.size(); ++i) {
        const float y = 100.f - 66.f * static_cast<float>(i);
        craft.itemsNeeded[i] = &Slot(list, "Need" + std::to_string(i), {70.f, y}, 60.f, nullptr);
        craft.itemNeededQty[i] = &Label(list, "NeedText" + std::to_string(i), {165.f, y}, {100.f, 30.f}, "", 20);
    }
    PictureAt(list, "GoldCoin", {70.f, -110.f}, {36.f, 36.f}, "castle_coin#0");
    craft.goldNeeded = &Label(list, "Gold", {165.f, -110.f}, {110.f, 30.f}, "", 18);
    Button& make = TextButton(list, "CraftButton", {120.f, -175.f}, {190.f, 56.f}, "", &language, &Language::craft);
    make.onClick.Add(&craft, &CraftMenu::CraftItemButton, "CraftMenu::CraftItemButton");
    craft.craftButton = ObjectOf(make);
    TextButton(list, "BackButton", {0.f, -300.f}, {200.f, 52.f}, "", &language, &Language::back)
        .onClick.Add(&craft, &CraftMenu::OpenCraftMenu, "CraftMenu::OpenCraftMenu");
    LayOutDecorationCrafting(craft, language);
}

// The decoration templates of both sets, as the house level copies them, each with its list row.
void LayOutDecorationTemplates(CraftMenu& craft, const RecordSet& records) {
    // Makes two linked objects per record: a world object with the sprite and the Decoration, and
    // a list row with the count and button. The Decoration keeps its row in decoMenuItem.
    // craft.decoMenu must be set, and craft.sl too, since it is copied here.
    DecoMenu& menu = *craft.decoMenu;
    menu.sl = craft.sl;
    // Hiding this parent hides all the rows, so they need no hiding of their own and a copy placed
    // under a shown list does not have to be switched on.
    SceneObject& rows = PlaceChild(craft.object(), "DecoRowTemplates", {0.5f, 0.5f}, {}, craftRowSize).object();
    rows.SetShown(false);
    // Covers sets 0 and 1 only, so records.decorationSets may hold no more than two. The name and
    // index form the object names, such as Wood0 or TreeHouse3, and a decoration and its row share
    // the same one.
    const char* const names[] = {"Wood", "TreeHouse"};
    for (size_t set = 0; set < records.decorationSets.size(); ++set) {
        auto& templates = set == 0 ? menu.woodDecos : menu.treeHouseDecos;
        for (size_t i = 0; i < records.decorationSets[set].size(); ++i) {
            const DecorationRecord& record = records.decorationSets[set][i];
            const std::string name = std::string(names[set]) + std::to_string(i);
            SceneObject& holder = menu.object().CreateChild(name);
            holder.SetShown(false);
            SpriteRenderer& look = holder.AddComponent<SpriteRenderer>();
            look.sprite = SpriteOf(record.picture);
            look.sortingOrder = 1;
            Decoration& deco = holder.AddComponent<Decoration>();
            // Assigns only the record part of the Decoration; the cast to the base type leaves the
            // members that Decoration adds, such as decoMenuItem, as they were.
            static_cast<DecorationRecord&>(deco) = record;
            SceneObject& row = PlaceChild(rows, name, {0.5f, 0.5f}, {}, craftRowSize).object();
            row.AddComponent<Image>().color = buttonColor;
            Slot(row, "Frame", {-50.f, 0.f}, 68.f, nullptr).sprite = SpriteOf(record.picture);
            DecorMenuItem& entry = row.AddComponent<DecorMenuItem>();
            entry.quantityOwnedText = &Label(row, "Owned", {40.f, 0.f}, {90.f, 30.f}, "0", 20);
            row.AddComponent<Button>().onClick.Add(&entry, &DecorMenuItem::OnDecoChoice, "DecorMenuItem::OnDecoChoice");
            deco.decoMenuItem = &row;
            templates.push_back(&deco);
        }
    }
}
}  // namespace

// Must be called with smith.craftMenu and its decoMenu already set, as both are used without a
// check. It appends to lists such as weaponChoices and legendImages, so a second call on the same
// menu would add every entry twice.
void LayOutBlackSmith(BlackSmithMenu& smith, CastleWindow& hub, SaveLoad& sl, Language& language,
                      const RecordSet& records) {
    smith.sl = &sl;
    smith.cw = &hub;
    // Has to come before LayOutDecorationTemplates, which passes this pointer on to the decoration
    // menu.
    smith.craftMenu->sl = &sl;
    smith.shakeManager = &smith.object().AddComponent<ShakeManager>();
    LayOutFrontPage(smith, language);
    LayOutForge(smith, static_cast<int>(records.heroes.size()), language);
    // Follows LayOutForge because its panel is attached to the forge page; in the same way the
    // sell and use panels follow LayOutInventory. Swapping either pair would dereference a page
    // that is not there yet.
    LayOutFortifyPanel(smith, language);
    LayOutInventory(smith, language);
    LayOutSellPanel(smith, language);
    LayOutUsePanels(smith, language);
    LayOutCraftMenu(smith, language);
    LayOutDecorationTemplates(*smith.craftMenu, records);
}
