/*
 * Draws the scene with SDL at the game's own resolution, into memory or into a window that scales
 * it up or down. Each frame, EndFrame has Draw render the scene, through an intermediate screen
 * texture when there is one, and then calls Present. The backend keeps textures for pictures,
 * scaled copies and texts, and stamps the last two with a frame counter so that Sweep can drop
 * stale ones. Game coordinates grow upward and SDL's grow downward, so the conversions here flip
 * y.
 */
#include "platform/Display.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "platform/Device.h"
#include "platform/DisplayBackend.h"
#include "platform/Engine.h"

namespace {
// Relies on the anchors being numbered row by row, three to a row: 4 % 3 = 1 is the centre.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right

// The width of a run of code points: the sum of their advances (the pixel font has no kerning).
int Advance(TTF_Font* font, std::u32string_view codePoints) {
    int width = 0;
    for (char32_t c : codePoints) {
        int minX, maxX, minY, maxY, advance = 0;
        // A glyph whose metrics cannot be read adds no width.
        if (TTF_GlyphMetrics32(font, static_cast<Uint32>(c), &minX, &maxX, &minY, &maxY, &advance) == 0) width += advance;
    }
    return width;
}

// Breaks a text at "\n" and, when a width is given, before the code point that would pass it (at the last
// space of the line when there is one, so words stay whole; a space at a break is dropped).
std::vector<std::string> Wrap(const std::string& text, TTF_Font* font, int maxWidth) {
    std::vector<std::string> lines;
    // Works on code points, so a break never falls inside a multi-byte character.
    const std::u32string all = Utf8::Decode(text);
    size_t start = 0;
    while (true) {
        const size_t end = all.find(U'\n', start);
        const std::u32string_view paragraph =
            std::u32string_view(all).substr(start, end == std::u32string::npos ? std::u32string::npos : end - start);
        std::u32string line;
        int width = 0;
        for (char32_t c : paragraph) {
            const int advance = Advance(font, std::u32string_view(&c, 1));
            // The first code point of a line is taken even when it is too wide by itself;
            // otherwise a very narrow width would put an empty line before it. A width of zero or
            // less turns wrapping off.
            if (maxWidth <= 0 || line.empty() || width + advance <= maxWidth) {
                line += c;
                width += advance;
                continue;
            }
            if (c == U' ') {
                lines.push_back(Utf8::Encode(line));
                line.clear();
                width = 0;
                continue;
            }
            const size_t space = line.rfind(U' ');
            // With a width of 5 and glyphs 1 wide, "ab cde" overflows at "e": "ab" is finished and
            // "cd" moves on to the next line. Without a space, substr gets npos and takes the
            // whole line, so a long word is cut where it overflows.
            lines.push_back(Utf8::Encode(std::u32string_view(line).substr(0, space)));
            line = space == std::u32string::npos ? std::u32string() : line.substr(space + 1);
            line += c;
            // Measured again, since the carried-over part has a different width from the old line.
            width = Advance(font, line);
        }
        // Pushed even when empty, so blank lines keep their height and an empty text still gives
        // one line.
        lines.push_back(Utf8::Encode(line));
        if (end == std::u32string::npos) break;
        start = end + 1;
    }
    return lines;
}
}  // namespace

namespace {
// Sets a texture's tint and whether it is blended (not when opaque and unfaded).
void Tint(SDL_Texture* texture, SDL_Color tint, bool opaque) {
    // Tint, alpha and blend mode stay on a texture after a draw, so they are set before each copy;
    // otherwise a cached picture would show its previous user's tint.
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_SetTextureBlendMode(texture, opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}
}  // namespace

Display::Backend::~Backend() {
    // Textures go before the renderer they belong to, and the renderer before the surface or
    // window it draws on. The checks below also allow for a backend whose making failed halfway.
    for (auto& [id, picture] : pictures) SDL_DestroyTexture(picture.texture);
    for (auto& [key, copy] : scaled) SDL_DestroyTexture(copy.texture);
    if (screen) SDL_DestroyTexture(screen);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    if (window) SDL_DestroyWindow(window);
}

const Display::Backend::Picture& Display::Backend::PictureOf(const Bitmap& picture) {
    // A picture is uploaded once per id, so later changes to its pixels under the same id would
    // not show.
    if (auto it = pictures.find(picture.id); it != pictures.end()) return it->second;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, pixelFormat, SDL_TEXTUREACCESS_STATIC, picture.width, picture.height);
    if (!texture) throw std::runtime_error(std::string("cannot make a texture: ") + SDL_GetError());
    std::vector<uint32_t> converted(picture.pixels.size());
    // The bitmap's pixels have alpha in the lowest byte, while SDL_UpdateTexture expects the
    // texture's own format. Row lengths are in bytes, four to a pixel.
    SDL_ConvertPixels(picture.width, picture.height, SDL_PIXELFORMAT_RGBA8888, picture.pixels.data(), picture.width * 4,
                      pixelFormat, converted.data(), picture.width * 4);
    SDL_UpdateTexture(texture, nullptr, converted.data(), picture.width * 4);
    // One see-through pixel makes the whole picture blend; a fully opaque one can be copied faster
    // without blending.
    const bool opaque =
        std::all_of(picture.pixels.begin(), picture.pixels.end(), [](uint32_t p) { return (p & 0xFF) == 0xFF; });
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return pictures.emplace(picture.id, Picture{texture, opaque}).first->second;
}

size_t Display::Backend::ScaledKeyHash::operator()(const ScaledKey& k) const {
    size_t h = std::hash<uint64_t>{}(k.picture);
    // Multiplying before each xor makes the order of the fields count, so swapped sizes such as 8
    // by 16 and 16 by 8 tend to hash apart.
    for (int v : {k.x, k.y, k.w, k.h, k.width, k.height}) h = h * 1000003u ^ static_cast<size_t>(v);
    return h;
}

SDL_Texture* Display::Backend::ScaledOf(const Bitmap& picture, const SDL_Rect& part, int width, int height) {
    const ScaledKey key{picture.id, part.x, part.y, part.w, part.h, width, height};
    // One lookup both finds a copy and reserves its place. If scaling fails, the entry stays with
    // a null texture, so it is not tried again on each draw, and callers must handle null.
    auto [at, made] = scaled.try_emplace(key);
    at->second.lastUsed = frame;
    if (!made) return at->second.texture;
    // The surface borrows the picture's pixels without copying them; it is only read from, and
    // freeing it leaves them alone.
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(picture.pixels.data()), picture.width,
                                                           picture.height, 32, picture.width * 4,
                                                           SDL_PIXELFORMAT_RGBA8888);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, pixelFormat);
    if (from && to) {
        // Copies alpha as it is, where blending would mix the picture with the empty target.
        SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
        SDL_Rect source = part;
        if (SDL_BlitScaled(from, &source, to, nullptr) == 0) at->second.texture = SDL_CreateTextureFromSurface(renderer, to);
    }
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    return at->second.texture;
}

void Display::Backend::TrimScaled() {
    // Nothing is dropped while the cache is within its capacity. Above it, copies unused in this
    // frame and the one before go: at frame 10, those last used at 9 stay and at 8 go. If all are
    // in use, the cache stays over capacity.
    if (scaled.size() <= scaledCapacity) return;
    std::erase_if(scaled, [this](const auto& entry) {
        if (entry.second.lastUsed >= frame - 1) return false;
        SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

void Display::Backend::DrawPicture(const Bitmap& picture, const SDL_Rect& part, const SDL_Rect& onScreen,
                                   SDL_Color tint, double angle, const SDL_Point* centre, SDL_RendererFlip flip) {
    const Picture& whole = PictureOf(picture);
    SDL_Texture* texture = whole.texture;
    const SDL_Rect* from = &part;
    // A copy far larger than the screen (a picture zoomed in) is not worth keeping.
    const bool scaledCopy = software && angle == 0.0 && flip == SDL_FLIP_NONE && onScreen.w > 0 && onScreen.h > 0 &&
                            (onScreen.w != part.w || onScreen.h != part.h) &&
                            int64_t{onScreen.w} * onScreen.h <= int64_t{4} * width * height;
    // The range checks protect the pixel read below.
    const bool onePixel = part.w == 1 && part.h == 1 && part.x >= 0 && part.y >= 0 && part.x < picture.width &&
                          part.y < picture.height;
    if (scaledCopy && onePixel)
        return DrawTiles(picture, part, onScreen, tint, (picture.At(part.x, part.y) & 0xFF) == 0xFF);
    if (SDL_Texture* copy = scaledCopy ? ScaledOf(picture, part, onScreen.w, onScreen.h) : nullptr) {
        texture = copy;
        // The copy holds just the wanted part, so all of it is drawn. When no copy could be made,
        // the original texture and part are used.
        from = nullptr;
    }
    Tint(texture, tint, whole.opaque);
    SDL_RenderCopyEx(renderer, texture, from, &onScreen, angle, centre, flip);
}

void Display::Backend::DrawTiles(const Bitmap& picture, const SDL_Rect& part, const SDL_Rect& onScreen,
                                 SDL_Color tint, bool opaque) {
    const SDL_Rect whole{0, 0, width, height};
    SDL_Rect shown;
    // Clipping to the screen first keeps the number of tiles bounded, however large the stretched
    // area is.
    if (!SDL_IntersectRect(&onScreen, &whole, &shown)) return;
    // If tileSide were 64, a shown area of 100 by 30 would use a 64 by 30 tile, drawn 64 and then
    // 36 wide. Cutting a tile short is harmless, since its pixels are all alike.
    SDL_Texture* tile = ScaledOf(picture, part, std::min(shown.w, tileSide), std::min(shown.h, tileSide));
    if (!tile) return;
    Tint(tile, tint, opaque);
    for (int y = 0; y < shown.h; y += tileSide)
        for (int x = 0; x < shown.w; x += tileSide) {
            const SDL_Rect from{0, 0, std::min(tileSide, shown.w - x), std::min(tileSide, shown.h - y)};
            const SDL_Rect to{shown.x + x, shown.y + y, from.w, from.h};
            SDL_RenderCopy(renderer, tile, &from, &to);
        }
}

TextBlock& Display::Backend::TextOf(const std::string& text, int pixelSize, int wrapWidth, TextAnchor anchor,
                                    SDL_Color colour) {
    TTF_Font* font = Fonts::At(pixelSize);
    colour.a = 255;  // see-through texts are faded when copied
    // Holds everything that changes the rendered pixels; the font stands for the pixel size. Red
    // 255, green 128, blue 0 packs to 0xFF8000. Alpha is left out, so a fading text keeps reusing
    // one texture.
    TextPictures::Key key{font, wrapWidth, Column(anchor),
                          static_cast<uint32_t>(colour.r) << 16 | static_cast<uint32_t>(colour.g) << 8 | colour.b, text};
    if (TextBlock* known = texts.Find(key, frame)) return *known;
    const auto lines = Wrap(text, font, wrapWidth);
    const int lineHeight = TTF_FontLineSkip(font);
    std::vector<SDL_Surface*> rendered;
    // Starts at 1, since a text of only empty lines still needs a texture with a real size.
    int width = 1;
    for (const auto& line : lines) {
        // An empty line has nothing to render, but its null keeps its place, because the index
        // below sets the row.
        SDL_Surface* s = line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), colour);
        if (s) width = std::max(width, s->w);
        rendered.push_back(s);
    }
    const int height = std::max(1, lineHeight * static_cast<int>(lines.size()));
    SDL_Surface* block = nullptr;
    // The block takes over the line's surface here, so it is freed once, as the block. In the
    // other branch each line is freed after it is copied in.
    if (rendered.size() == 1 && rendered[0] && rendered[0]->h == height) {
        block = rendered[0];  // one line fills the block as it is
    } else {
        block = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, pixelFormat);
        // Clear pixels carry the text's own colour, so mixing them with their neighbours brings in
        // no other colour.
        SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, colour.r, colour.g, colour.b, 0));
        for (size_t i = 0; i < rendered.size(); ++i) {
            SDL_Surface* s = rendered[i];
            if (!s) continue;
            const int column = Column(anchor);
            SDL_Rect at{column == 0 ? 0 : column == 1 ? (width - s->w) / 2 : width - s->w,
                        static_cast<int>(i) * lineHeight, s->w, s->h};
            // The glyphs' soft edges keep their alpha only when copied without blending.
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(s, nullptr, block, &at);
            SDL_FreeSurface(s);
        }
    }
    // A spare texture must match in format and size. The format is asked of the block, as a single
    // line keeps the one the font library gave it. If refilling fails, a new texture is made
    // instead.
    SDL_Texture* texture = texts.TakeSpare(block->format->format, width, height);
    if (texture && SDL_UpdateTexture(texture, nullptr, block->pixels, block->pitch) != 0) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    if (!texture) texture = SDL_CreateTextureFromSurface(renderer, block);
    SDL_FreeSurface(block);
    if (!texture) throw std::runtime_error(std::string("cannot make a text texture: ") + SDL_GetError());
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texts.Add(std::move(key), {texture, width, height}, frame);
}

void Display::Backend::Sweep() {
    // Trimming comes before the counter moves on, so what the finished frame used still counts as
    // current.
    texts.Trim(frame);
    TrimScaled();
    ++frame;
}

SDL_Rect Display::Backend::ToSdl(const Rect& r) const {
    // Rounds the edges, not the size, so neighbours sharing an edge leave no gap or overlap: from
    // 0.4 to 1.6 covers pixels 0 to 2, and the next rectangle starts at 2.
    const int x0 = static_cast<int>(std::lround(r.x)), x1 = static_cast<int>(std::lround(r.xMax()));
    const int y0 = static_cast<int>(std::lround(r.y)), y1 = static_cast<int>(std::lround(r.yMax()));
    // SDL wants the top edge: on a screen 960 high, y 100 to 150 becomes top 810 with height 50.
    return {x0, height - y1, x1 - x0, y1 - y0};
}

Display::Display(std::unique_ptr<Backend> backend) : backend(std::move(backend)) {}
Display::~Display() = default;

int Display::width() const { return backend->width; }
int Display::height() const { return backend->height; }

void Display::Draw(SceneObject& root) {
    // Set before the scene is drawn, because cameras compute their scale from the Device's screen
    // size.
    Device::SetScreenSize(backend->width, backend->height);
    SDL_Renderer* renderer = backend->renderer;
    if (backend->screen) SDL_SetRenderTarget(renderer, backend->screen);
    DrawScene(*backend, root);
    // Without a screen texture the scene has already gone straight to its target.
    if (!backend->screen) return;
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    // Blackens the whole window, so the margins around the scaled game screen hold nothing from
    // earlier frames.
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, backend->screen, nullptr, nullptr);
}

namespace {
std::unique_ptr<Display::Backend> MakeOffscreen(int width, int height) {
    auto b = std::make_unique<Display::Backend>();
    b->width = width;
    b->height = height;
    b->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, Display::Backend::pixelFormat);
    if (!b->surface) throw std::runtime_error(std::string("cannot make the off-screen picture: ") + SDL_GetError());
    b->renderer = SDL_CreateSoftwareRenderer(b->surface);
    if (!b->renderer) throw std::runtime_error(std::string("cannot start the software renderer: ") + SDL_GetError());
    // Turns on the scaled copies and tiles in DrawPicture.
    b->software = true;
    SDL_SetRenderDrawBlendMode(b->renderer, SDL_BLENDMODE_BLEND);
    return b;
}
}  // namespace

OffscreenDisplay::OffscreenDisplay(int width, int height) : Display(MakeOffscreen(width, height)) {
    Device::SetScreenSize(width, height);
}
OffscreenDisplay::~OffscreenDisplay() = default;

uint32_t OffscreenDisplay::Pixel(int x, int y) const {
    const SDL_Surface* s = backend->surface;
    // A point outside the picture reads as fully clear black.
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
    // The surface's first row is the top one: with height 960, y 0 reads row 959.
    const int row = s->h - 1 - y;
    const uint32_t argb =
        *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + row * s->pitch + x * 4);
    // Moves alpha from the top byte to the bottom: 0xFF112233 becomes 0x112233FF.
    return argb << 8 | argb >> 24;
}

Color OffscreenDisplay::PixelColor(int x, int y) const {
    const uint32_t p = Pixel(x, y);
    return Color::FromBytes(p >> 24 & 0xFF, p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF);
}

void OffscreenDisplay::SavePng(const std::filesystem::path& file) const {
    if (IMG_SavePNG(backend->surface, file.string().c_str()) != 0)
        throw std::runtime_error("cannot write " + file.string() + ": " + IMG_GetError());
}

PixelSize FitGameScreen(PixelSize game, PixelSize area) {
    // Empty sizes are handed back before anything divides by them.
    if (game.width <= 0 || game.height <= 0 || area.width <= 0 || area.height <= 0) return game;
    // The largest whole factor that fits both ways: 540 by 960 in 1920 by 2000 allows 3 and 2, so
    // the result is 1080 by 1920.
    const int factor = std::min(area.width / game.width, area.height / game.height);
    if (factor >= 1) return {game.width * factor, game.height * factor};
    // Compared across (in 64 bits): which side of the area runs out first.
    const int64_t wide = int64_t{area.width} * game.height, tall = int64_t{area.height} * game.width;
    // Shrinking keeps the shape: for 540 by 960 in 1000 by 720, wide is 960,000 and tall 388,800,
    // so height is the limit and the width is 388,800 / 960 = 405.
    if (wide <= tall) return {area.width, static_cast<int>(wide / game.width)};
    return {static_cast<int>(tall / game.height), area.height};
}

GameScreenScaling ScaleGameScreen(PixelSize game, PixelSize window) {
    const PixelSize size = FitGameScreen(game, window);
    // Smoothing is for shrinking only, where picking nearest pixels would drop whole rows and
    // columns.
    return {size, size.width < game.width};
}

namespace {
// Whether the machine has a graphics device OpenGL could draw with. Without one, OpenGL is a software rasteriser
// (Mesa's llvmpipe) that loads a compiler of some 50 MB and compiles code for its drawing before the first frame,
// and then draws slower than SDL's own software renderer with our fast paths.
bool HasGraphicsDevice() {
#ifdef __linux__
    // With an error code, a path that cannot be checked counts as absent and nothing is thrown.
    std::error_code error;
    return std::filesystem::exists("/dev/dri", error) || std::filesystem::exists("/dev/nvidiactl", error);
#else
    return true;
#endif
}

// The window's renderer: accelerated where there is a graphics device, else SDL's software renderer presenting
// straight to the window (not through an OpenGL texture, which would load the rasteriser after all).
SDL_Renderer* MakeRenderer(SDL_Window* window) {
    if (HasGraphicsDevice())
        if (SDL_Renderer* accelerated = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC)) return accelerated;
    // Also reached when the accelerated renderer fails to start. The hint must be set before the
    // window's surface is first made.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

std::unique_ptr<Display::Backend> MakeWindow(const std::string& title, int width, int height) {
    auto b = std::make_unique<Display::Backend>();
    b->width = width;
    b->height = height;
    // Set before any texture is made, since SDL reads it when creating one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // pixel art: nearest neighbour
    // Hidden until it has its fitted size, which needs the window's display and frame.
    b->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (!b->window) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
    b->renderer = MakeRenderer(b->window);
    if (!b->renderer) throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
    SDL_RendererInfo info{};
    // Asked of the renderer itself, as MakeRenderer may have returned either kind.
    b->software = SDL_GetRendererInfo(b->renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Lets drawing use game pixels whatever the window's size; SDL scales and centres the result.
    SDL_RenderSetLogicalSize(b->renderer, width, height);
    SDL_SetRenderDrawBlendMode(b->renderer, SDL_BLENDMODE_BLEND);
    return b;
}
}  // namespace

WindowDisplay::WindowDisplay(const std::string& title, int width, int height)
    : Display(MakeWindow(title, width, height)) {
    // Made before the fitting, so that UpdateScaling has a texture whose scale mode it can set.
    MakeScreenPicture();
    FitWindowToDisplay();  // hidden: the window manager's frame is not known yet
    SDL_ShowWindow(backend->window);
    // Fitted again now that the frame's borders can be measured.
    FitWindowToDisplay();
    Device::SetScreenSize(width, height);
}
WindowDisplay::~WindowDisplay() = default;

void WindowDisplay::Present() { SDL_RenderPresent(backend->renderer); }

void WindowDisplay::MakeScreenPicture() {
    if (backend->screen) SDL_DestroyTexture(backend->screen);
    // Without render targets the game screen is drawn straight into the window.
    backend->screen = SDL_CreateTexture(backend->renderer, Backend::pixelFormat, SDL_TEXTUREACCESS_TARGET,
                                        backend->width, backend->height);
}

void WindowDisplay::SetFullscreen(bool fullscreen) {
    // The desktop's resolution is kept and the game screen scaled to it, so the display changes no
    // mode.
    SDL_SetWindowFullscreen(backend->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Without a window manager nobody gives the window its own size back.
    if (!fullscreen) FitWindowToDisplay();
    UpdateScaling();
}

bool WindowDisplay::fullscreen() const {
    // This flag includes the plain fullscreen bit, so either kind of fullscreen gives true.
    return (SDL_GetWindowFlags(backend->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void WindowDisplay::Resize(int width, int height) {
    // The new size is stored first because the steps below read it from the backend. The screen
    // texture is replaced before the scaling update, as a new texture does not inherit the old
    // one's scale mode.
    backend->width = width;
    backend->height = height;
    SDL_RenderSetLogicalSize(backend->renderer, width, height);
    MakeScreenPicture();
    if (!fullscreen()) FitWindowToDisplay();
    UpdateScaling();
    Device::SetScreenSize(width, height);
}

PixelSize WindowDisplay::windowSize() const {
    PixelSize size;
    SDL_GetWindowSize(backend->window, &size.width, &size.height);
    return size;
}

PixelSize WindowDisplay::shownSize() const {
    float sx = 1.f, sy = 1.f;
    SDL_RenderGetScale(backend->renderer, &sx, &sy);
    // At a scale of 2, a 540 by 960 game screen shows as 1080 by 1920; margins are not counted.
    return {static_cast<int>(std::lround(backend->width * sx)), static_cast<int>(std::lround(backend->height * sy))};
}

void WindowDisplay::FitWindowToDisplay() {
    const PixelSize size = FittedWindowSize();
    SDL_SetWindowSize(backend->window, size.width, size.height);
    SDL_SetWindowPosition(backend->window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    UpdateScaling();
}

PixelSize WindowDisplay::FittedWindowSize() const {
    SDL_Rect usable{0, 0, 0, 0};
    const int index = SDL_GetWindowDisplayIndex(backend->window);
    // When the monitor cannot be measured, the window takes the game's own size.
    if (index < 0 || SDL_GetDisplayUsableBounds(index, &usable) != 0) return {backend->width, backend->height};
    int top = 0, left = 0, bottom = 0, right = 0;
    // Unknown borders count as none.
    if (SDL_GetWindowBordersSize(backend->window, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    // The borders are taken off the usable area, so that the window fits together with its frame.
    return FitGameScreen({backend->width, backend->height},
                         {usable.w - left - right, usable.h - top - bottom});
}

void WindowDisplay::UpdateScaling() {
    int w = 0, h = 0;
    // The output is measured in real pixels, which can outnumber the window's units on dense
    // displays.
    SDL_GetRendererOutputSize(backend->renderer, &w, &h);
    const bool smooth = ScaleGameScreen({backend->width, backend->height}, {w, h}).smooth;
    // Whole-number scaling cannot go below 1, so it is turned off when the game screen has to
    // shrink.
    SDL_RenderSetIntegerScale(backend->renderer, smooth ? SDL_FALSE : SDL_TRUE);
    if (backend->screen)
        SDL_SetTextureScaleMode(backend->screen, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

void DrawSystem::EndFrame() {
    // Drawing must be complete before Present shows the frame.
    display.Draw(engine.root());
    display.Present();
}
