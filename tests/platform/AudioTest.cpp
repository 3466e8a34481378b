/*
 * Checks the path from sound text to samples to playback. Recipes are parsed and rendered with no
 * device, so their pitch, length and error messages can be tested exactly. The Audio tests then
 * start the shared player on the game's sound folder and stop it at the end, since its state is
 * static. Music is made in the background and handed over through the main thread's queue, so a
 * test must run that queue before a new track can sound.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "platform/Audio.h"
#include "platform/MainThread.h"
#include "platform/SoundSynth.h"

TEST(SoundRecipe, NotesBecomeWavesOfTheirPitchAndLength) {
    // At tempo 60 a beat is one second, so half a beat of A4 and half a beat of rest make 1 s. The
    // envelope has no attack, decay or release, which leaves a plain square wave that ends
    // sharply.
    const SoundRecipe r = SoundRecipe::Parse("beep", "tempo 60\nvoice square volume 0.5 attack 0 decay 0 sustain 1 release 0\nnotes A4/0.5 r/0.5\n", "beep.txt");
    EXPECT_FLOAT_EQ(r.Length(), 1.f);
    const auto samples = r.Render(8000);
    ASSERT_GE(samples.size(), 8000u);
    // A 440 Hz square wave changes sign 880 times a second: 440 in the half second it sounds.
    int changes = 0;
    for (size_t i = 1; i < 4000; ++i) changes += (samples[i] > 0) != (samples[i - 1] > 0);
    EXPECT_NEAR(changes, 440, 3);
    // The note ends at sample 4000; starting at 4100 leaves 12.5 ms of margin at 8000 samples a
    // second.
    for (size_t i = 4100; i < 8000; ++i) ASSERT_EQ(samples[i], 0) << i;  // the rest is silent
    EXPECT_NEAR(NoteFrequency("C#5"), 554.37f, 0.01f);
    EXPECT_NEAR(NoteFrequency("Bb3"), 233.08f, 0.01f);
    // H is not a note letter here, and a negative frequency is how that is told.
    EXPECT_LT(NoteFrequency("H2"), 0.f);
}

TEST(SoundRecipe, FaultsNameTheFileAndLine) {
    // Each text has one fault: an unknown voice, notes before any voice, a length or tempo that is
    // no number, an unknown setting.
    for (const char* text : {"voice organ\n", "notes C4/1\n", "voice sine\nnotes C4/x\n", "tempo fast\n", "voice sine loud 2\n"}) {
        try {
            SoundRecipe::Parse("x", text, "x.txt");
            ADD_FAILURE() << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("x.txt:"), std::string::npos) << e.what();
        }
    }
}

TEST(SoundRecipe, DurationsTempoAndSettingsAreFiniteAndBounded) {
    struct Case { const char* text; const char* expected; };
    for (auto [text, expected] : {
             Case{"tempo 0.01\nvoice sine\nnotes C4/1000\n", "x.txt:1: tempo needs"},
             Case{"tempo 1e-30\nvoice sine\nnotes C4/1\n", "x.txt:1: tempo needs"},
             Case{"voice sine\nnotes C4/inf\n", "x.txt:2: 'C4/inf' is not a note"},
             Case{"voice sine\nnotes C4/nan\n", "x.txt:2: 'C4/nan' is not a note"},
             Case{"voice sine\nnotes C4/1000\n", "x.txt:2: 'C4/1000' is not a note"},
             Case{"voice sine\nnotes C4/64 C4/64 C4/64 C4/64 C4/64 C4/64 C4/64 C4/64\nnotes C4/64 C4/64\n",
                  "x.txt:3: the sound lasts 320 seconds, more than 300"},
             Case{"voice sine slide 1e30\n", "x.txt:1: 'slide' needs a number from"},
             Case{"voice sine volume 3\n", "x.txt:1: 'volume' needs a number from 0 to 1"},
         }) {
        try {
            SoundRecipe::Parse("x", text, "x.txt");
            ADD_FAILURE() << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    }
}

TEST(Audio, TheGamesSoundsLoadAndPlayWithOrWithoutADevice) {
    // The result is ignored on purpose: the checks below must hold without a device too, so they
    // read what was asked for, not what is heard.
    Audio::Start(LUMINO_DATA_DIR "/sounds");
    EXPECT_GE(Audio::trackCount(), 3);
    EXPECT_TRUE(Audio::HasEffect("click"));
    Audio::PlayMusic(1);
    EXPECT_EQ(Audio::currentTrack(), 1);
    // A volume above 1 is clamped to 1, not refused.
    Audio::SetMusicVolume(1.5f);
    EXPECT_FLOAT_EQ(Audio::musicVolume(), 1.f);
    Audio::SetMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(Audio::musicVolume(), 0.25f);
    EXPECT_TRUE(Audio::PlayEffect("click"));
    EXPECT_TRUE(Audio::PlayEffect("click"));  // effects overlap
    EXPECT_FALSE(Audio::PlayEffect("no-such-sound"));
    EXPECT_EQ(Audio::effectsPlayed(), (std::vector<std::string>{"click", "click"}));
    // A track number past the end stops the music instead of leaving track 1 playing.
    Audio::PlayMusic(99);
    EXPECT_FALSE(Audio::musicPlaying());
    Audio::Stop();
}

// Music is made off the frame; the device gets the track last asked for, once it is made, and none after a stop.
TEST(Audio, MusicSoundsOnceMadeAndOnlyTheTrackLastAskedFor) {
    // The last argument 0 keeps a driver that the environment already names.
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // a device on every machine
    if (!Audio::Start(LUMINO_DATA_DIR "/sounds")) GTEST_SKIP() << "no audio device";
    // Waits up to 500 turns of 10 ms, about 5 s, and answers the sounding track or -1. The queue
    // must run on each turn, or a finished track would not reach the device.
    const auto framesUntilSounding = [] {
        for (int frame = 0; frame < 500 && Audio::trackSounding() < 0; ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            MainThread::RunQueued();
        }
        return Audio::trackSounding();
    };
    Audio::PlayMusic(0);
    Audio::PlayMusic(1);
    EXPECT_EQ(Audio::trackSounding(), -1);  // not made yet
    EXPECT_EQ(framesUntilSounding(), 1);
    Audio::PlayMusic(2);
    Audio::StopMusic();  // before it is made
    Audio::PlayMusic(0);
    EXPECT_EQ(framesUntilSounding(), 0);
    // Gives track 2, asked for and then stopped, time to be finished, so that running the queue
    // would expose a late start.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    MainThread::RunQueued();
    EXPECT_EQ(Audio::trackSounding(), 0);  // the stopped track, made meanwhile, stays silent
    Audio::PlayMusic(1);  // made before
    EXPECT_EQ(Audio::trackSounding(), 1);
    Audio::PlayMusic(2);
    Audio::Stop();  // waits for a track being made, which then never sounds
    // Anything still queued runs here, after the stop, and must not start a track.
    MainThread::RunQueued();
    EXPECT_EQ(Audio::trackSounding(), -1);
}
