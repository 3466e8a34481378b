#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A sound made from a small parameter text: voices of square, triangle, sawtooth, sine or noise waves, each
// with a loudness envelope and a list of notes. The format is in data/sounds/README.md.
struct SoundRecipe {
    struct Voice {
        std::string wave = "square";
        float volume = 0.3f;
        float attack = 0.01f, decay = 0.05f, sustain = 0.6f, release = 0.05f;  // seconds, level, seconds
        float duty = 0.5f;  // square waves: the part of a cycle spent high
        float slide = 0.f;  // semitones per second the pitch glides
        std::vector<std::pair<float, float>> notes;  // (frequency in Hz, 0 for a rest; length in beats)
    };
    std::string name;
    int track = -1;  // a music track's index; -1 for an effect
    float tempo = 120.f;  // beats per minute
    std::vector<Voice> voices;

    // Reads a recipe; throws std::runtime_error naming `origin`, the line and the fault.
    static SoundRecipe Parse(std::string_view name, std::string_view text, std::string_view origin);
    // Plays the recipe into 16-bit mono samples at a rate.
    std::vector<int16_t> Render(int sampleRate) const;
    // Seconds the sound lasts (its longest voice).
    float Length() const;
};

// The frequency of a note name ("A4" = 440 Hz, "C#5", "Eb3"); negative when the name is not a note.
float NoteFrequency(std::string_view note);
