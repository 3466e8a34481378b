#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Music and sound effects. One music channel plays a track by index, looping, at a volume from 0 to 1 (fades
// are the game's own per-frame volume changes); effects play by name and may overlap. Every sound is made from
// its parameter file in data/sounds/ (see data/sounds/README.md) when first played; a track is heard from the
// first frame after it is made. Without an audio device everything still works and nothing is heard.
class Audio {
public:
    // Makes the sounds and opens the device; false (silent) when there is none. Throws std::runtime_error
    // naming the file when a sound file is malformed.
    static bool Start(const std::filesystem::path& folder);
    static void Stop();
    // Whether sound reaches a device.
    static bool audible();

    static int trackCount();
    // Starts a music track (looping) from its beginning; a track that does not exist stops the music.
    static void PlayMusic(int track);
    static void StopMusic();
    // The track playing (-1: none).
    static int currentTrack();
    // The track the device is given to play (-1: none): the one playing once it is made.
    static int trackSounding();
    static bool musicPlaying() { return currentTrack() >= 0; }
    static float musicVolume();
    static void SetMusicVolume(float volume);

    // Plays an effect once; false when there is no effect of that name.
    static bool PlayEffect(std::string_view name);
    static bool HasEffect(std::string_view name);
    static std::vector<std::string> effectNames();
    // Effects played so far (tests read what the game played).
    static const std::vector<std::string>& effectsPlayed();

private:
    // Makes the track or effect of one sound file.
    static void MakeFrom(const std::filesystem::path& file);
};
