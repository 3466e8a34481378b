// The house decoration editor's panels over the story window, and the templates it copies onto the house level.
#include "castle/DecoScene.h"

#include <string>

#include "battle/DamageText.h"
#include "castle/DecoMenu.h"
#include "core/Palette.h"
#include "core/PlayAnim_SpriteRend.h"
#include "core/SaveLoad.h"
#include "core/SceneLayout.h"
#include "core/ShakeManager.h"
#include "map/StoryMap.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/UiRect.h"
#include "text/Language.h"

namespace {
const Color panel = palette::slate.WithAlpha(0.95f);
const Color buttonColor = palette::steel;
const Color arrow = palette::snow.WithAlpha(0.8f);

// A labelled button in the language of the moment, calling the editor.
template <class... A>
SceneObject& WordButton(SceneObject& parent, const char* name, const LangTexts& words, Language* language, Vec2 at,
                        Vec2 size, DecoMenu& deco, void (DecoMenu::*handler)(A...), A... argument) {
    // The handler's parameter and the argument both fix A, so their types must match exactly: a
    // handler taking int needs an int, not a size_t.
    Image& image = UiImage(parent, name, {0.5f, 0.5f}, at, size, buttonColor);
    Text& label = UiLabel(image.object(), "Label", {0.5f, 0.5f}, {}, size - Vec2{10.f, 8.f}, CurrentText(words), 20);
    // A label the editor rewrites itself passes no language, as SetDecoButton does, since
    // SetButtonText switches it between two texts.
    if (language) language->Bind(label, words);
    image.object().AddComponent<Button>().onClick.Add(&deco, handler, argument...);
    return image.object();
}

// Built hidden, 40 units above the centre; the editor's methods decide which panel is shown.
SceneObject& Panel(SceneObject& parent, const char* name, Vec2 size) {
    Image& back = UiImage(parent, name, {0.5f, 0.5f}, {0.f, 40.f}, size, panel);
    back.object().SetShown(false);
    return back.object();
}

void LayOutTopMenu(SceneObject& root, DecoMenu& deco, Language* language) {
    SceneObject& top = Panel(root, "TopButtonMenu", {300.f, 380.f});
    deco.topButtonMenu = &top;
    // The words decor and walls belong to the language object, so without one the label falls back
    // to a shared text; remove and exit need no object.
    WordButton(top, "DecorateButton", language ? language->decor : Language::set, language, {0.f, 120.f},
               {220.f, 64.f}, deco, &DecoMenu::OpenDecoTypeChoiceMenu);
    WordButton(top, "WallsButton", language ? language->walls : Language::set, language, {0.f, 40.f}, {220.f, 64.f},
               deco, &DecoMenu::OpenWallsMenu);
    WordButton(top, "RemoveButton", Language::remove, language, {0.f, -40.f}, {220.f, 64.f}, deco,
               &DecoMenu::OnRemoveDecoOrWallsButton);
    WordButton(top, "ExitButton", Language::exit, language, {0.f, -120.f}, {220.f, 64.f}, deco, &DecoMenu::ExitTopMenu);
}

// The two sets, each behind its lock until unlocked, with the switch to its house style below it.
void LayOutSetChoice(SceneObject& root, DecoMenu& deco, Language* language) {
    SceneObject& sets = Panel(root, "DecorTypeChoiceMenu", {420.f, 520.f});
    deco.decorTypeChoiceMenu = &sets;
    for (int set = 0; set < DecoMenu::setCount; ++set) {
        // Puts the sets at y 150 and -70. Each style button sits 80 lower, at 70 and -150, which
        // leaves 5 units below a button 110 high.
        const float y = 150.f - 220.f * static_cast<float>(set);
        const LangTexts& name = !language ? Language::set : set == 0 ? language->cabin : language->nature;
        SceneObject& button =
            WordButton(sets, ("SetButton" + std::to_string(set)).c_str(), name, language, {0.f, y}, {260.f, 110.f}, deco,
                       &DecoMenu::SelectDecoTypeButton, set);
        // The lock must be a direct child of the cover: OpenDecoTypeChoiceMenu knows just the lock
        // and hides its parent, so lock and shade vanish together.
        Image& cover = UiImage(button, "Cover", {0.5f, 0.5f}, {}, {260.f, 110.f}, Color{0.f, 0.f, 0.f, 0.6f});
        Image& lock = UiImage(cover.object(), "Lock", {0.5f, 0.5f}, {}, {44.f, 44.f}, Color::White());
        lock.sprite = SpriteOf("def_lock#0");
        // Pushed in set order, since the place in this list and in decoSetTypeButtons is the set
        // number the editor looks up.
        deco.decoTypeButtonsLocks.push_back(&lock.object());
        SceneObject& style = UiImage(sets, ("StyleButton" + std::to_string(set)).c_str(), {0.5f, 0.5f},
                                     {0.f, y - 80.f}, {200.f, 40.f}, buttonColor)
                                 .object();
        UiLabel(style, "Label", {0.5f, 0.5f}, {}, {190.f, 36.f}, "Style");
        style.AddComponent<Button>().onClick.Add(&deco, &DecoMenu::SetDecoTypeChangeType, set);
        deco.decoSetTypeButtons.push_back(&style);
    }
    WordButton(sets, "BackButton", Language::back, language, {0.f, -220.f}, {200.f, 52.f}, deco, &DecoMenu::OpenTopMenu);
}

void LayOutDecorationList(SceneObject& root, DecoMenu& deco, Language* language) {
    SceneObject& list = Panel(root, "DecorChoiceMenu", {420.f, 760.f});
    deco.decorChoiceMenu = &list;
    SceneObject& content = UiChild(list, "Content", {0.5f, 1.f}, {0.f, -20.f}, {400.f, 660.f});
    UiRect& rect = *content.GetComponent<UiRect>();
    // Hangs the content from its top edge, 20 units under the panel's. It ends 680 below that edge
    // and the back button starts at 694, so the two do not overlap.
    rect.pivot = {0.5f, 1.f};
    deco.decoMenuContent = &rect;
    WordButton(list, "BackButton", Language::back, language, {0.f, -340.f}, {200.f, 52.f}, deco,
               &DecoMenu::OpenDecoTypeChoiceMenu);
}

void LayOutWallChoice(SceneObject& root, DecoMenu& deco, Language* language) {
    SceneObject& walls = Panel(root, "WallsChoiceMenu", {420.f, 420.f});
    deco.wallsChoiceMenu = &walls;
    for (int i = 0; i < 6; ++i) {
        // Three columns and two rows, 130 apart: choice 4 is column 1, row 1, at x 0, y -20.
        const Vec2 at{-130.f + 130.f * static_cast<float>(i % 3), 110.f - 130.f * static_cast<float>(i / 3)};
        Image& frame = UiImage(walls, ("Wall" + std::to_string(i)).c_str(), {0.5f, 0.5f}, at, {104.f, 104.f}, buttonColor);
        // OnWallsChoice uses this number for both the preview in innerWalls and the kind in
        // DecoGrid::wallChoices, so buttons, previews and kinds must keep one order.
        frame.object().AddComponent<Button>().onClick.Add(&deco, &DecoMenu::OnWallsChoice, i);
        // Left without a sprite here; OpenWallsMenu fills it from the sheet of the current style.
        deco.innerWallButtons.push_back(&UiImage(frame.object(), "Picture", {0.5f, 0.5f}, {}, {80.f, 80.f}, Color::White()));
    }
    WordButton(walls, "BackButton", Language::back, language, {0.f, -160.f}, {200.f, 52.f}, deco, &DecoMenu::OpenTopMenu);
}

// The cursor's arrows, the Set or Remove button and the way back from placing.
void LayOutPlacing(SceneObject& root, DecoMenu& deco, Language* language) {
    SceneObject& pad = UiChild(root, "DecoMoveButtons", {1.f, 0.f}, {-110.f, 200.f}, {180.f, 180.f});
    struct Arrow {
        const char* name;
        Vec2 at;
        int dir;
    };
    // The last number is the direction MoveButton reads: 0 and 1 change the row, 2 and 3 the
    // column.
    for (const Arrow& a : {Arrow{"UpButton", {0.f, 60.f}, 0}, Arrow{"DownButton", {0.f, -60.f}, 1},
                           Arrow{"LeftButton", {-60.f, 0.f}, 2}, Arrow{"RightButton", {60.f, 0.f}, 3}}) {
        Image& image = UiImage(pad, a.name, {0.5f, 0.5f}, a.at, {56.f, 56.f}, arrow);
        image.object().AddComponent<Button>().onClick.Add(&deco, &DecoMenu::MoveButton, a.dir);
    }
    pad.SetShown(false);
    deco.decoMoveButtons = &pad;
    SceneObject& set = WordButton(root, "SetDecoButton", Language::set, nullptr, {0.f, -360.f}, {200.f, 64.f}, deco,
                                  &DecoMenu::OnSetDecoButton);
    set.GetComponent<UiRect>()->SetAnchors({0.5f, 0.5f});
    // Kept so SetButtonText can turn the same button into Remove; OnSetDecoButton then acts by
    // mode.
    deco.setDecoText = set.GetComponentInChildren<Text>(true);
    set.SetShown(false);
    deco.setDecoButton = &set;
    // Ends at x -110, 10 units short of the Set button's left edge at -100.
    SceneObject& back = WordButton(root, "BackPlaceButton", Language::back, language, {-180.f, -360.f}, {140.f, 56.f},
                                   deco, &DecoMenu::OnBackPlaceButton);
    back.SetShown(false);
    deco.backPlaceButton = &back;
}

// What the editor copies onto the house level: the wall previews, the remove pointer and the dust cloud.
void LayOutWorldTemplates(DecoMenu& deco) {
    // The parent stays hidden, so the templates are not drawn; the copies live under the map
    // container, outside it, and are shown by the editor.
    SceneObject& templates = deco.object().CreateChild("EditorTemplates");
    templates.SetShown(false);
    for (int i = 0; i < 6; ++i) {
        SceneObject& wall = templates.CreateChild("InnerWall" + std::to_string(i));
        // No sprite yet, as it depends on the style when the wall is chosen. Order 3 lies under
        // the 4 of the hand and the cloud.
        wall.AddComponent<SpriteRenderer>().sortingOrder = 3;
        deco.innerWalls.push_back(&wall);
    }
    SceneObject& hand = templates.CreateChild("RemoveHand");
    SpriteRenderer& pointer = hand.AddComponent<SpriteRenderer>();
    pointer.sprite = SpriteOf("def_arrow#0");
    pointer.sortingOrder = 4;
    deco.removeHandPrefab = &hand;
    SceneObject& poof = templates.CreateChild("CloudPoof");
    poof.AddComponent<SpriteRenderer>().sortingOrder = 4;
    PlayAnim_SpriteRend& anim = poof.AddComponent<PlayAnim_SpriteRend>();
    anim.anims = SpriteSets::Load("fx_cloud_small").frames;
    anim.animSpeed = 0.1f;
    // Lets the cloud hide itself when its frames end; the editor has no step that does so after
    // PlayPoof.
    anim.deactivateOnEnd = true;
    deco.cloudPoof = &poof;
}
}  // namespace

void LayOutDecoEditor(DecoMenu& deco, StoryMap& story) {
    deco.sm = &story;
    Language* language = story.sl ? story.sl->language.get() : nullptr;
    SceneObject& window = story.object();
    // Lives on the story window rather than under the editor's root, which is hidden while the
    // editor is closed; there it could not be pressed to open it.
    Image& decorate = UiImage(window, "DecorButton", {0.f, 0.f}, {90.f, 110.f}, {140.f, 56.f}, buttonColor);
    Text& label = UiLabel(decorate.object(), "Label", {0.5f, 0.5f}, {}, {130.f, 48.f}, "", 20);
    if (language) {
        label.text = CurrentText(language->decor);
        language->Bind(label, language->decor);
    }
    decorate.object().AddComponent<Button>().onClick.Add(&deco, &DecoMenu::OpenDecorMenu);
    decorate.object().SetShown(false);
    deco.decorButton = &decorate.object();

    // One switch for the whole editor: the panels keep their own shown state under it, and
    // OpenDecorMenu resets them at each opening.
    SceneObject& root = Stretched(window, "DecoEditor");
    root.SetShown(false);
    deco.allDecoMenu = &root;
    deco.shakeManager = &root.AddComponent<ShakeManager>();
    // Made before the panels so they are drawn over it, and large enough to cover the window
    // around them. Without pointer blocking it dims the view but lets presses through.
    Image& fader = UiImage(root, "TopFader", {0.5f, 0.5f}, {}, {4000.f, 4000.f}, Color::Black().WithAlpha(0.4f));
    fader.blocksPointer = false;
    deco.topFader = &fader.object();
    deco.totalPointsText =
        &UiLabel(root, "TotalPoints", {0.5f, 1.f}, {0.f, -50.f}, {300.f, 48.f}, "", 28, palette::gold);
    // A single text for gains and losses, hidden until SummonPointsText shows it.
    Text& points = UiLabel(root, "PointsText", {0.5f, 0.5f}, {0.f, 120.f}, {200.f, 48.f}, "", 28);
    DamageText& pop = points.object().AddComponent<DamageText>();
    pop.text = &points;
    points.object().SetShown(false);
    deco.pointsText = &pop;
    LayOutTopMenu(root, deco, language);
    LayOutSetChoice(root, deco, language);
    LayOutDecorationList(root, deco, language);
    LayOutWallChoice(root, deco, language);
    LayOutPlacing(root, deco, language);
    LayOutWorldTemplates(deco);
}
