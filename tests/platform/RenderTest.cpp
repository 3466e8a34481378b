#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Image.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/UiCanvas.h"
#include "platform/UiRect.h"
#include "support/PlatformTest.h"

namespace {
constexpr uint32_t black = 0x000000FF, red = 0xFF0000FF, blue = 0x0000FFFF;

class RenderTest : public PlatformTest {
protected:
    RenderTest() {
        auto& cameraObject = root().CreateChild("Main Camera");
        camera = &cameraObject.AddComponent<Camera>();
        camera->orthographicSize = 80.f;  // 6 screen pixels per unit on 960 rows
        canvas = &root().CreateChild("Canvas");
        canvas->AddComponent<UiCanvas>();
    }

    SpriteRenderer& Square(std::string name, Vec3 at, Color color, int size = 2) {
        auto& o = root().CreateChild(std::move(name));
        o.SetPosition(at);
        auto& r = o.AddComponent<SpriteRenderer>();
        r.sprite = SpriteSets::Solid(size, size, color);
        return r;
    }

    Text& Label(const std::string& text, Rect at) {
        auto& o = canvas->CreateChild("Label");
        auto& rect = o.AddComponent<UiRect>();
        rect.SetAnchors({0.f, 0.f});
        rect.pivot = {0.f, 0.f};
        rect.sizeDelta = {at.width, at.height};
        rect.SetAnchoredPosition({at.x, at.y});
        return o.AddComponent<Text>(text, 32);
    }

    // The lit pixels of a rectangle as a string of 0s and 1s: a glyph's shape.
    std::string Shape(int x, int y, int w, int h) {
        std::string bits;
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) bits += screen().Pixel(i, j) == black ? '0' : '1';
        return bits;
    }

    Camera* camera;
    SceneObject* canvas;
};
}  // namespace

TEST_F(RenderTest, ASpritesPixelsLandWhereTheCameraSays) {
    camera->object().SetPosition({100, 50, -10});
    Square("Red", {110, 70, 0}, Color{1, 0, 0, 1});  // 2 units = 12 pixels, centred 60 right and 120 up
    RunFrames(1);
    const Vec3 centre = camera->WorldToScreenPoint({110, 70, 0});
    EXPECT_EQ(centre, (Vec3{330, 600, 0}));
    EXPECT_EQ(screen().Pixel(324, 594), red);  // bottom-left pixel of the square
    EXPECT_EQ(screen().Pixel(335, 605), red);  // top-right pixel
    EXPECT_EQ(screen().Pixel(323, 600), black);
    EXPECT_EQ(screen().Pixel(336, 600), black);
    EXPECT_EQ(screen().Pixel(330, 606), black);
    EXPECT_EQ(LitPixels(0, 0, 540, 960), 144);
}

TEST_F(RenderTest, HiddenObjectsAndClearColoursDrawNothing) {
    SpriteRenderer& r = Square("Red", {0, 0, 0}, Color{1, 0, 0, 1});
    Text& text = Label("Hello", {0, 0, 300, 100});
    r.object().SetShown(false);
    text.object().SetShown(false);
    RunFrames(1);
    EXPECT_EQ(LitPixels(0, 0, 540, 960), 0);
    r.object().SetShown(true);
    r.color.a = 0.f;
    RunFrames(1);
    EXPECT_EQ(LitPixels(0, 0, 540, 960), 0);
}

TEST_F(RenderTest, SortingOrderDecidesWhatIsOnTop) {
    SpriteRenderer& a = Square("A", {0, 0, 0}, Color{1, 0, 0, 1});
    SpriteRenderer& b = Square("B", {0, 0, 0}, Color{0, 0, 1, 1});
    a.sortingOrder = 2;
    b.sortingOrder = 1;
    RunFrames(1);
    EXPECT_EQ(screen().Pixel(270, 480), red);
    b.sortingLayer = 1;  // a higher layer beats any order
    RunFrames(1);
    EXPECT_EQ(screen().Pixel(270, 480), blue);
}

TEST_F(RenderTest, JapaneseAndKoreanTextDrawsGlyphsNotBoxes) {
    Label("あ", {0, 800, 64, 64});
    Label("가", {100, 800, 64, 64});
    Label("\uE000", {200, 800, 64, 64});  // a private-use code point the font has no glyph for
    Label("Hello, 日本語, 한국어, Größe", {0, 700, 540, 64});
    RunFrames(1);
    SaveShot("render-text");
    const std::string hiragana = Shape(0, 800, 64, 64), hangul = Shape(100, 800, 64, 64);
    const std::string missing = Shape(200, 800, 64, 64);
    EXPECT_GT(LitPixels(0, 800, 64, 64), 20);
    EXPECT_GT(LitPixels(100, 800, 64, 64), 20);
    EXPECT_NE(hiragana, missing);
    EXPECT_NE(hangul, missing);
    EXPECT_NE(hiragana, hangul);
    EXPECT_GT(LitPixels(0, 700, 540, 64), 400);
}

TEST_F(RenderTest, ImagesFillFromTheirOriginAndTextsWrapAtTheirWidth) {
    auto& o = canvas->CreateChild("Bar");
    auto& rect = o.AddComponent<UiRect>();
    rect.SetAnchors({0.f, 0.f});
    rect.pivot = {0.f, 0.f};
    rect.sizeDelta = {100, 20};
    rect.SetAnchoredPosition({0, 0});
    auto& bar = o.AddComponent<Image>(SpriteSets::Solid(10, 2, Color{1, 0, 0, 1}));
    bar.type = Image::Type::Filled;
    bar.fillAmount = 0.3f;
    Text& text = Label("one two three four", {0, 400, 100, 200});
    text.fontSize = 16;
    RunFrames(1);
    EXPECT_EQ(LitPixels(0, 0, 100, 20), 30 * 20);
    EXPECT_EQ(screen().Pixel(29, 10), red);
    EXPECT_EQ(screen().Pixel(30, 10), black);
    // Two lines at most 100 pixels wide ("one two" and "three four").
    EXPECT_GT(LitPixels(0, 584, 100, 16), 0);
    EXPECT_GT(LitPixels(0, 568, 100, 16), 0);
    EXPECT_EQ(LitPixels(100, 400, 440, 200), 0);

    // Without spaces (Japanese) a line breaks between any two characters: ten 16-pixel glyphs in 80 pixels.
    text.text = "あいうえおかきくけこ";
    text.object().GetComponent<UiRect>()->sizeDelta.x = 80.f;
    RunFrames(1);
    EXPECT_GT(LitPixels(0, 584, 80, 16), 0);
    EXPECT_GT(LitPixels(0, 568, 80, 16), 0);
    EXPECT_EQ(LitPixels(0, 552, 80, 16), 0);
    EXPECT_EQ(LitPixels(80, 400, 460, 200), 0);
}

TEST_F(RenderTest, AnImageTurnsWithItsObjectAboutItsCentre) {
    auto& o = canvas->CreateChild("Disc");
    auto& rect = o.AddComponent<UiRect>();
    rect.SetAnchors({0.f, 0.f});
    rect.sizeDelta = {100, 100};
    rect.SetAnchoredPosition({100, 100});
    // Red above, blue below.
    auto halves = std::make_shared<Bitmap>();
    halves->width = halves->height = 2;
    halves->pixels = {red, red, blue, blue};
    Sprite sprite;
    sprite.picture = halves;
    sprite.width = sprite.height = 2;
    o.AddComponent<Image>(sprite);
    RunFrames(1);
    EXPECT_EQ(screen().Pixel(100, 130), red);
    EXPECT_EQ(screen().Pixel(100, 70), blue);
    o.SetLocalRotation(180.f);
    RunFrames(1);
    EXPECT_EQ(screen().Pixel(100, 130), blue);
    EXPECT_EQ(screen().Pixel(100, 70), red);
    o.SetLocalRotation(90.f);  // a quarter turn anticlockwise: red to the left
    RunFrames(1);
    EXPECT_EQ(screen().Pixel(70, 100), red);
    EXPECT_EQ(screen().Pixel(130, 100), blue);
}

TEST(PlatformStart, AMissingFontFailsWithItsName) {
    FakeClock clock;
    Engine engine(clock);
    PlatformOptions options;
    options.audio = false;
    options.fontPath = "/no/such/folder/pixel-font.otf";
    try {
        Platform platform(engine, options);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/no/such/folder/pixel-font.otf"), std::string::npos) << e.what();
    }
}

TEST_F(RenderTest, TextsThatChangeEveryFrameDrawTheirOwnGlyphsInTheirColour) {
    Text& checked = Label("12345", {0, 800, 200, 40});
    checked.color = Color{1, 0, 0, 1};
    RunFrames(1);
    const std::string fresh = Shape(0, 800, 100, 40);
    ASSERT_NE(fresh.find('1'), std::string::npos);
    EXPECT_EQ(screen().Pixel(static_cast<int>(fresh.find('1')) % 100, 800 + static_cast<int>(fresh.find('1')) / 100),
              red);

    // Many counters of the same width, changing every frame, until old pictures make way for new ones.
    std::vector<Text*> counters;
    for (int i = 0; i < 100; ++i) counters.push_back(&Label("0", {static_cast<float>(i % 5 * 100), i / 5 * 32.f, 100, 32}));
    for (int frame = 0; frame < 15; ++frame) {
        for (size_t i = 0; i < counters.size(); ++i) counters[i]->text = std::to_string(10000 + frame * 100 + i);
        checked.text = std::to_string(20000 + frame);
        RunFrames(1);
    }
    checked.text = "12345";
    RunFrames(1);
    EXPECT_EQ(Shape(0, 800, 100, 40), fresh);
    checked.color = Color{0, 0, 1, 1};
    RunFrames(1);
    EXPECT_EQ(Shape(0, 800, 100, 40), fresh);
    EXPECT_EQ(screen().Pixel(static_cast<int>(fresh.find('1')) % 100, 800 + static_cast<int>(fresh.find('1')) / 100),
              blue);
}

// A one-pixel part of a picture drawn large is drawn in tiles of a small copy rather than from a copy of its whole
// size; it must look as a larger picture of that colour does, tinted, faded or see-through, over what lies below.
TEST_F(RenderTest, APixelDrawnLargeLooksAsALargerPictureOfItsColour) {
    // A picture of `pixels` (rows from the top, `width` wide), shown `size` pixels square from row `y`.
    const auto picture = [](std::vector<uint32_t> pixels, int width, int y, int size) {
        auto bitmap = std::make_shared<Bitmap>();
        bitmap->width = width;
        bitmap->height = static_cast<int>(pixels.size()) / width;
        bitmap->pixels = std::move(pixels);
        Sprite sprite;
        sprite.picture = bitmap;
        sprite.y = y;
        sprite.width = sprite.height = size;
        return sprite;
    };
    constexpr int side = 300;  // more than two tiles each way, the last one cut
    const auto place = [this](const char* name, float y) -> Image& {
        auto& o = canvas->CreateChild(name);
        auto& rect = o.AddComponent<UiRect>();
        rect.SetAnchors({0.f, 0.f});
        rect.pivot = {0.f, 0.f};
        rect.sizeDelta = {side, side};
        rect.SetAnchoredPosition({0, y});
        return o.AddComponent<Image>();
    };
    auto& below = place("Below", 0);
    below.object().GetComponent<UiRect>()->sizeDelta = {side + 20, 2 * side + 20};
    below.color = Color::FromBytes(40, 200, 120, 255);
    Image& pixel = place("Pixel", 0);
    Image& larger = place("Larger", side + 10);
    const auto shown = [this](int x, int y) { return screen().Pixel(x, y) >> 8; };  // the screen's alpha is not seen
    struct Case { uint32_t colour; Color tint; };
    for (auto [colour, tint] : {Case{red, Color::White()}, Case{0x336699FF, Color{0.5f, 1.f, 0.25f, 1.f}},
                                Case{0x336699FF, Color{1.f, 1.f, 1.f, 0.5f}}, Case{0x33669980, Color::White()},
                                Case{0xC0C0C040, Color{0.5f, 0.5f, 1.f, 0.5f}}}) {
        pixel.sprite = picture({blue, colour}, 1, 1, 1);  // its second row
        larger.sprite = picture(std::vector<uint32_t>(4, colour), 2, 0, 2);
        pixel.color = larger.color = tint;
        RunFrames(1);
        int unlike = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) unlike += shown(x, y) != shown(x, y + side + 10);
        EXPECT_EQ(unlike, 0) << std::hex << colour << " tinted " << tint.a;
        EXPECT_NE(shown(side - 1, side - 1), shown(side + 10, 10)) << std::hex << colour;  // drawn to its corner
    }
}
