/*
 * Walks a hero across a small story level using injected keys, touches and a held on-screen
 * button, then checks both the tile reached and the pixel drawn. Input reaches MoveInput, which
 * steers the player's walker, and the camera follows the figure. Because of that, the hero should
 * be back in the middle of the screen after each walk. The tests need whole frames to run, since a
 * step takes time and the camera moves with it.
 */
#include <gtest/gtest.h>

#include "core/SaveLoad.h"
#include "core/TouchManager.h"
#include "map/MapMovementController.h"
#include "map/MoveCamera.h"
#include "map/MoveInput.h"
#include "map/Player.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/Device.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "platform/UiCanvas.h"
#include "platform/UiRect.h"
#include "support/PlatformTest.h"

namespace {

constexpr double frame = 1.0 / 60;
constexpr uint32_t red = 0xFF0000FF;

// A story level drawn tile by tile on a phone screen, the hero figure on it with its walker, the move buttons,
// the touch input and the camera that follows: the whole walking road with the engine layer's input, contacts
// and drawing.
class HeroWalkOnScreenTest : public PlatformTest {
protected:
    HeroWalkOnScreenTest() {
        SaveLoad::currGameMode = GameMode::Story;
        Device::SetKind(Device::Kind::Handheld);
        auto map = std::make_shared<Map>();
        map->NewStoryMap(10, 10);
        // Tile 47 lies three to the right of the start at 44, so a walk to the right along that
        // row has to end on 46.
        map->tiles[47].autotileID = 18;  // mountains
        SceneObject& level = root().CreateChild("MapContainer");
        for (const Tile& tile : map->tiles) {
            SceneObject& t = level.CreateChild("Tile " + std::to_string(tile.id));
            // Ten tiles make a row, 16 units apart, and y falls with the row: tile 47 stands at x
            // 112, y -64.
            t.SetPosition({tile.id % 10 * 16.f, -(tile.id / 10) * 16.f, 0.f});
            const bool mountain = tile.autotileID == 18;
            t.AddComponent<SpriteRenderer>().sprite =
                SpriteSets::Solid(16, 16, mountain ? Color{0.5f, 0.5f, 0.5f, 1.f} : Color{0.f, 0.6f, 0.f, 1.f});
        }
        hero = &level.CreateChild("Player Meadow");
        walker = &hero->AddComponent<MapMovementController>();
        walker->map = map;
        walker->speed = 0.5f;
        auto& look = hero->AddComponent<SpriteRenderer>();
        look.sprite = SpriteSets::Solid(8, 8, Color{1.f, 0.f, 0.f, 1.f});
        // The figure shares its place with a tile, so it needs the higher order to be drawn on
        // top.
        look.sortingOrder = 1;
        hero->AddComponent<Player>();
        hero->AddComponent<BoxCollider2D>(Vec2{8.f, 8.f});
        // The figure is placed without a walk, and only after the walker has its map.
        walker->MoveTo(44, false);

        SceneObject& view = root().CreateChild("Main Camera");
        view.SetPosition({0, 0, -10});
        view.AddComponent<Camera>().orthographicSize = 80.f;
        view.AddComponent<MoveCamera>().target = hero;

        root().CreateChild("TouchManager").AddComponent<TouchManager>();
        SceneObject& canvas = root().CreateChild("Canvas");
        canvas.AddComponent<UiCanvas>();
        moveInput = &canvas.AddComponent<MoveInput>();
        moveInput->currPlayer = hero->GetComponent<Player>();
        rightButton = &canvas.CreateChild("RightButton");
        auto& rect = rightButton->AddComponent<UiRect>();
        rect.SetAnchors({1.f, 0.f});
        rect.sizeDelta = {80.f, 80.f};
        rect.SetAnchoredPosition({-60.f, 60.f});
        rightButton->AddComponent<Image>();
        auto& button = rightButton->AddComponent<Button>();
        // Pressing starts the walk with argument 1 and letting go ends it, so holding the button
        // repeats steps until the release.
        button.onPointerDown.Add(moveInput, &MoveInput::MoveHero, 1);
        button.onPointerUp.Add(moveInput, &MoveInput::MoveReleased);
        RunFrames(2, frame);
    }
    ~HeroWalkOnScreenTest() override { SaveLoad::currGameMode = GameMode::Dungeon; }

    void Swipe(Vec2 from, Vec2 to) {
        // Each phase gets a frame of its own, so the game sees a touch begin, move and end as it
        // would from a finger.
        Input::InjectTouch(0, TouchPhase::Began, from);
        RunFrames(1, frame);
        Input::InjectTouch(0, TouchPhase::Moved, to);
        RunFrames(1, frame);
        Input::InjectTouch(0, TouchPhase::Ended, to);
        RunFrames(1, frame);
    }
    // Whether the figure is drawn in the middle of the screen, where the camera that follows it puts it.
    bool HeroInTheMiddle() { return screen().Pixel(270, 480) == red; }

    SceneObject* hero = nullptr;
    MapMovementController* walker = nullptr;
    MoveInput* moveInput = nullptr;
    SceneObject* rightButton = nullptr;
};

}  // namespace

TEST_F(HeroWalkOnScreenTest, KeysSwipesAndTheHeldButtonWalkTheFigureAndTheCameraFollows) {
    EXPECT_TRUE(HeroInTheMiddle());

    Input::InjectKey(Key::Up, true);
    // One second is enough for the 0.5 s step from 44 up a row to 34.
    RunSeconds(1.0, frame);
    Input::InjectKey(Key::Up, false);
    EXPECT_EQ(walker->currentTile, 34);
    EXPECT_TRUE(HeroInTheMiddle());

    // Screen y grows upward, so going from 700 to 300 is a swipe down, which leads back to 44.
    Swipe({270, 700}, {270, 300});
    RunSeconds(1.0, frame);
    EXPECT_EQ(walker->currentTile, 44) << "a swipe down";
    EXPECT_TRUE(HeroInTheMiddle());

    const Rect r = ScreenRectOf(*rightButton);
    const Vec2 middle{r.x + r.width / 2.f, r.y + r.height / 2.f};
    Input::InjectTouch(1, TouchPhase::Began, middle);
    // Two steps of 0.5 s reach 46, and the remaining time shows that the held button does not push
    // the figure into the mountains.
    RunSeconds(3.0, frame);
    EXPECT_EQ(walker->currentTile, 46) << "held until the mountains";
    Input::InjectTouch(1, TouchPhase::Ended, middle);
    RunSeconds(1.0, frame);
    EXPECT_FALSE(moveInput->isHeldDown);
    EXPECT_EQ(walker->currentTile, 46);
    // Tile 46 is column 6 of row 4: 6 * 16 = 96 and -4 * 16 = -64.
    EXPECT_EQ(hero->position(), (Vec3{96.f, -64.f, 0.f}));
    EXPECT_TRUE(HeroInTheMiddle());
}
