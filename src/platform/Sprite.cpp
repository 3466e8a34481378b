/*
 * Supplies sprite sets by name, reading each from a text grid or a PNG in the sprite folder and
 * keeping it in a map shared by the whole program. Load looks in that map first and then on disk,
 * and stores what it read; Put adds to the same map directly, and SetFolder empties it when the
 * folder changes. Both readers produce one Bitmap that the frames of a set share, each frame being
 * a rectangle within it. Nothing here locks the map or the folder, so calls that touch them need
 * to come from one thread at a time.
 */
#include "platform/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace {
std::filesystem::path spriteFolder = std::filesystem::path(LUMINO_DATA_DIR) / "sprites";
// The transparent comparator std::less<> allows lookups by string_view without building a string.
// Map entries do not move when others are added, which keeps references given out by Load usable.
std::map<std::string, SpriteSet, std::less<>> loaded;

std::runtime_error Fault(std::string_view origin, int line, const std::string& what) {
    return std::runtime_error(std::string(origin) + ":" + std::to_string(line) + ": " + what);
}

// "RRGGBB" or "RRGGBBAA" as 0xRRGGBBAA.
bool ParseHexColor(std::string_view hex, uint32_t& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    uint32_t value = 0;
    for (char c : hex) {
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
                  : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0) return false;
        value = value * 16 + static_cast<uint32_t>(digit);
    }
    // Six digits are shifted up and made opaque: "FF0000" becomes 0xFF0000FF.
    out = hex.size() == 6 ? (value << 8) | 0xFF : value;
    return true;
}

// Bounds of a text grid: a frame's side in pixels, and pixels per world unit, so that sizes stay finite.
constexpr int maximumSide = 1024;
constexpr float minimumPixelsPerUnit = 0.001f;
constexpr float maximumPixelsPerUnit = 1000.f;

std::string FloatText(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Stripping the carriage return lets files with Windows line endings read the same as others.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

// The frames of one picture: one frame, or a strip of square frames when it is wider than high.
SpriteSet FramesOf(std::string_view name, std::shared_ptr<Bitmap> picture) {
    SpriteSet set{std::string(name), {}};
    // A 64 by 16 picture gives four frames of 16 by 16, while 40 by 16 does not divide evenly and
    // stays one frame.
    const int frameWidth = picture->width > picture->height && picture->width % picture->height == 0
                               ? picture->height : picture->width;
    for (int x = 0; x + frameWidth <= picture->width; x += frameWidth)
        set.frames.push_back({picture, x, 0, frameWidth, picture->height, {0.5f, 0.5f}, 1.f,
                              std::string(name) + "#" + std::to_string(set.frames.size())});
    return set;
}

SpriteSet LoadPng(std::string_view name, const std::filesystem::path& file) {
    SDL_Surface* loadedSurface = IMG_Load(file.string().c_str());
    if (!loadedSurface) throw std::runtime_error("sprite set '" + std::string(name) + "': cannot read " +
                                                 file.string() + ": " + IMG_GetError());
    // This format packs red into the top byte of a 32-bit value, as Bitmap expects (0xRRGGBBAA),
    // so the rows can be copied without touching single pixels.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loadedSurface, SDL_PIXELFORMAT_RGBA8888, 0);
    // Released before the result is checked, so the failure path has nothing left to free.
    SDL_FreeSurface(loadedSurface);
    if (!rgba) throw std::runtime_error("sprite set '" + std::string(name) + "': " + SDL_GetError());
    auto picture = std::make_shared<Bitmap>();
    picture->width = rgba->w;
    picture->height = rgba->h;
    picture->pixels.resize(static_cast<size_t>(rgba->w) * rgba->h);
    // Copied row by row because a surface's pitch may be larger than its width times 4, with
    // padding that Bitmap does not have.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&picture->pixels[static_cast<size_t>(y) * rgba->w],
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return FramesOf(name, std::move(picture));
}
}  // namespace

uint64_t Bitmap::NextId() {
    // The counter is atomic, so pictures made on different threads still draw different numbers.
    static std::atomic<uint64_t> next{1};
    return next++;
}

const Sprite& SpriteSet::operator[](size_t index) const {
    if (index >= frames.size())
        throw std::out_of_range("sprite set '" + name + "' has " + std::to_string(frames.size()) +
                                " frames, not frame " + std::to_string(index));
    return frames[index];
}

// A text grid wins over a PNG of the same name. A failed read throws before anything is stored, so
// the next call tries the disk again. The returned reference lasts until SetFolder switches
// folders; a Put under the same name changes the set it refers to.
const SpriteSet& SpriteSets::Load(std::string_view name) {
    if (auto it = loaded.find(name); it != loaded.end()) return it->second;
    const auto text = spriteFolder / (std::string(name) + ".txt");
    const auto png = spriteFolder / (std::string(name) + ".png");
    SpriteSet set;
    if (std::filesystem::exists(text)) {
        // Opened as binary so the text arrives unchanged; Trim deals with the line endings.
        std::ifstream in(text, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        set = ParseTextGrid(name, content.str(), text.string());
    } else if (std::filesystem::exists(png)) {
        set = LoadPng(name, png);
    } else {
        throw std::runtime_error("sprite set '" + std::string(name) + "' not found: no " + text.string() +
                                 " or " + png.string());
    }
    return loaded.emplace(std::string(name), std::move(set)).first->second;
}

// Does not open the file, so a malformed set still exists by this test and fails only in Load.
bool SpriteSets::Exists(std::string_view name) {
    // A name the file system cannot look up (too long, say) names no set, for the reader to say so.
    auto file = [&](const char* ending) {
        std::error_code unreadable;
        return std::filesystem::exists(spriteFolder / (std::string(name) + ending), unreadable);
    };
    return loaded.contains(name) || file(".txt") || file(".png");
}

void SpriteSets::SetFolder(std::filesystem::path folder) {
    // The paths are compared as written, not by what they point to, so a relative and an absolute
    // path to one folder count as different.
    if (folder == spriteFolder) return;
    spriteFolder = std::move(folder);
    // Sets added by Put are dropped too and have to be put in again.
    loaded.clear();
}

const std::filesystem::path& SpriteSets::folder() { return spriteFolder; }

void SpriteSets::Put(SpriteSet set) {
    // Copied because the name is needed twice, as the map key and inside the set that is moved in.
    std::string name = set.name;
    loaded.insert_or_assign(std::move(name), std::move(set));
}

// Reads line by line, with `section` deciding what a line without a keyword means: a colour, a row
// or an error. Rows are collected as letters and turned into pixels at the end, so pivot, ppu and
// colours apply to all frames wherever they stand, and the last value given counts.
SpriteSet SpriteSets::ParseTextGrid(std::string_view name, std::string_view text, std::string_view origin) {
    int width = 0, height = 0;
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 1.f;
    // By letter; the rows' letters are coloured once all is read, with the palette as it stands then.
    std::array<std::optional<uint32_t>, 256> palette{};
    // The dot is transparent from the start, so a grid need not list it, though a colour line can
    // redefine it.
    palette['.'] = 0x00000000u;
    // The cast matters where char is signed: a byte above 127 would otherwise become a negative
    // index.
    const auto colourOf = [&](char c) -> std::optional<uint32_t>& { return palette[static_cast<unsigned char>(c)]; };
    std::string letters;  // every row of every frame, in order
    std::vector<int> rows;  // of each frame
    enum class Section { Header, Colors, Frame } section = Section::Header;

    int lineNumber = 0;
    for (size_t at = 0; at < text.size();) {
        // When the last line has no line break, find gives npos and the minimum turns it into the
        // end of the text.
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = Trim(text.substr(at, end - at));
        at = end + 1;
        ++lineNumber;
        // This holds inside frames as well, so a row cannot begin with '#'.
        if (line.empty() || line.front() == '#') continue;
        // Rows, the bulk of a sheet, are one word; only the few other lines are read word by word.
        const std::string_view word = line.substr(0, line.find_first_of(" \t\r\v\f"));
        const auto rest = [&] { return std::istringstream{std::string(line.substr(word.size()))}; };
        // Keywords are tested before colour lines and rows and so work in every section; a new
        // colors line may follow a finished frame, for example.
        if (word == "size") {
            // Once, before the first frame: every frame's rows are checked against it as they are read.
            if (width != 0) throw Fault(origin, lineNumber, "a second size line");
            auto words = rest();
            if (!(words >> width >> height) || width <= 0 || height <= 0 || width > maximumSide ||
                height > maximumSide)
                throw Fault(origin, lineNumber,
                            "size needs a width and a height from 1 to " + std::to_string(maximumSide));
        } else if (word == "pivot") {
            auto words = rest();
            if (!(words >> pivot.x >> pivot.y)) throw Fault(origin, lineNumber, "pivot needs two numbers");
        } else if (word == "ppu") {
            auto words = rest();
            if (!(words >> pixelsPerUnit) || !(pixelsPerUnit >= minimumPixelsPerUnit) ||
                pixelsPerUnit > maximumPixelsPerUnit)
                throw Fault(origin, lineNumber, "ppu needs a number from " + FloatText(minimumPixelsPerUnit) +
                                                    " to " + FloatText(maximumPixelsPerUnit));
        } else if (word == "colors") {
            section = Section::Colors;
        } else if (word == "frame") {
            // Because a frame requires the size line, width and height are known to be set
            // wherever rows are read and in the code after the loop.
            if (width == 0) throw Fault(origin, lineNumber, "a frame before the size line");
            // A frame's row count can only be judged once it ends, which is here for every frame
            // but the last; that one is checked after the loop.
            if (!rows.empty() && rows.back() != height)
                throw Fault(origin, lineNumber, "the frame before has " + std::to_string(rows.back()) +
                                                    " rows, not " + std::to_string(height));
            rows.push_back(0);
            section = Section::Frame;
        } else if (section == Section::Colors) {
            uint32_t color = 0;
            std::string hex;
            auto words = rest();
            if (word.size() != 1 || !(words >> hex) || !ParseHexColor(hex, color))
                throw Fault(origin, lineNumber, "a colour line is a letter and RRGGBB or RRGGBBAA");
            colourOf(word[0]) = color;
        } else if (section == Section::Frame) {
            if (static_cast<int>(line.size()) != width)
                throw Fault(origin, lineNumber, "a row of " + std::to_string(line.size()) + " letters, not " +
                                                    std::to_string(width));
            // Tested before the row is added, so a frame never holds more than `height` rows.
            if (rows.back() == height)
                throw Fault(origin, lineNumber, "more than " + std::to_string(height) + " rows in a frame");
            // Each letter needs its colour before the row that uses it. Palette entries are never
            // removed, so the lookup that makes the pixels later always finds a value.
            for (char c : line)
                if (!colourOf(c))
                    throw Fault(origin, lineNumber, std::string("letter '") + c + "' is not in the colours");
            letters += line;
            ++rows.back();
        } else {
            throw Fault(origin, lineNumber, "unknown line '" + std::string(line) + "'");
        }
    }
    if (rows.empty()) throw Fault(origin, lineNumber, "no frames");
    if (rows.back() != height)
        throw Fault(origin, lineNumber, "the last frame has " + std::to_string(rows.back()) + " rows, not " +
                                            std::to_string(height));

    // Frames are stacked top to bottom in one picture.
    auto picture = std::make_shared<Bitmap>();
    picture->width = width;
    // Three frames of height 16 make a picture 48 high, and frame 2 starts at y = 32.
    picture->height = height * static_cast<int>(rows.size());
    picture->pixels.reserve(letters.size());
    for (char c : letters) picture->pixels.push_back(*colourOf(c));
    SpriteSet set{std::string(name), {}};
    for (size_t f = 0; f < rows.size(); ++f)
        set.frames.push_back({picture, 0, static_cast<int>(f) * height, width, height, pivot, pixelsPerUnit,
                              std::string(name) + "#" + std::to_string(f)});
    return set;
}

// The sprite gets a picture of its own and is not added to the loaded sets, so Load cannot find it
// by its name.
Sprite SpriteSets::Solid(int width, int height, Color color) {
    auto picture = std::make_shared<Bitmap>();
    picture->width = width;
    picture->height = height;
    // Clamping first keeps each channel within its 8 bits, so it cannot spill into its neighbour
    // when shifted. Adding 0.5 rounds to the nearest step: 0.5 becomes 128.
    auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    picture->pixels.assign(static_cast<size_t>(width) * height,
                           byte(color.r) << 24 | byte(color.g) << 16 | byte(color.b) << 8 | byte(color.a));
    return {picture, 0, 0, width, height, {0.5f, 0.5f}, 1.f, "solid"};
}
