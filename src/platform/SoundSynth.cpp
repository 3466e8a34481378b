/*
 * Turns recipe text into 16-bit samples in two steps. Parse checks the text line by line and
 * builds voices whose notes are held in hertz and beats; Render then adds those voices into one
 * float buffer and converts it. Both rely on Length: Parse to refuse sounds that run too long,
 * Render to size its buffer. Tempo is applied only when a length is worked out, so one tempo holds
 * for the whole sound.
 */
#include "platform/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <stdexcept>

namespace {
std::runtime_error Fault(std::string_view origin, int line, const std::string& what) {
    return std::runtime_error(std::string(origin) + ":" + std::to_string(line) + ": " + what);
}

// Bounds that keep every sound finite and short enough to be made at start.
constexpr float minimumTempo = 1.f, maximumTempo = 1000.f;  // beats per minute
constexpr float maximumBeats = 64.f;                         // one note
constexpr float maximumSeconds = 300.f;                      // the whole sound

// Ties a key of a voice line to the member it fills and its inclusive range, so that Parse handles
// these keys with one lookup and one range check.
struct Setting {
    const char* key;
    float SoundRecipe::Voice::*field;
    float low, high;
};
constexpr Setting voiceSettings[] = {
    {"volume", &SoundRecipe::Voice::volume, 0.f, 1.f},     {"attack", &SoundRecipe::Voice::attack, 0.f, 10.f},
    {"decay", &SoundRecipe::Voice::decay, 0.f, 10.f},      {"sustain", &SoundRecipe::Voice::sustain, 0.f, 1.f},
    {"release", &SoundRecipe::Voice::release, 0.f, 10.f}, {"duty", &SoundRecipe::Voice::duty, 0.f, 1.f},
    {"slide", &SoundRecipe::Voice::slide, -120.f, 120.f},
};

std::string Number(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Must accept the same names as WaveNamed, which treats a name it does not recognise as noise.
bool KnownWave(const std::string& w) {
    return w == "square" || w == "triangle" || w == "saw" || w == "sine" || w == "noise";
}

// One sample of a wave at a phase in [0, 1); noise keeps its value for a cycle.
using Wave = float (*)(float phase, float duty, float noiseValue);

// The wave of a voice, picked once rather than by name at every sample.
Wave WaveNamed(const std::string& wave) {
    if (wave == "square") return [](float phase, float duty, float) { return phase < duty ? 1.f : -1.f; };
    // Falls from 1 at phase 0 through 0 at 0.25 to -1 at 0.5, then climbs back.
    if (wave == "triangle") return [](float phase, float, float) { return 4.f * std::fabs(phase - 0.5f) - 1.f; };
    if (wave == "saw") return [](float phase, float, float) { return 2.f * phase - 1.f; };
    if (wave == "sine")
        return [](float phase, float, float) { return std::sin(2.f * std::numbers::pi_v<float> * phase); };
    return [](float, float, float noiseValue) { return noiseValue; };
}

// Loudness of a note `t` seconds after it began, for a note of length `length`.
float Envelope(const SoundRecipe::Voice& v, float t, float length) {
    float level;
    // Rises from 0 to 1 in the attack, then falls to the sustain level in the decay. With the
    // default voice, t = 0.035 is halfway through the decay: 1 - 0.4 * 0.025 / 0.05 = 0.8.
    if (v.attack > 0.f && t < v.attack) level = t / v.attack;
    else if (v.decay > 0.f && t < v.attack + v.decay) level = 1.f - (1.f - v.sustain) * (t - v.attack) / v.decay;
    else level = v.sustain;
    // The release lies inside the note's length and scales whatever level was reached, so a short
    // note fades out even if its attack or decay is not over.
    const float left = length - t;
    if (v.release > 0.f && left < v.release) level *= std::max(0.f, left / v.release);
    return level;
}
}  // namespace

float NoteFrequency(std::string_view note) {
    static constexpr int steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') return -1.f;
    int semitone = steps[note[0] - 'A'];
    size_t i = 1;
    // An accidental may cross the octave: "Cb4" gives semitone -1 of octave 4, the same pitch as
    // "B3".
    if (note[i] == '#') ++semitone, ++i;
    else if (note[i] == 'b') --semitone, ++i;
    // Exactly one octave digit must remain. The length is tested first, so "C#" is refused without
    // reading past its end.
    if (i + 1 != note.size() || note[i] < '0' || note[i] > '8') return -1.f;
    const int octave = note[i] - '0';
    // Octaves count from C and A is 9 semitones above it. "C#5" gives 12 + 1 - 9 = 4 semitones
    // above A4, about 554.4 Hz.
    const int fromA4 = (octave - 4) * 12 + semitone - 9;
    return 440.f * std::pow(2.f, fromA4 / 12.f);
}

// Notes go to the voice line most recently read, so several notes lines in a row extend the same
// voice. A later track or tempo line replaces an earlier one.
SoundRecipe SoundRecipe::Parse(std::string_view name, std::string_view text, std::string_view origin) {
    SoundRecipe recipe;
    recipe.name = std::string(name);
    std::istringstream lines{std::string(text)};
    std::string raw;
    int lineNumber = 0;
    while (std::getline(lines, raw)) {
        ++lineNumber;
        // A comment starts with '#' at the start of a word ("F#4" is a note).
        for (size_t i = 0; i < raw.size(); ++i)
            if (raw[i] == '#' && (i == 0 || raw[i - 1] == ' ' || raw[i - 1] == '\t')) {
                raw.erase(i);
                break;
            }
        std::istringstream words(raw);
        std::string word;
        if (!(words >> word)) continue;
        if (word == "track") {
            if (!(words >> recipe.track) || recipe.track < 0) throw Fault(origin, lineNumber, "track needs a number from 0");
        } else if (word == "tempo") {
            if (!(words >> recipe.tempo) || !(recipe.tempo >= minimumTempo && recipe.tempo <= maximumTempo))
                throw Fault(origin, lineNumber, "tempo needs beats per minute from " + Number(minimumTempo) + " to " +
                                                    Number(maximumTempo));
        } else if (word == "voice") {
            Voice v;
            if (!(words >> v.wave) || !KnownWave(v.wave))
                throw Fault(origin, lineNumber, "voice needs a wave: square, triangle, saw, sine or noise");
            std::string key;
            while (words >> key) {
                const Setting* setting = std::find_if(std::begin(voiceSettings), std::end(voiceSettings),
                                                      [&](const Setting& s) { return key == s.key; });
                if (setting == std::end(voiceSettings))
                    throw Fault(origin, lineNumber, "unknown voice setting '" + key + "'");
                float value = 0.f;
                if (!(words >> value) || !(value >= setting->low && value <= setting->high))
                    throw Fault(origin, lineNumber, "'" + key + "' needs a number from " + Number(setting->low) +
                                                        " to " + Number(setting->high));
                v.*setting->field = value;
            }
            // Stored only once all its settings have passed their checks.
            recipe.voices.push_back(v);
        } else if (word == "notes") {
            if (recipe.voices.empty()) throw Fault(origin, lineNumber, "notes before the first voice line");
            std::string token;
            while (words >> token) {
                // Without a slash, find gives npos and substr takes the whole token, so "C4" means
                // one beat.
                const auto slash = token.find('/');
                const std::string pitch = token.substr(0, slash);
                float beats = 1.f;
                if (slash != std::string::npos) {
                    try {
                        beats = std::stof(token.substr(slash + 1));
                    } catch (const std::exception&) {
                        // Text with no number, as in "C4/", or one too large for a float makes
                        // std::stof throw; -1 then fails the range check below.
                        beats = -1.f;
                    }
                }
                const float frequency = pitch == "r" ? 0.f : NoteFrequency(pitch);
                // Rests have frequency 0, so only a negative one marks a bad name. The beats test
                // is negated so that a NaN, which std::stof can read, is refused as well.
                if (frequency < 0.f || !(beats > 0.f && beats <= maximumBeats))
                    throw Fault(origin, lineNumber, "'" + token + "' is not a note (like C#4/0.5 or r/1)");
                recipe.voices.back().notes.emplace_back(frequency, beats);
            }
        } else {
            throw Fault(origin, lineNumber, "unknown line '" + word + "'");
        }
        // Checked after each line with content, not just notes lines, because a later tempo can
        // stretch notes already read: 20 beats last 10 seconds at tempo 120 but 600 at tempo 2.
        if (recipe.Length() > maximumSeconds)
            throw Fault(origin, lineNumber, "the sound lasts " + Number(recipe.Length()) + " seconds, more than " +
                                                Number(maximumSeconds));
    }
    if (recipe.voices.empty()) throw Fault(origin, lineNumber, "no voices");
    return recipe;
}

// Voices start together, so the longest one decides rather than their sum. Three beats at tempo
// 120 last 1.5 seconds; with no notes the result is 0.
float SoundRecipe::Length() const {
    float longest = 0.f;
    for (const auto& v : voices) {
        float beats = 0.f;
        for (const auto& n : v.notes) beats += n.second;
        longest = std::max(longest, beats * 60.f / tempo);
    }
    return longest;
}

std::vector<int16_t> SoundRecipe::Render(int sampleRate) const {
    // Rounded up plus one sample, so the buffer is never empty, even for a recipe without notes.
    std::vector<float> mix(static_cast<size_t>(std::ceil(Length() * sampleRate)) + 1, 0.f);
    // The start value is fixed, so a recipe gives the same noise on every run. It must not be
    // zero, since the shifts and exclusive ors below would then stay at zero.
    uint32_t noise = 0x1234567u;
    for (const auto& v : voices) {
        const Wave wave = WaveNamed(v.wave);
        size_t at = 0;
        for (const auto& [frequency, beats] : v.notes) {
            const float length = beats * 60.f / tempo;
            const size_t count = static_cast<size_t>(length * sampleRate);
            float phase = 0.f, noiseValue = 0.f;
            for (size_t i = 0; i < count && at + i < mix.size(); ++i) {
                // A rest adds nothing to the mix, but `at` still moves on by its length below.
                if (frequency <= 0.f) break;
                const float t = static_cast<float>(i) / sampleRate;
                // Most voices hold their pitch: 2 to the power 0 is 1, so skipping it changes no sample.
                const float f = v.slide == 0.f ? frequency : frequency * std::pow(2.f, v.slide * t / 12.f);
                // The phase is accumulated from step to step instead of computed from t, so the
                // wave stays continuous while a slide changes the pitch.
                phase += f / sampleRate;
                if (phase >= 1.f) {
                    phase -= std::floor(phase);
                    // A new random value is drawn only when a cycle ends, so a higher note gives
                    // faster-changing noise. Until the first cycle ends the value is 0.
                    noise ^= noise << 13, noise ^= noise >> 17, noise ^= noise << 5;
                    // Maps the low 16 bits, 0 to 65535, onto -1 to 1.
                    noiseValue = (noise & 0xFFFF) / 32767.5f - 1.f;
                }
                mix[at + i] += wave(phase, v.duty, noiseValue) * Envelope(v, t, length) * v.volume;
            }
            at += count;
        }
    }
    std::vector<int16_t> samples(mix.size());
    // Voices that add up beyond full volume are clipped here; without the clamp the conversion to
    // int16_t could go out of range.
    std::transform(mix.begin(), mix.end(), samples.begin(),
                   [](float s) { return static_cast<int16_t>(std::clamp(s, -1.f, 1.f) * 32767.f); });
    return samples;
}
