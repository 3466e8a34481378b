/*
 * Builds small interface scenes, injects pointer, key and text input, and checks which control
 * reacts and with what. The fixture sets the screen to the canvas's reference size, so one
 * reference unit is one pixel until a test changes the screen. A test adds its controls, runs a
 * frame, injects input and runs another frame; then it reads the control's state or the calls a
 * Recorder kept. Hit tests can also be asked directly, without a tap. The screen and the input are
 * program-wide state, reset when a test ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/EventSystem.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/InputField.h"
#include "platform/ScrollView.h"
#include "platform/Slider.h"
#include "platform/TapArea.h"
#include "platform/Text.h"
#include "platform/ToggleGroup.h"
#include "platform/UiCanvas.h"
#include "platform/UiRect.h"
#include "support/EngineTest.h"

namespace {
// Records what its handlers were called with.
class Recorder : public Component {
public:
    // One entry per call, in call order, so a single comparison checks both the order of the
    // handlers and their arguments.
    std::vector<std::string> calls;
    void Plain() { calls.push_back("plain"); }
    void WithInt(int v) { calls.push_back("int " + std::to_string(v)); }
    void WithBool(bool v) { calls.push_back(v ? "bool true" : "bool false"); }
    void WithString(const std::string& v) { calls.push_back("string " + v); }
    void WithObject(SceneObject* o) { calls.push_back("object " + (o ? o->name : std::string("none"))); }
    void WithFloat(float v) { calls.push_back("float " + std::to_string(static_cast<int>(v))); }
};

// Runs an action once, in its first frame hook.
class OnceInFrame : public Component {
public:
    std::function<void()> action;
    void OnFrame() override {
        // The member is emptied before the call, so later frames find nothing to run, and the
        // running function lives in a local.
        if (auto run = std::exchange(action, nullptr)) run();
    }
};

class UiTest : public EngineTest {
protected:
    UiTest() {
        Device::SetScreenSize(540, 960);
        Input::Reset();
        engine.AddSystem(input);
        engine.AddSystem(events);
        canvasObject = &root().CreateChild("Canvas");
        auto& canvas = canvasObject->AddComponent<UiCanvas>();
        canvas.referenceResolution = {540.f, 960.f};
    }
    ~UiTest() override {
        Input::Reset();
        Device::Reset();
    }

    // A panel with an image at a place in reference units (bottom-left corner), child of `parent`.
    SceneObject& Panel(std::string name, Rect r, SceneObject* parent = nullptr) {
        SceneObject& o = (parent ? *parent : *canvasObject).CreateChild(std::move(name));
        auto& rect = o.AddComponent<UiRect>();
        // A point anchor and a pivot in the same corner make sizeDelta the whole size and the
        // anchored position the bottom-left corner, measured from the parent's corner.
        rect.SetAnchors({0.f, 0.f});
        rect.pivot = {0.f, 0.f};
        rect.sizeDelta = {r.width, r.height};
        rect.SetAnchoredPosition({r.x, r.y});
        // The image gives the panel something a tap can hit, even without a control on it.
        o.AddComponent<Image>();
        return o;
    }

    // Press and release are injected together and one frame handles them, so handlers have run
    // when this returns.
    void Tap(Vec2 p) {
        Input::InjectClick(p);
        RunFrames(1);
    }

    InputSystem input;
    EventSystem events;
    SceneObject* canvasObject = nullptr;
};
}  // namespace

TEST_F(UiTest, ButtonsCallTheirHandlersWithTheirArguments) {
    SceneObject& panel = Panel("Button", {100, 100, 200, 80});
    auto& button = panel.AddComponent<Button>();
    auto& rec = root().CreateChild("Recorder").AddComponent<Recorder>();
    button.onClick.Add(&rec, &Recorder::Plain);
    // The argument is bound when the handler is added, and the click itself supplies none.
    button.onClick.Add(&rec, &Recorder::WithInt, 7);
    button.onClick.Add(&rec, &Recorder::WithBool, true);
    button.onClick.Add(&rec, &Recorder::WithString, "Shop");
    button.onClick.Add(&rec, &Recorder::WithObject, &panel);
    RunFrames(1);

    Tap({150, 120});
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"plain", "int 7", "bool true", "string Shop", "object Button"}));

    rec.calls.clear();
    Tap({350, 120});  // beside it
    button.interactable = false;
    Tap({150, 120});
    EXPECT_TRUE(rec.calls.empty());
}

TEST_F(UiTest, TheTopmostGraphicTakesTheTapAndBlocksWhatIsBelow) {
    auto& rec = root().CreateChild("Recorder").AddComponent<Recorder>();
    SceneObject& below = Panel("Below", {0, 0, 300, 300});
    below.AddComponent<Button>().onClick.Add(&rec, &Recorder::WithString, "below");
    // The cover has an image but no button: it swallows taps between 100 and 300 without calling
    // anything.
    SceneObject& cover = Panel("Cover", {100, 100, 300, 300});
    RunFrames(1);

    Tap({150, 150});  // under the cover: blocked
    Tap({50, 50});    // only the lower button
    EXPECT_EQ(rec.calls, std::vector<std::string>{"string below"});

    cover.GetComponent<Image>()->blocksPointer = false;
    Tap({150, 150});
    // The count rises from 1 to 2 because the tap now passes through to the lower button.
    EXPECT_EQ(rec.calls.size(), 2u);
    cover.SetShown(false);
    EXPECT_EQ(events.HitTest({350, 350}), nullptr);
}

TEST_F(UiTest, ATapHitsWhatIsDrawnOnTopWhereverItIs) {
    // Overlapping panels in two canvases (the later made drawn below), a graphic that lets taps through, a bare
    // tap area and a scroll view whose content reaches past it.
    SceneObject& low = Panel("Low", {0, 0, 300, 300});
    // Reaches past its parent's right edge, to x 350, and under the cover made after it.
    Panel("LowChild", {50, 50, 300, 100}, &low);
    SceneObject& cover = Panel("Cover", {200, 100, 200, 100});
    Panel("Glass", {0, 200, 540, 100}).GetComponent<Image>()->blocksPointer = false;
    SceneObject& view = Panel("View", {300, 300, 200, 200});
    view.AddComponent<ScrollView>();
    // On screen it spans x 300 to 540 and y 200 to 600, but the view shows only 300 to 500 of
    // each.
    Panel("Content", {0, -100, 240, 400}, &view);
    SceneObject& under = root().CreateChild("Under");
    // Order -1 puts this canvas below the first one although it comes later in the scene; its
    // stretched area catches each point nothing else takes.
    under.AddComponent<UiCanvas>().sortingOrder = -1;
    SceneObject& area = under.CreateChild("Area");
    auto& rect = area.AddComponent<UiRect>();
    rect.Stretch();
    area.AddComponent<TapArea>();
    RunFrames(1);

    // A second answer to compare with HitTest: the items come in drawing order, so the walk goes
    // backwards and stops at the first that blocks, is not clipped away there and contains the
    // point. An item without a graphic, such as the tap area, counts as blocking.
    const auto drawnOnTop = [&](Vec2 p) -> SceneObject* {
        const std::vector<UiItem> items = CollectUi(root());
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            if ((!it->graphic || it->graphic->blocksPointer) && (!it->clip || it->clip->Contains(p.x, p.y)) &&
                it->screenRect.Contains(p.x, p.y))
                return it->object;
        return nullptr;
    };
    // A 40 pixel grid over the whole screen: 14 columns by 24 rows, 336 points.
    for (float x = 10.f; x < 540.f; x += 40.f)
        for (float y = 10.f; y < 960.f; y += 40.f) {
            SceneObject* hit = events.HitTest({x, y});
            EXPECT_EQ(hit, drawnOnTop({x, y})) << "at " << x << ", " << y << ": " << (hit ? hit->Path() : "nothing");
        }
    EXPECT_EQ(events.HitTest({100, 250}), &low) << "through the glass";
    EXPECT_EQ(events.HitTest({250, 130}), &cover) << "over the lower panel's child";
    EXPECT_EQ(events.HitTest({530, 350}), &area) << "the content beyond its view";
}

TEST_F(UiTest, CanvasesMadeMovedHiddenOrDestroyedInAFrameTakeTapsInSceneOrder) {
    // Two canvases of the same sorting order, each covered by a button; the later in scene order is on top.
    struct Scene {
        SceneObject& holder;
        SceneObject& first;   // holds canvas A
        SceneObject& second;  // holds canvas B, after `first`
        SceneObject& a;
        SceneObject& b;
    };
    struct Case {
        const char* change;
        std::function<void(Scene&)> apply;
        const char* onTop;  // the button that takes a tap on the middle of the screen; empty: none
    };
    // Makes a canvas whose child 0 is a button filling the screen; the button has the bare name,
    // the canvas the name with "Canvas" in front.
    const auto addCanvas = [](SceneObject& parent, const char* name) -> SceneObject& {
        SceneObject& canvas = parent.CreateChild(std::string("Canvas") + name);
        canvas.AddComponent<UiCanvas>();
        SceneObject& face = canvas.CreateChild(name);
        face.AddComponent<UiRect>().Stretch();
        face.AddComponent<Image>();
        face.AddComponent<Button>();
        return canvas;
    };
    const std::vector<Case> cases = {
        {"nothing", [](Scene&) {}, "B"},
        {"B moved before A among the holders", [](Scene& s) { s.second.SetAsFirstSibling(); }, "A"},
        {"A's holder moved last", [](Scene& s) { s.first.SetAsLastSibling(); }, "A"},
        {"A re-parented below a later object", [](Scene& s) { s.a.SetParent(&s.holder.CreateChild("Later")); }, "A"},
        {"A re-parented inside B", [](Scene& s) { s.a.SetParent(&s.b); }, "A"},
        {"B re-parented inside A", [](Scene& s) { s.b.SetParent(&s.a); }, "B"},
        {"B hidden", [](Scene& s) { s.b.SetShown(false); }, "A"},
        {"B's holder hidden", [](Scene& s) { s.second.SetShown(false); }, "A"},
        {"B hidden and shown again", [](Scene& s) { s.b.SetShown(false); s.b.SetShown(true); }, "B"},
        {"B moved into a hidden object",
         [](Scene& s) {
             // B itself stays shown; only its new parent is hidden, and that must be enough.
             SceneObject& hidden = s.holder.CreateChild("Hidden");
             hidden.SetShown(false);
             s.b.SetParent(&hidden);
         },
         "A"},
        {"B's canvas disabled", [](Scene& s) { s.b.GetComponent<UiCanvas>()->SetEnabled(false); }, "A"},
        {"B destroyed", [](Scene& s) { Destroy(&s.b); }, "A"},
        {"B's holder destroyed", [](Scene& s) { Destroy(&s.second); }, "A"},
        {"B's canvas destroyed", [](Scene& s) { Destroy(s.b.GetComponent<UiCanvas>()); }, "A"},
        {"everything destroyed", [](Scene& s) { Destroy(&s.a); Destroy(&s.b); }, ""},
        {"a canvas made after B", [&](Scene& s) { addCanvas(s.holder, "C"); }, "C"},
        {"a canvas made inside A's holder", [&](Scene& s) { addCanvas(s.first, "C"); }, "B"},
        {"a canvas made first among the holders", [&](Scene& s) { addCanvas(s.holder, "C").SetAsFirstSibling(); }, "B"},
        {"a canvas made after B, then B's holder moved after it",
         [&](Scene& s) {
             // C is on top for a moment, then B's holder becomes the last sibling, so B is drawn
             // after it.
             addCanvas(s.holder, "C");
             s.second.SetAsLastSibling();
         },
         "B"},
        {"A sorted above B", [](Scene& s) { s.a.GetComponent<UiCanvas>()->sortingOrder = 1; }, "A"},
    };
    const Vec2 middle{270, 480};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        SceneObject& holder = root().CreateChild("Case");
        SceneObject& first = holder.CreateChild("First");
        SceneObject& second = holder.CreateChild("Second");
        Scene scene{holder, first, second, addCanvas(first, "A"), addCanvas(second, "B")};
        std::vector<std::string> tapped;
        for (Button* button : holder.GetComponentsInChildren<Button>(true))
            button->onClick.AddFunction([&tapped, name = button->object().name] { tapped.push_back(name); });
        RunFrames(1);
        // Each case starts from B on top, so a result of "A" can come only from the change.
        ASSERT_EQ(events.HitTest(middle), &scene.b.child(0));

        // The change comes in a frame hook, and the hit right after it in the same frame.
        std::string hitInFrame = "?";
        // The name starts as "?", which no case expects, so a hook that did not run fails the
        // comparison below.
        holder.AddComponent<OnceInFrame>().action = [&] {
            c.apply(scene);
            // C exists only after the change, so its handler is added here and not with the
            // others.
            for (Button* button : holder.GetComponentsInChildren<Button>(true))
                if (button->object().name == "C")
                    button->onClick.AddFunction([&tapped] { tapped.push_back("C"); });
            // Asked before the frame ends: the answer must follow the change at once, not an order
            // kept from before it.
            SceneObject* hit = events.HitTest(middle);
            hitInFrame = hit ? hit->name : "";
        };
        RunFrames(1);
        EXPECT_EQ(hitInFrame, c.onTop) << "in the frame of the change";
        Tap(middle);
        EXPECT_EQ(tapped, c.onTop[0] ? std::vector<std::string>{c.onTop} : std::vector<std::string>{})
            << "a tap in the next frame";
        // The buttons' handlers refer to this round's list, so their tree goes before the list
        // does and before the next case builds its own.
        Destroy(&holder);
        RunFrames(1);
    }
    EXPECT_EQ(events.HitTest(middle), nullptr);
}

TEST_F(UiTest, AClickOnAChildGoesToTheButtonAboveIt) {
    auto& rec = root().CreateChild("Recorder").AddComponent<Recorder>();
    SceneObject& button = Panel("Button", {0, 0, 200, 200});
    button.AddComponent<Button>().onClick.Add(&rec, &Recorder::Plain);
    // The label's own image is hit first at 20, 20; it has no button, so the click climbs to the
    // parent.
    Panel("Label", {10, 10, 50, 50}, &button);
    RunFrames(1);
    Tap({20, 20});
    EXPECT_EQ(rec.calls, std::vector<std::string>{"plain"});
}

TEST_F(UiTest, ACopiedTemplateButtonCallsTheCopysComponent) {
    auto tmpl = SceneObject::Create("Row");
    auto& rect = tmpl->AddComponent<UiRect>();
    rect.SetAnchors({0.f, 0.f});
    rect.pivot = {0.f, 0.f};
    rect.sizeDelta = {100, 100};
    tmpl->AddComponent<Image>();
    auto& rec = tmpl->AddComponent<Recorder>();
    auto& button = tmpl->AddComponent<Button>();
    // Target and argument both lie inside the template, so the copy must turn both to its own
    // parts.
    button.onClick.Add(&rec, &Recorder::WithObject, tmpl.get());

    rect.SetAnchoredPosition({0, 0});  // laid out before it has a parent: kept under the new one
    SceneObject* copy = Instantiate(*tmpl, canvasObject);
    // Renamed after copying: the handler reads the name when it is called, so "object Copy" proves
    // the copy was passed.
    copy->name = "Copy";
    EXPECT_EQ(copy->GetComponent<UiRect>()->ScreenRect(), (Rect{0, 0, 100, 100}));
    RunFrames(1);
    Tap({50, 50});
    EXPECT_EQ(copy->GetComponent<Recorder>()->calls, std::vector<std::string>{"object Copy"});
    EXPECT_TRUE(rec.calls.empty());
}

TEST_F(UiTest, TogglesOfAGroupSwitchEachOtherOff) {
    auto& rec = root().CreateChild("Recorder").AddComponent<Recorder>();
    auto& group = canvasObject->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        auto& t = Panel("Toggle" + std::to_string(i), {i * 100.f, 0, 90, 90}).AddComponent<Toggle>();
        t.group = &group;
        t.onValueChanged.AddDynamic(&rec, &Recorder::WithBool);
        toggles.push_back(&t);
    }
    toggles[0]->isOn = true;
    RunFrames(1);
    Tap({150, 40});
    EXPECT_FALSE(toggles[0]->isOn);
    EXPECT_TRUE(toggles[1]->isOn);
    Tap({150, 40});  // the one that is on stays on
    EXPECT_TRUE(toggles[1]->isOn);
    EXPECT_EQ(group.ActiveToggles(), std::vector<Toggle*>{toggles[1]});
}

TEST_F(UiTest, ArrowKeysMoveTheSelectionAndSubmitPressesIt) {
    auto& rec = root().CreateChild("Recorder").AddComponent<Recorder>();
    std::vector<Button*> buttons;
    for (int i = 0; i < 3; ++i) {
        auto& b = Panel("B" + std::to_string(i), {i * 100.f, 0, 90, 90}).AddComponent<Button>();
        b.onClick.Add(&rec, &Recorder::WithInt, i);
        buttons.push_back(&b);
    }
    RunFrames(1);
    buttons[0]->Select();
    // From button 0 the keys lead to 1, 2 and back to 1. Each key is released before its frame, so
    // the second Right counts as a new press.
    for (Key k : {Key::Right, Key::Right, Key::Left}) {
        Input::InjectKey(k, true);
        Input::InjectKey(k, false);
        RunFrames(1);
    }
    EXPECT_EQ(events.selected(), &buttons[1]->object());
    Input::InjectKey(Key::Return, true);
    RunFrames(1);
    EXPECT_EQ(rec.calls, std::vector<std::string>{"int 1"});
}

TEST_F(UiTest, AnIntegerFieldTakesOnlyDigitsAndAPasswordShowsStars) {
    auto& shown = Panel("Shown", {0, 0, 200, 40}).AddComponent<Text>();
    SceneObject& fieldObject = Panel("Field", {0, 100, 200, 40});
    auto& field = fieldObject.AddComponent<InputField>();
    field.contentType = InputField::ContentType::IntegerNumber;
    field.characterLimit = 4;
    field.textComponent = &shown;
    RunFrames(1);
    Tap({10, 110});
    EXPECT_TRUE(field.isFocused());
    EXPECT_TRUE(Input::textInputActive());
    // The letter and the minus sign are dropped before the limit of 4 counts, so 1, 2, 3 and 4
    // stay and 5 and 6 are cut.
    Input::InjectText("1a2-3456");
    RunFrames(1);
    EXPECT_EQ(field.text, "1234");

    field.contentType = InputField::ContentType::Password;
    field.characterLimit = 0;
    field.SetText("秘密pw");
    RunFrames(1);
    // One star for each of the four characters, not for each of the eight bytes.
    EXPECT_EQ(shown.text, "****");
    Input::InjectKey(Key::Backspace, true);
    RunFrames(1);
    EXPECT_EQ(field.text, "秘密p");
    Tap({500, 900});  // elsewhere: the edit ends
    EXPECT_FALSE(Input::textInputActive());
}

TEST_F(UiTest, AScrollViewMovesItsContentByDragAndWheelWithinItsEnds) {
    SceneObject& view = Panel("View", {0, 0, 200, 200});
    auto& scroll = view.AddComponent<ScrollView>();
    // 600 units of content in a view of 200 leave 400 to scroll; it starts with its top at the
    // view's top.
    SceneObject& content = Panel("Content", {0, -400, 200, 600}, &view);
    scroll.content = content.GetComponent<UiRect>();
    RunFrames(1);
    // Position 1 is the top end and 0 the bottom.
    scroll.SetVerticalNormalizedPosition(1.f);
    EXPECT_FLOAT_EQ(content.GetComponent<UiRect>()->ScreenRect().yMax(), 200.f);

    // Press, move and release each get a frame of their own, so the move is seen as a drag. 50 up
    // takes the content's top from 200 to 250.
    Input::InjectMouseButton(0, true, {100, 100});
    RunFrames(1);
    Input::InjectMouseMove({100, 150});
    RunFrames(1);
    Input::InjectMouseButton(0, false, {100, 150});
    RunFrames(1);
    EXPECT_NEAR(content.GetComponent<UiRect>()->ScreenRect().yMax(), 250.f, 0.01f);

    Input::InjectMouseMove({100, 100});
    Input::InjectScroll(-100.f);  // far past the end
    RunFrames(1);
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0.f);
    EXPECT_FLOAT_EQ(content.GetComponent<UiRect>()->ScreenRect().y, 0.f);
    // What scrolled out of the view cannot be tapped.
    EXPECT_EQ(events.HitTest({100, 300}), nullptr);
}

TEST_F(UiTest, ASliderFollowsThePointerAndPassesItsValue) {
    auto& rec = root().CreateChild("Recorder").AddComponent<Recorder>();
    auto& slider = Panel("Slider", {0, 0, 200, 20}).AddComponent<Slider>();
    slider.maxValue = 10.f;
    slider.wholeNumbers = true;
    slider.onValueChanged.AddDynamic(&rec, &Recorder::WithFloat);
    RunFrames(1);
    Tap({150, 10});
    EXPECT_FLOAT_EQ(slider.value(), 8.f);  // 7.5 rounds to 8
    EXPECT_EQ(rec.calls, std::vector<std::string>{"float 8"});
}

TEST_F(UiTest, AnchoredRectanglesFollowTheScreenSize) {
    SceneObject& corner = canvasObject->CreateChild("Corner");
    auto& rect = corner.AddComponent<UiRect>();
    // Both anchor and pivot are the top-right corner: the right edge is 540 - 10 = 530 and the
    // left edge 50 less, 480; the top is 950 and the bottom 900.
    rect.SetAnchors({1.f, 1.f});
    rect.pivot = {1.f, 1.f};
    rect.sizeDelta = {50, 50};
    rect.SetAnchoredPosition({-10, -10});
    RunFrames(1);
    EXPECT_EQ(rect.ScreenRect(), (Rect{480, 900, 50, 50}));
    Device::SetScreenSize(1080, 1920);  // twice the reference: everything doubles
    RunFrames(1);
    EXPECT_EQ(rect.ScreenRect(), (Rect{960, 1800, 100, 100}));
    EXPECT_EQ(rect.anchoredPosition(), (Vec2{-10, -10}));
    corner.Translate({-20, 0, 0});  // 20 screen pixels are 10 reference units now
    EXPECT_EQ(rect.anchoredPosition(), (Vec2{-20, -10}));
    Device::SetScreenSize(540, 960);
    RunFrames(1);
    // The offset of -20 is kept in reference units, so at scale 1 the left edge is 540 - 20 - 50 =
    // 470.
    EXPECT_EQ(rect.ScreenRect(), (Rect{470, 900, 50, 50}));
}

TEST_F(UiTest, AFullScreenTapAreaCatchesTapsAboveTheWorldButBelowControlsOnTop) {
    auto& rec = root().CreateChild("Recorder").AddComponent<Recorder>();
    SceneObject& catcher = canvasObject->CreateChild("TapToGoOn");
    // Stretched over the canvas and made before Skip, so Skip, the later sibling, lies on top.
    catcher.AddComponent<UiRect>().Stretch();
    catcher.AddComponent<TapArea>().onTap.Add(&rec, &Recorder::WithString, "tap");
    Panel("Skip", {0, 0, 100, 100}).AddComponent<Button>().onClick.Add(&rec, &Recorder::WithString, "skip");
    RunFrames(1);
    Tap({300, 700});
    Tap({50, 50});
    // Each tap reaches exactly one handler: at 50, 50 the catcher under Skip hears nothing.
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"string tap", "string skip"}));
}
