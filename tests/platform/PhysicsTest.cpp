/*
 * Checks contacts and rays by placing areas in a scene, running one physics step per frame and
 * comparing the lines that the contact hooks wrote into one shared log. The order of the lines is
 * part of what is tested: for each pair the object that became active first is told first. Changes
 * to position, visibility or masks are made between steps and show their effect in the next one,
 * so a test clears the log before the step it wants to look at.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <set>

#include "platform/Collider2D.h"
#include "platform/Physics2D.h"
#include "platform/UiCanvas.h"
#include "platform/UiRect.h"
#include "support/EngineTest.h"

namespace {
// Writes every contact hook it gets as "+other" or "-other".
class ContactLog : public Component {
public:
    // Has to be set before the first contact, since the hooks use it without a check.
    std::vector<std::string>* out = nullptr;
    void OnContactEnter(SceneObject& other) override { out->push_back(object().name + "+" + other.name); }
    void OnContactExit(SceneObject& other) override { out->push_back(object().name + "-" + other.name); }
};

class PhysicsTest : public EngineTest {
protected:
    PhysicsTest() { engine.AddSystem(physics); }

    // Makes an area that logs its contacts. The box is 16 wide and centred on the position, so it
    // reaches 8 to each side, and two of them on one line touch when their centres are less than
    // 16 apart.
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
        // After four moves the centres are 40 - 20 = 20 apart and still clear of each other; the
        // fifth leaves 15, less than the 16 needed, so the contact begins in the last step only.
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
    // The copy has to carry over the name and the log pointer of the template, as its own line is
    // expected below. The template itself makes no contact.
    Instantiate(*tmpl, nullptr, Vec3{5, 5, 0});
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"NPC+Item", "Item+NPC"}));
}

TEST_F(PhysicsTest, HiddenObjectsAndDisabledAreasMakeNoContacts) {
    SceneObject& a = Area("A", {0, 0, 0});
    SceneObject& b = Area("B", {100, 0, 0});
    b.SetShown(false);
    // Only 4 away from A, so the boxes overlap and being hidden is all that keeps the contact from
    // starting.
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
    // The ray stops at the near edge of the box and not at its centre: 50 - 8 = 42. That is also
    // why a ray of length 40 finds nothing further down.
    EXPECT_FLOAT_EQ(hit->distance, 42.f);
    // With a tag given, the nearer area is passed over instead of blocking the ray.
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
        // The box has no size of its own. That areas 20 apart are still expected to touch means
        // the extent comes from the 50 by 50 rectangle.
        o.AddComponent<BoxCollider2D>(Vec2{});
        o.AddComponent<ContactLog>().out = &log;
        return o;
    };
    SceneObject& selector = uiArea("Selector", {0, 0});
    SceneObject& entry = uiArea("Entry", {0, 200});
    // Lies exactly on the selector, so the empty log shows that world and interface areas are kept
    // apart even when they overlap.
    Area("World", selector.position());
    Step();
    EXPECT_TRUE(log.empty());
    entry.GetComponent<UiRect>()->SetAnchoredPosition({0, 20});  // scrolled under the selector
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"Selector+Entry", "Entry+Selector"}));
}

TEST_F(PhysicsTest, CrowdedMovingAreasReportEveryChangeOnceInTheOrderTheyBecameActive) {
    // Boxes and circles jostling in a small field, some hidden and shown again, some with nothing that hears
    // contacts; checked against every pair tested directly.
    constexpr int count = 60;
    // A fixed seed, so that each run plays the same moves.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(0.f, 160.f), nudge(-6.f, 6.f);
    std::vector<SceneObject*> areas;
    // The number of each area's latest activation. Showing an area again gives it a new, higher
    // number, which moves it behind the others in the reporting order.
    std::vector<uint64_t> order(count);
    uint64_t activations = 0;
    for (int i = 0; i < count; ++i) {
        SceneObject& o = root().CreateChild("N" + std::to_string(i));
        o.SetPosition({place(random), place(random), 0.f});
        if (i % 2) o.AddComponent<CircleCollider2D>(6.f);
        else o.AddComponent<BoxCollider2D>(Vec2{16.f, 12.f});
        if (i % 5) o.AddComponent<ContactLog>().out = &log;
        areas.push_back(&o);
        order[i] = ++activations;
    }
    // Each fifth area has no ContactLog. A pair in which neither side listens leaves no trace in
    // the log and is not tracked here.
    const auto listens = [](int i) { return i % 5 != 0; };
    std::set<std::pair<int, int>> touching;  // by index, lower activation first
    for (int step = 0; step < 40; ++step) {
        for (auto* o : areas) o->Translate({nudge(random), nudge(random), 0.f});
        const int flicker = step % 20;
        // Areas 0 to 19 are hidden one by one in the first 20 steps and shown again in the same
        // order in the next 20.
        areas[flicker]->SetShown(!areas[flicker]->shownSelf());
        // Changed on showing only. An area that was just hidden keeps its old number, so the
        // contacts it loses are still sorted by the order in which they were made.
        if (areas[flicker]->shownSelf()) order[flicker] = ++activations;

        std::set<std::pair<int, int>> now;
        for (int i = 0; i < count; ++i)
            for (int j = 0; j < count; ++j) {
                // Takes each pair once, with the earlier activation first, and leaves out pairs
                // with a hidden side.
                if (i == j || order[i] > order[j] || !areas[i]->shownSelf() || !areas[j]->shownSelf()) continue;
                if (!listens(i) && !listens(j)) continue;
                if (areas[i]->GetComponent<Collider2D>()->Overlaps(*areas[j]->GetComponent<Collider2D>()))
                    now.insert({i, j});
            }
        const auto byOrder = [&](const std::pair<int, int>& a, const std::pair<int, int>& b) {
            return std::pair(order[a.first], order[a.second]) < std::pair(order[b.first], order[b.second]);
        };
        std::vector<std::pair<int, int>> ended, began;
        // Both sets are sorted by index, as set_difference requires; the sorting by activation has
        // to come afterwards.
        std::set_difference(touching.begin(), touching.end(), now.begin(), now.end(), std::back_inserter(ended));
        std::set_difference(now.begin(), now.end(), touching.begin(), touching.end(), std::back_inserter(began));
        std::sort(ended.begin(), ended.end(), byOrder);
        std::sort(began.begin(), began.end(), byOrder);
        std::vector<std::string> expected;
        const auto tell = [&](const std::vector<std::pair<int, int>>& pairs, const char* sign) {
            for (auto [i, j] : pairs) {
                // An area that was hidden in this step does not hear of the end of its contacts,
                // while its partner does.
                if (listens(i) && areas[i]->shownSelf()) expected.push_back(areas[i]->name + sign + areas[j]->name);
                if (listens(j) && areas[j]->shownSelf()) expected.push_back(areas[j]->name + sign + areas[i]->name);
            }
        };
        // Within one step all ended contacts are told before any that began.
        tell(ended, "-");
        tell(began, "+");
        touching = now;

        log.clear();
        Step();
        ASSERT_EQ(log, expected) << "step " << step;
        for (auto [i, j] : now)
            ASSERT_TRUE(physics.InContact(*areas[i]->GetComponent<Collider2D>(), *areas[j]->GetComponent<Collider2D>()));
    }
    // 60 creations and 20 areas shown again make 80, so reordering was really exercised.
    EXPECT_GT(activations, static_cast<uint64_t>(count));
}

TEST_F(PhysicsTest, AreasTouchOnlyWhenEachOnesMaskHoldsTheOthersLayer) {
    constexpr int enemies = 1, shots = 2, walls = 3;
    const auto area = [&](std::string name, float x, int layer, uint32_t touches) {
        auto* collider = Area(std::move(name), {x, 0, 0}).GetComponent<Collider2D>();
        collider->layer = layer;
        // A mask holds one bit per layer number: shots is 2, so an enemy's mask is 4, and the
        // shot's mask for layers 1 and 3 is 2 + 8 = 10. The first four areas all overlap, at most
        // 12 apart, which leaves the masks to decide. The enemies do not touch each other because
        // their own layer is not in their mask.
        collider->touches = touches;
    };
    area("Enemy1", 0, enemies, 1u << shots);
    area("Enemy2", 4, enemies, 1u << shots);
    area("Shot", 8, shots, 1u << enemies | 1u << walls);
    area("Wall", 12, walls, 0u);  // touches nothing, so nothing touches it
    area("Any", 100, 0, ~0u);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"Enemy1+Shot", "Shot+Enemy1", "Enemy2+Shot", "Shot+Enemy2"}));
}
