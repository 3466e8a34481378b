#include <gtest/gtest.h>

#include "platform/Collider2D.h"
#include "platform/Physics2D.h"
#include "platform/UiCanvas.h"
#include "platform/UiRect.h"
#include "support/EngineTest.h"

namespace {
// Writes every contact hook it gets as "+other" or "-other".
class ContactLog : public Component {
public:
    std::vector<std::string>* out = nullptr;
    void OnContactEnter(SceneObject& other) override { out->push_back(object().name + "+" + other.name); }
    void OnContactExit(SceneObject& other) override { out->push_back(object().name + "-" + other.name); }
};

class PhysicsTest : public EngineTest {
protected:
    PhysicsTest() { engine.AddSystem(physics); }

    SceneObject& Area(std::string name, Vec3 at, std::string tag = {}) {
        SceneObject& o = root().CreateChild(std::move(name));
        o.tag = std::move(tag);
        o.SetPosition(at);
        o.AddComponent<BoxCollider2D>(Vec2{16.f, 16.f});
        o.AddComponent<ContactLog>().out = &log;
        return o;
    }

    // One physics step per frame.
    void Step(int steps = 1) { RunFrames(steps, 0.02); }

    Physics2D physics;
    std::vector<std::string> log;
};
}  // namespace

TEST_F(PhysicsTest, ContactsBeginAndEndOnceOnBothObjects) {
    SceneObject& player = Area("Player", {0, 0, 0}, "Player");
    SceneObject& enemy = Area("Enemy", {40, 0, 0}, "Enemy");
    Step();
    EXPECT_TRUE(log.empty());

    // Moved step by step (kinematically) into the other.
    for (int i = 0; i < 5; ++i) {
        player.Translate({5, 0, 0});
        Step();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"Player+Enemy", "Enemy+Player"}));
    log.clear();
    Step(3);  // staying in contact says nothing more
    EXPECT_TRUE(log.empty());
    player.SetPosition({0, 0, 0});
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"Player-Enemy", "Enemy-Player"}));
    (void)enemy;
}

TEST_F(PhysicsTest, AnObjectCreatedOverlappingAnotherTouchesItAtTheNextStep) {
    Area("NPC", {0, 0, 0}, "NPC");
    Step();
    auto tmpl = SceneObject::Create("Item");
    tmpl->AddComponent<CircleCollider2D>(4.f);
    tmpl->AddComponent<ContactLog>().out = &log;
    Instantiate(*tmpl, nullptr, Vec3{5, 5, 0});
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"NPC+Item", "Item+NPC"}));
}

TEST_F(PhysicsTest, HiddenObjectsAndDisabledAreasMakeNoContacts) {
    SceneObject& a = Area("A", {0, 0, 0});
    SceneObject& b = Area("B", {100, 0, 0});
    b.SetShown(false);
    b.SetPosition({4, 0, 0});
    a.GetComponent<BoxCollider2D>()->SetEnabled(true);
    Step(2);
    EXPECT_TRUE(log.empty());

    b.SetShown(true);
    Step();
    EXPECT_EQ(log.size(), 2u);
    log.clear();
    // Switching an area off ends its contact; the object still shown hears of it.
    b.GetComponent<BoxCollider2D>()->SetEnabled(false);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"A-B", "B-A"}));
}

TEST_F(PhysicsTest, RaysHitTheNearestAreaOptionallyByTag) {
    Area("Far", {100, 0, 0}, "Enemy");
    Area("Near", {50, 0, 0}, "NPC");
    Step();
    auto hit = Physics2D::Raycast({0, 0}, {1, 0}, 200.f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name, "Near");
    EXPECT_FLOAT_EQ(hit->distance, 42.f);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 200.f, "Enemy")->object->name, "Far");
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 40.f));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}, 200.f));
}

TEST_F(PhysicsTest, InterfaceAreasTouchOnlyEachOther) {
    SceneObject& canvas = root().CreateChild("Canvas");
    canvas.AddComponent<UiCanvas>();
    auto uiArea = [&](std::string name, Vec2 at) -> SceneObject& {
        SceneObject& o = canvas.CreateChild(std::move(name));
        auto& r = o.AddComponent<UiRect>();
        r.sizeDelta = {50, 50};
        r.SetAnchoredPosition(at);
        o.AddComponent<BoxCollider2D>(Vec2{});
        o.AddComponent<ContactLog>().out = &log;
        return o;
    };
    SceneObject& selector = uiArea("Selector", {0, 0});
    SceneObject& entry = uiArea("Entry", {0, 200});
    Area("World", selector.position());
    Step();
    EXPECT_TRUE(log.empty());
    entry.GetComponent<UiRect>()->SetAnchoredPosition({0, 20});  // scrolled under the selector
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"Selector+Entry", "Entry+Selector"}));
}
