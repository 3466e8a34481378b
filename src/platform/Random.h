#pragma once
#include <cstdint>
#include <deque>

// A random-number generator: integer draws with an exclusive upper bound, float draws with inclusive bounds.
// The same seed gives the same draws on every machine.
class Random {
public:
    explicit Random(uint32_t seed = 1);

    // Starts the sequence again from a seed.
    void InitState(uint32_t seed);
    // A whole number in [min, max); equal bounds give min, reversed bounds are swapped.
    int Range(int min, int max);
    // A number in [min, max]; equal bounds give min, reversed bounds are swapped.
    float Range(float min, float max);
    // A number in [0, 1].
    float Value();

    // Tests: the next draws return these values (clamped into the asked range) before the generator is used again.
    void Script(std::deque<float> draws);

    // The generator of the game's rules.
    static Random& Shared();
    // A separate stream for purely cosmetic draws, so that effects never shift the rules' draws.
    static Random& Cosmetic();

private:
    uint32_t Next();
    float Unit();

    uint32_t s[4];
    std::deque<float> scripted;
};
