#include "platform/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <fstream>
#include <future>
#include <map>
#include <optional>
#include <sstream>

#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/SoundSynth.h"

namespace {
constexpr int sampleRate = 22050;
constexpr int musicChannel = 0;

// A sound's recipe, read at start (so a broken one stops the start), synthesised when first played: most of a
// session's sounds are never heard, and making them all would hold up the title. An effect is made at once (under
// a millisecond); a music track takes up to ten, too long for a frame, so it is made on a worker thread and starts
// in the first frame after.
struct Sound {
    std::optional<SoundRecipe> recipe;
    std::vector<int16_t> samples;
    Mix_Chunk* chunk = nullptr;
    std::future<std::vector<int16_t>> making;  // music being made
};

struct AudioState {
    bool open = false;
    std::map<int, Sound> tracks;
    std::map<std::string, Sound, std::less<>> effects;
    int playing = -1;
    int sounding = -1;  // the track whose samples the music channel plays
    float volume = 1.f;
    std::vector<std::string> played;
};
AudioState state;
unsigned starts = 0;  // the audio's starts and stops so far: music made before the last is not played

void Make(Sound& sound, SoundRecipe recipe) {
    if (state.open) sound.recipe = std::move(recipe);
}

void Load(Sound& sound, std::vector<int16_t> samples) {
    sound.samples = std::move(samples);
    sound.recipe.reset();
    sound.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(sound.samples.data()),
                                    static_cast<Uint32>(sound.samples.size() * sizeof(int16_t)));
}

// The effect ready to play, synthesised on first use; null when there is no audio device.
Mix_Chunk* Chunk(Sound& sound) {
    if (!sound.chunk && state.open && sound.recipe) Load(sound, sound.recipe->Render(sampleRate));
    return sound.chunk;
}

void HaltMusic() {
    state.sounding = -1;
    if (state.open) Mix_HaltChannel(musicChannel);
}

void StartMusic(int track, Mix_Chunk* chunk) {
    state.sounding = track;
    Mix_Volume(musicChannel, static_cast<int>(state.volume * MIX_MAX_VOLUME));
    Mix_PlayChannel(musicChannel, chunk, -1);
}

// Takes a track made on the worker and plays it if it is still the one asked for.
void MusicMade(int track, unsigned start) {
    if (start != starts) return;
    Sound& sound = state.tracks.at(track);
    Load(sound, sound.making.get());
    if (state.playing == track && sound.chunk) StartMusic(track, sound.chunk);
}

// Starts making a track on a worker thread, unless it is made or being made.
void MakeMusic(int track, Sound& sound) {
    if (sound.chunk || sound.making.valid() || !state.open || !sound.recipe) return;
    sound.making = std::async(std::launch::async, [recipe = *sound.recipe, track, start = starts] {
        std::vector<int16_t> samples = recipe.Render(sampleRate);
        MainThread::Post([track, start] { MusicMade(track, start); });
        return samples;
    });
}

void Free(std::map<int, Sound>& tracks, std::map<std::string, Sound, std::less<>>& effects) {
    for (auto& [i, s] : tracks) if (s.chunk) Mix_FreeChunk(s.chunk);
    for (auto& [n, s] : effects) if (s.chunk) Mix_FreeChunk(s.chunk);
    tracks.clear();
    effects.clear();
}
}  // namespace

bool Audio::Start(const std::filesystem::path& folder) {
    Stop();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(sampleRate, AUDIO_S16SYS, 1, 1024) == 0) {
        state.open = true;
        Mix_AllocateChannels(16);
        Mix_ReserveChannels(1);
    } else {
        Log(std::string("no audio device, the game stays silent: ") + Mix_GetError());
    }
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".txt") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    try {
        for (const auto& file : files) MakeFrom(file);
    } catch (...) {
        Stop();
        throw;
    }
    return state.open;
}

void Audio::MakeFrom(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const SoundRecipe recipe = SoundRecipe::Parse(file.stem().string(), text.str(), file.string());
    if (recipe.track >= 0) {
        if (state.tracks.contains(recipe.track))
            throw std::runtime_error(file.string() + ": music track " + std::to_string(recipe.track) +
                                     " is given twice");
        Make(state.tracks[recipe.track], recipe);
    } else {
        Make(state.effects[recipe.name], recipe);
    }
}

void Audio::Stop() {
    if (state.open) {
        Mix_HaltChannel(-1);
        Free(state.tracks, state.effects);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    state = AudioState{};  // waits for music being made
    ++starts;
}

bool Audio::audible() { return state.open; }

int Audio::trackCount() { return static_cast<int>(state.tracks.size()); }

void Audio::PlayMusic(int track) {
    auto it = state.tracks.find(track);
    if (it == state.tracks.end()) {
        StopMusic();
        return;
    }
    state.playing = track;
    Sound& sound = it->second;
    if (!sound.chunk) {
        HaltMusic();  // until the track asked for is made
        return MakeMusic(track, sound);
    }
    StartMusic(track, sound.chunk);
}

void Audio::StopMusic() {
    state.playing = -1;
    HaltMusic();
}

int Audio::currentTrack() { return state.playing; }
int Audio::trackSounding() { return state.sounding; }
float Audio::musicVolume() { return state.volume; }

void Audio::SetMusicVolume(float volume) {
    state.volume = std::clamp(volume, 0.f, 1.f);
    if (state.open) Mix_Volume(musicChannel, static_cast<int>(state.volume * MIX_MAX_VOLUME + 0.5f));
}

bool Audio::PlayEffect(std::string_view name) {
    auto it = state.effects.find(name);
    if (it == state.effects.end()) return false;
    state.played.emplace_back(name);
    if (Mix_Chunk* chunk = Chunk(it->second)) Mix_PlayChannel(-1, chunk, 0);
    return true;
}

bool Audio::HasEffect(std::string_view name) { return state.effects.contains(name); }

std::vector<std::string> Audio::effectNames() {
    std::vector<std::string> names;
    for (const auto& [name, sound] : state.effects) names.push_back(name);
    return names;
}

const std::vector<std::string>& Audio::effectsPlayed() { return state.played; }
