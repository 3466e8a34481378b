#pragma once
#include <cstdint>

// A colour with alpha, each part from 0 to 1.
struct Color {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;

    friend bool operator==(Color, Color) = default;
    // Each part multiplied: a tint applied to a picture.
    friend Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    // The same colour with another alpha.
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    static constexpr Color White() { return {1.f, 1.f, 1.f, 1.f}; }
    static constexpr Color Black() { return {0.f, 0.f, 0.f, 1.f}; }
    static constexpr Color Clear() { return {0.f, 0.f, 0.f, 0.f}; }
    // From 8-bit parts.
    static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
};

// A rectangle with its origin at the bottom left, y growing upward.
struct Rect {
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;

    friend bool operator==(Rect, Rect) = default;
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    bool Contains(float px, float py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    bool Overlaps(const Rect& o) const { return x < o.xMax() && o.x < xMax() && y < o.yMax() && o.y < yMax(); }
};
