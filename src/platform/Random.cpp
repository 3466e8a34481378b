#include "platform/Random.h"

#include <algorithm>
#include <cmath>
#include <utility>

Random::Random(uint32_t seed) { InitState(seed); }

void Random::InitState(uint32_t seed) {
    // Spread the seed over the xorshift128 state with a few rounds of a multiplicative hash.
    uint32_t x = seed;
    for (auto& word : s) {
        x = 1812433253u * (x ^ (x >> 30)) + 1u;
        word = x;
    }
    if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;
    scripted.clear();
}

uint32_t Random::Next() {
    uint32_t t = s[3];
    const uint32_t first = s[0];
    s[3] = s[2];
    s[2] = s[1];
    s[1] = first;
    t ^= t << 11;
    t ^= t >> 8;
    s[0] = t ^ first ^ (first >> 19);
    return s[0];
}

int Random::Range(int min, int max) {
    if (min == max) return min;
    if (min > max) std::swap(min, max);
    if (!scripted.empty()) {
        const float v = scripted.front();
        scripted.pop_front();
        // Clamped while still a floating value: an infinite draw has no whole number.
        if (std::isnan(v)) return min;
        return static_cast<int>(std::clamp<double>(std::floor(v), min, static_cast<double>(max) - 1));
    }
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>((static_cast<uint64_t>(Next()) * span) >> 32));
}

float Random::Range(float min, float max) {
    if (min == max) return min;
    if (min > max) std::swap(min, max);
    if (!scripted.empty()) {
        const float v = scripted.front();
        scripted.pop_front();
        return std::isnan(v) ? min : std::clamp(v, min, max);
    }
    const float span = max - min;
    // The widest ranges overflow a float's span; their draw is made in double.
    if (!std::isfinite(span)) return static_cast<float>(min + (static_cast<double>(max) - min) * Unit());
    return std::clamp(min + span * Unit(), min, max);
}

float Random::Value() { return Range(0.f, 1.f); }

float Random::Unit() {
    // 24 bits: every value is exact in a float, and both ends can come up.
    return static_cast<float>(Next() >> 8) / 16777215.0f;
}

void Random::Script(std::deque<float> draws) { scripted = std::move(draws); }

Random& Random::Shared() {
    static Random shared(1);
    return shared;
}

Random& Random::Cosmetic() {
    static Random cosmetic(2);
    return cosmetic;
}
