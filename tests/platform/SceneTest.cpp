/*
 * Checks the scene tree and its component hooks, the life of objects and references, copying by
 * Instantiate, events and log capture. Components such as Recorder write the hooks they receive
 * into one shared list, and the tests compare that list with the expected sequence after changing
 * the tree or running frames. Shown and hidden hooks run inside the call that causes them, while
 * start and frame hooks wait for the next frame and destruction for its end. Tests that compare
 * the shared list clear it first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/Event.h"
#include "support/EngineTest.h"

namespace {

// Shared by the tests of one process. Recorders write here even in tests that never look at it, so
// a test that compares the list has to clear it first or it sees lines left by another.
std::vector<std::string> calls;

// Writes every hook it receives into `calls`.
class Recorder : public Component {
public:
    std::string label;
    explicit Recorder(std::string label = "r") : label(std::move(label)) {}
    void OnCreate() override { calls.push_back(label + ".create"); }
    void OnShow() override { calls.push_back(label + ".show"); }
    void OnHide() override { calls.push_back(label + ".hide"); }
    void OnStart() override { calls.push_back(label + ".start"); }
    void OnFrame() override { calls.push_back(label + ".frame"); }
    void OnDestroy() override { calls.push_back(label + ".destroy"); }
};

// Hides its own object at creation, as every window does.
class HidesAtCreation : public Component {
public:
    void OnCreate() override {
        calls.push_back("window.create");
        object().SetShown(false);
    }
};

// Carries two references and a plain value and overrides no hook, so it serves both as something
// to copy and as the component type whose hook set is empty.
class Holder : public Component {
public:
    Ref<SceneObject> target;
    Ref<Recorder> recorder;
    int value = 0;
};

}  // namespace

TEST(Scene, CreationHooksRunForEveryComponentBeforeAnyShownHookAndStartComesLater) {
    calls.clear();
    FakeClock clock;
    Engine engine(clock);
    auto& window = engine.root().CreateChild("Window");
    window.AddComponent<HidesAtCreation>();
    window.CreateChild("Label").AddComponent<Recorder>("label");
    engine.root().CreateChild("Other").AddComponent<Recorder>("other");
    EXPECT_TRUE(calls.empty()) << "nothing runs while the scene is assembled";

    engine.StartScene();
    // The window hides itself in its creation hook. Its label still gets its own creation hook but
    // no shown hook, because shown hooks wait until creation is done for the whole scene and the
    // label's parent is hidden by then.
    EXPECT_EQ(calls, (std::vector<std::string>{"window.create", "label.create", "other.create", "other.show"}));

    calls.clear();
    clock.Advance(1.0 / 60);
    engine.Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"other.start", "other.frame"}));

    calls.clear();
    window.SetShown(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"label.show"})) << "shown hooks run before SetShown returns";
}

TEST_F(EngineTest, ShownInSceneNeedsEveryParentShownAndDisabledComponentsSkipFrames) {
    calls.clear();
    auto& menu = root().CreateChild("Menu");
    auto& button = menu.CreateChild("Button");
    auto& recorder = button.AddComponent<Recorder>("button");
    menu.SetShown(false);
    // The object's own flag stays true under a hidden parent; only the flag that takes the parents
    // into account changes.
    EXPECT_TRUE(button.shownSelf());
    EXPECT_FALSE(button.shownInScene());
    EXPECT_FALSE(recorder.IsActive());
    menu.SetShown(true);
    recorder.SetEnabled(false);
    // Drops whatever showing the menu and disabling the recorder wrote, so that the list holds
    // only what the two frames add. Not even the start hook may appear. The button itself stays
    // shown, since disabling concerns the component and not its object.
    calls.clear();
    RunFrames(2);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(button.shownInScene());
}

TEST_F(EngineTest, FindsByNamePathTagAndComponentSelfFirst) {
    auto& castle = root().CreateChild("CastleWindow");
    auto& tavern = castle.CreateChild("TavernMenu");
    auto& heal = tavern.CreateChild("HealButton");
    heal.tag = "Player";
    auto& outer = castle.AddComponent<Recorder>("outer");
    heal.AddComponent<Recorder>("inner");
    EXPECT_EQ(engine.Find("CastleWindow/TavernMenu/HealButton"), &heal);
    EXPECT_EQ(engine.Find("CastleWindow/Nope"), nullptr);
    EXPECT_EQ(engine.FindWithTag("Player"), &heal);
    // The button further down has a Recorder too, so this passes only if the search looks at the
    // object itself before its children. The tavern has none of its own and gets the one below it.
    EXPECT_EQ(castle.GetComponentInChildren<Recorder>(), &outer);
    EXPECT_EQ(tavern.GetComponentInChildren<Recorder>()->label, "inner");
    EXPECT_EQ(heal.Path(), "CastleWindow/TavernMenu/HealButton");
    EXPECT_THROW(castle.child(3), std::out_of_range);
}

TEST_F(EngineTest, ChildOrderCanChangeAndWorldPositionsFollowParents) {
    auto& list = root().CreateChild("List");
    auto& a = list.CreateChild("A");
    auto& b = list.CreateChild("B");
    a.SetAsLastSibling();
    EXPECT_EQ(&list.child(0), &b);
    EXPECT_EQ(&list.child(1), &a);

    list.SetLocalPosition({10, 20, 0});
    list.SetLocalScale({2, 2, 1});
    a.SetLocalPosition({1, 1, 0});
    // World position is parent position plus scale times local position: 10 + 2 * 1 = 12 and 20 +
    // 2 * 1 = 22. Setting a world position solves the same sum backwards: (0 - 10) / 2 = -5 and (0
    // - 20) / 2 = -10.
    EXPECT_EQ(a.position(), (Vec3{12, 22, 0}));
    a.SetPosition({0, 0, 0});
    EXPECT_EQ(a.localPosition(), (Vec3{-5, -10, 0}));
    b.SetParent(&a);
    EXPECT_EQ(b.parent(), &a);
    // b is now a child of a, so this would close a loop in the tree; it is refused with an
    // exception.
    EXPECT_THROW(a.SetParent(&b), std::logic_error);
}

TEST_F(EngineTest, DestroyTakesEffectAtTheEndOfTheFrameAndEmptiesReferences) {
    calls.clear();
    auto& doomed = root().CreateChild("Doomed");
    doomed.AddComponent<Recorder>("doomed");
    Ref<SceneObject> ref(&doomed);
    RunFrames(1);
    calls.clear();

    // Destroy hides the object and takes it out of name searches at once, but the object lives on
    // to the end of the frame. Only then does its destroy hook run and the Ref become empty, after
    // which using it throws instead of touching freed memory.
    Destroy(&doomed);
    Destroy(&doomed);  // twice is harmless
    EXPECT_EQ(calls, (std::vector<std::string>{"doomed.hide"})) << "stops running at once";
    EXPECT_TRUE(ref) << "still there until the frame ends";
    EXPECT_EQ(engine.Find("Doomed"), nullptr);
    RunFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"doomed.hide", "doomed.destroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_THROW(ref->name, MissingReferenceError);
}

TEST_F(EngineTest, ObjectsDestroyedInOneFrameLeaveEachParentWithTheRestInOrder) {
    // Two crowds; some die on their own, one with its parent, one from another's destroy hook.
    struct Takes : Component {
        SceneObject* next = nullptr;
        void OnDestroy() override { Destroy(next); }
    };
    const auto names = [](const SceneObject& parent) {
        std::string all;
        for (const SceneObject* c : parent.Children()) all += c->name;
        return all;
    };
    auto& left = root().CreateChild("Left");
    auto& right = root().CreateChild("Right");
    for (const char* n : {"a", "b", "c", "d", "e"}) left.CreateChild(n), right.CreateChild(n);
    right.child(1).CreateChild("x");
    // Destroying a also destroys e, but only from within a's destroy hook, when removal is already
    // under way.
    left.child(0).AddComponent<Takes>().next = &left.child(4);
    RunFrames(1);

    // The pointers are all collected before the first Destroy, so the indices refer to the full
    // lists. On the left a and c are named and e follows, leaving b and d; on the right x, its
    // parent b, and d go, leaving a, c and e.
    for (SceneObject* doomed : {&left.child(0), &left.child(2), &right.child(1).child(0), &right.child(1),
                                &right.child(3)})
        Destroy(doomed);
    RunFrames(1);
    EXPECT_EQ(names(left), "bd") << "e goes from a's destroy hook";
    EXPECT_EQ(names(right), "ace");
    // A second frame shows that nothing was left queued that would remove more.
    RunFrames(1);
    EXPECT_EQ(names(left), "bd");
}

TEST_F(EngineTest, DestroyHooksThatDestroyTheirOwnObjectsComponentsRunOnceEach) {
    // Each destroys the other component of its object, or itself, from its destroy hook.
    struct Chain : Component {
        Component* victim = nullptr;
        std::string label;
        void OnDestroy() override {
            calls.push_back(label);
            // Without a victim the component destroys itself, although its destroy hook is already
            // running; that must not call the hook again.
            Destroy(victim ? victim : this);
        }
    };
    for (bool wholeObject : {true, false}) {
        calls.clear();
        auto& doomed = root().CreateChild("Doomed");
        auto& first = doomed.AddComponent<Chain>();
        auto& second = doomed.AddComponent<Chain>();
        first.label = "first", second.label = "second";
        // The first component destroys the second and the second destroys itself. When the whole
        // object goes, both requests hit components that are going anyway; when only the first is
        // destroyed, the second goes solely because of the hook. The two cases must give the same
        // two calls.
        first.victim = &second;
        RunFrames(1);
        if (wholeObject) Destroy(&doomed);
        else Destroy(&first);
        RunFrames(2);  // the sanitizers catch any touch of the freed object
        EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"})) << (wholeObject ? "object" : "component");
        // In the other case the object is already freed and its reference must not be used again.
        if (!wholeObject) Destroy(&doomed);
        RunFrames(1);
    }
}

TEST_F(EngineTest, ChildMadeByADestroyHookNeverJoinsTheScene) {
    struct LeavesAChild : Component {
        // The child is added under an object that is being destroyed. An empty list means its
        // Recorder never got as much as a creation hook.
        void OnDestroy() override { object().CreateChild("Left").AddComponent<Recorder>("left"); }
    };
    calls.clear();
    auto& doomed = root().CreateChild("Doomed");
    doomed.AddComponent<LeavesAChild>();
    RunFrames(1);
    Destroy(&doomed);
    RunFrames(2);  // a child that joined would be called after its object was freed
    EXPECT_EQ(calls, std::vector<std::string>{});
}

TEST_F(EngineTest, InstantiateCopiesFieldsAndPointsInnerReferencesAtTheCopy) {
    calls.clear();
    // The template is built outside the scene, so its components receive no hooks. The icon lines
    // expected below therefore come from the copy alone.
    auto prefab = SceneObject::Create("Slot");
    auto& icon = prefab->CreateChild("Icon");
    auto& iconRecorder = icon.AddComponent<Recorder>("icon");
    auto& holder = prefab->AddComponent<Holder>();
    auto& outside = root().CreateChild("Outside");
    holder.target = &icon;
    holder.recorder = &iconRecorder;
    holder.value = 7;

    auto& list = root().CreateChild("List");
    SceneObject* copy = Instantiate(*prefab, &list, Vec3{5, 0, 0});
    EXPECT_EQ(calls, (std::vector<std::string>{"icon.create", "icon.show"})) << "creation runs inside the call";
    auto* copied = copy->GetComponent<Holder>();
    EXPECT_EQ(copied->value, 7);
    // The template's references point into its own tree, so in the copy they must lead to the
    // matching object and component there. Copying the plain pointers would leave the new slot
    // driving the template's icon.
    EXPECT_EQ(copied->target.get(), copy->FindChild("Icon"));
    EXPECT_EQ(copied->recorder.get(), copy->FindChild("Icon")->GetComponent<Recorder>());
    EXPECT_EQ(holder.target.get(), &icon) << "the template is unchanged";
    EXPECT_EQ(copy->position(), (Vec3{5, 0, 0}));

    // This object is not part of the template's tree and has no counterpart in the copy, so the
    // reference is kept as it is.
    holder.target = &outside;
    SceneObject* second = Instantiate(*prefab, &list);
    EXPECT_EQ(second->GetComponent<Holder>()->target.get(), &outside) << "outside references stay";
}

TEST_F(EngineTest, HookExceptionsAreLoggedAndTheFrameGoesOn) {
    struct Throws : Component {
        void OnFrame() override { throw std::runtime_error("boom"); }
    };
    calls.clear();
    // Created before the good one, so its exception comes first in the frame; the good one's line
    // shows that the walk went on after it.
    root().CreateChild("Bad").AddComponent<Throws>();
    root().CreateChild("Good").AddComponent<Recorder>("good");
    RunFrames(1);
    EXPECT_TRUE(log.Contains("Bad: ")) << "the message says where";
    EXPECT_TRUE(log.Contains("Throws::OnFrame failed: boom")) << "and which component's hook";
    EXPECT_NE(std::find(calls.begin(), calls.end(), "good.frame"), calls.end());
}

TEST(Event, HandlersMayRemoveThemselvesDuringDispatchAndMembersRemoveByIdentity) {
    Event<int> swipe;
    std::vector<int> seen;
    // Declared ahead of the handler because the handler captures it by reference and reads it when
    // called, by which time Add has filled it in.
    Event<int>::Id first = 0;
    first = swipe.Add([&](int d) { seen.push_back(d); swipe.Remove(first); });
    swipe.Add([&](int d) { seen.push_back(d * 10); });
    swipe(1);
    swipe(2);
    // The first call reaches both handlers, 1 and 1 * 10, although the first one removes itself on
    // the way; its neighbour is not skipped. The second call finds only the other handler and adds
    // 2 * 10.
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 20}));

    struct Listener {
        int total = 0;
        void OnSwipe(int d) { total += d; }
    } listener;
    swipe.Add(&listener, &Listener::OnSwipe);
    swipe(3);
    // No id is kept here: the object and the member function together identify the handler. The
    // total stays at 3 because the 4 no longer arrives.
    swipe.Remove(&listener, &Listener::OnSwipe);
    swipe(4);
    EXPECT_EQ(listener.total, 3);
}

TEST_F(EngineTest, EventSkipsADestroyedComponentHandler) {
    struct Listener : Component {
        int calls = 0;
        void OnSwipe(int) { ++calls; }
    };
    Event<int> swipe;
    auto& listener = root().CreateChild("L").AddComponent<Listener>();
    swipe.Add(&listener, &Listener::OnSwipe);
    swipe(1);
    EXPECT_EQ(listener.calls, 1);
    Destroy(&listener.object());
    RunFrames(1);
    swipe(2);  // would touch freed memory if the handler held a raw pointer
    // The entry is skipped but still counted. The component is freed by now, so its own counter
    // can't be read here.
    EXPECT_EQ(swipe.size(), 1u);
}

TEST_F(EngineTest, CopiedEventHandlerIsRemovedThroughTheCopysListener) {
    struct Listener : Component {
        Event<int> swipe;
        int calls = 0;
        void OnSwipe(int) { ++calls; }
    };
    auto prefab = SceneObject::Create("Listener");
    auto& original = prefab->AddComponent<Listener>();
    original.swipe.Add(&original, &Listener::OnSwipe);
    // The handler was added with the template's listener, and the copy's event must be bound to
    // the copy's listener instead. Otherwise the call below would count on the template, and
    // removing by the copy's address would find nothing.
    auto* copy = Instantiate(*prefab, &root())->GetComponent<Listener>();
    copy->swipe(1);
    EXPECT_EQ(copy->calls, 1) << "the copy's handler calls the copy";
    copy->swipe.Remove(copy, &Listener::OnSwipe);
    EXPECT_EQ(copy->swipe.size(), 0u);
    // The two events keep separate handler lists: removing from the copy leaves the template's
    // handler in place.
    EXPECT_EQ(original.swipe.size(), 1u);
    original.swipe.Remove(&original, &Listener::OnSwipe);
    EXPECT_EQ(original.swipe.size(), 0u);
}

TEST(LogCaptureRules, NestedCapturesEachSeeTheirOwnLines) {
    LogCapture outer;
    Log("first");
    {
        LogCapture inner;
        Log("second");
        EXPECT_EQ(inner.Lines(), std::vector<std::string>{"second"});
    }
    Log("third");
    // The inner capture does not take its line away from the outer one, and the outer one goes on
    // recording after the inner has ended.
    EXPECT_EQ(outer.Lines(), (std::vector<std::string>{"first", "second", "third"}));
}

namespace {
// Writes its label each frame and does its one-time action in its first frame.
class Ticker : public Component {
public:
    std::string label;
    std::function<void()> action;
    explicit Ticker(std::string label) : label(std::move(label)) {}
    void OnFrame() override {
        calls.push_back(label);
        // The action is emptied before it is called, so it runs only once even if it throws.
        if (auto once = std::exchange(action, nullptr)) once();
    }
};
class TickerBase : public Component {
public:
    void OnFrame() override {}
};
// Has no override of its own; its frame hook comes only from the base class.
class FromTickerBase : public TickerBase {};
// The override is private, so code outside the class can't name it.
class PrivateTicker : public Component {
    void OnPhysicsStep() override {}
};
}  // namespace

TEST_F(EngineTest, FrameHooksRunInCreationOrderAndSeeWhatEarlierHooksShowHideAndCreate) {
    calls.clear();
    auto ticker = [&](const char* name) -> Ticker& { return root().CreateChild(name).AddComponent<Ticker>(name); };
    Ticker& a = ticker("a");
    Ticker& b = ticker("b");
    ticker("c");
    ticker("d");
    b.object().SetShown(false);
    // Runs inside a's frame hook, after a has written its line, and so changes the list of tickers
    // while it is being walked.
    a.action = [&] {
        b.object().SetShown(true);              // later in the order: runs this frame
        engine.Find("c")->SetShown(false);      // skipped from now on
        ticker("e");                            // created during the walk: from the next frame
    };
    RunFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "d"}));

    calls.clear();
    // Hiding and showing must not move a to the end of the order. The lambda is spent by now, so
    // this frame changes nothing, c stays hidden and e has its first turn.
    a.object().SetShown(false);
    a.object().SetShown(true);
    RunFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "d", "e"})) << "shown again, still in creation order";
}

TEST(Scene, ComponentTypesKnowWhichHooksTheyOverride) {
    EXPECT_EQ(HooksOf<Holder>(), 0);
    EXPECT_EQ(HooksOf<Ticker>(), Component::FrameHook);
    EXPECT_EQ(HooksOf<FromTickerBase>(), Component::FrameHook) << "an override in a base class counts";
    // Tests just this one bit, so it says nothing about the other hooks of the type.
    EXPECT_TRUE(HooksOf<PrivateTicker>() & Component::PhysicsStepHook) << "an override it cannot see counts";
}
