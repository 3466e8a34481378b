/*
 * Checks how WindowManager switches between screens by logging the Open and Close calls of six
 * windows in the order they arrive. The second argument of Open chooses the mode: true closes the
 * shown windows first, false lays the new one over them. The log is a global that the fixture
 * empties before it builds the windows, since they already close themselves during set-up. Tests
 * then run one frame, which opens window 0, and clear the log again before the step they examine.
 */
#include <string>
#include <vector>

#include "core/GenericWindow.h"
#include "core/WindowManager.h"
#include "support/EngineTest.h"

namespace {
std::vector<std::string> calls;

// A screen that writes down its open and close work.
class RecordingWindow : public GenericWindow {
public:
    void Open() override {
        calls.push_back(object().name + ".Open");
        GenericWindow::Open();
    }
    void Close() override {
        calls.push_back(object().name + ".Close");
        GenericWindow::Close();
    }
};

class WindowManagerTest : public EngineTest {
protected:
    WindowManagerTest() {
        calls.clear();
        // Built outside the scene and attached at once, the way the scene is assembled.
        auto holder = SceneObject::Create("Main");
        manager = &holder->AddComponent<WindowManager>();
        for (int i = 0; i < 6; ++i) {
            auto& window = holder->CreateChild("W" + std::to_string(i)).AddComponent<RecordingWindow>();
            // The position in this list is the index that Open and GetWindow take, so W3 is index
            // 3.
            manager->windows.push_back(&window);
            windows.push_back(&window);
        }
        holder->SetParent(&root());
        mainObject = holder;
    }
    bool Shown(int i) const { return windows[static_cast<size_t>(i)]->object().shownSelf(); }

    std::shared_ptr<SceneObject> mainObject;
    WindowManager* manager = nullptr;
    std::vector<RecordingWindow*> windows;
};
}  // namespace

TEST_F(WindowManagerTest, EveryWindowClosesItselfAtCreationAndTheDefaultOpensAtStart) {
    EXPECT_EQ(calls.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(Shown(i)) << i;
    calls.clear();
    RunFrames(1);
    EXPECT_EQ(GenericWindow::manager.get(), manager);
    EXPECT_TRUE(Shown(0));
    // W0 is closed although it was not shown: a change of screen closes its target as well before
    // opening it.
    EXPECT_EQ(calls, (std::vector<std::string>{"W0.Close", "W0.Open"}));
}

TEST_F(WindowManagerTest, OpeningTheCurrentScreenAgainClosesItBeforeOpeningIt) {
    RunFrames(1);
    manager->Open(4, true);
    calls.clear();
    manager->Open(4, true);
    EXPECT_EQ(calls, (std::vector<std::string>{"W4.Close", "W4.Open"}));
    EXPECT_TRUE(Shown(4));
}

TEST_F(WindowManagerTest, OverlaysStackOverTheCurrentScreen) {
    RunFrames(1);
    manager->Open(4, true);
    calls.clear();
    // Overlays become the current window, yet nothing is closed, so window 4 stays shown below.
    GenericWindow* opened = manager->Open(3, false);
    EXPECT_EQ(opened, windows[3]);
    EXPECT_TRUE(Shown(4));
    EXPECT_TRUE(Shown(3));
    EXPECT_EQ(manager->currentWindowID, 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"W3.Open"}));
}

TEST_F(WindowManagerTest, AnIndexOutsideTheListOpensNothing) {
    RunFrames(1);
    manager->Open(2, true);
    calls.clear();
    // 6 is one past the last window. The index is checked before anything closes; otherwise a bad
    // one would leave the player with no screen.
    for (int index : {6, -1, 13}) {
        EXPECT_EQ(manager->Open(index, true), nullptr) << index;
        EXPECT_EQ(manager->GetWindow(index), nullptr) << index;
    }
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(manager->currentWindowID, 2);
    EXPECT_TRUE(Shown(2));
}

TEST_F(WindowManagerTest, AChangeOfScreenClosesShownWindowsLowestIndexFirst) {
    RunFrames(1);
    manager->Open(4, true);
    manager->Open(1, false);
    manager->Open(3, false);
    calls.clear();
    manager->Open(2, true);
    // W2 appears because it is the target, though it was hidden. W0 and W5 are neither shown nor
    // the target, so they get no Close call.
    EXPECT_EQ(calls, (std::vector<std::string>{"W1.Close", "W2.Close", "W3.Close", "W4.Close", "W2.Open"}));
    for (int i : {0, 1, 3, 4, 5}) EXPECT_FALSE(Shown(i)) << i;
    EXPECT_TRUE(Shown(2));
}

TEST_F(WindowManagerTest, NavigationOpensTheNamedWindowAndNoneOpensNothing) {
    RunFrames(1);
    windows[0]->nextWindow = Windows::KeyboardWindow;  // index 3
    // Navigation goes through Open with closing, which is why window 0 disappears.
    windows[0]->OnNextWindow();
    EXPECT_TRUE(Shown(3));
    EXPECT_FALSE(Shown(0));
    calls.clear();
    // With no window named the call ends early, so the current screen is not closed either.
    windows[3]->OnPreviousWindow();  // left at None
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(Shown(3));
}

