/*
 * Plays sound effects and fades music in and out, frame by frame, by the volume of the one music
 * channel. PlaySound and SetAudio do nothing unless the "Sound" preference is 1, while
 * StartTurnOnSound does not look at it. ChangeAudioCo records the music type in currSong, and
 * TurnOnSound reads it to bring the same track back.
 */
#include "core/Helpers.h"

#include "platform/Audio.h"
#include "platform/PreferenceStore.h"

void Helpers::PlaySound(const std::vector<std::string>& sounds, int entry) {
    if (!PreferenceStore::HasShared() || PreferenceStore::Shared().GetInt("Sound") != 1) return;
    if (entry >= 0 && static_cast<size_t>(entry) < sounds.size()) Audio::PlayEffect(sounds[static_cast<size_t>(entry)]);
}

int Helpers::AttackSoundEntry(const Actor& actor, bool isHero) {
    switch (actor.classType) {
        case Actor::ClassType::Melee:
        case Actor::ClassType::Mixed: return 0;
        case Actor::ClassType::Ranged: return isHero && actor.id == 11 ? 3 : 1;
        default: return 2;
    }
}

void Helpers::SetAudio(int musicType) {
    if (PreferenceStore::Shared().GetInt("Sound") != 1) return;
    // Two fades at once would pull the shared volume in opposite directions.
    StopRoutine(audioCo);
    audioCo = StartRoutine(ChangeAudioCo(musicType));
}

Routine Helpers::ChangeAudioCo(int musicType) {
    while (Audio::musicVolume() > 0.f) {
        Audio::SetMusicVolume(Audio::musicVolume() - 0.02f);
        co_await Wait::NextFrame();
    }
    const bool known = musicType >= 0 && musicType < static_cast<int>(musics.size());
    currSong = musicType;
    // An unknown type hands -1 to the player, yet currSong still keeps the type asked for.
    Audio::PlayMusic(known ? musics[static_cast<size_t>(musicType)] : -1);
    while (Audio::musicVolume() < 0.5f) {
        Audio::SetMusicVolume(Audio::musicVolume() + 0.02f);
        co_await Wait::NextFrame();
    }
}

void Helpers::StartTurnOnSound() { StartRoutine(TurnOnSound()); }

Routine Helpers::TurnOnSound() {
    Helpers& shared = *staticHelper;
    const bool known = shared.currSong >= 0 && shared.currSong < static_cast<int>(shared.musics.size());
    Audio::SetMusicVolume(0.f);
    Audio::PlayMusic(known ? shared.musics[static_cast<size_t>(shared.currSong)] : -1);
    // Half the step of ChangeAudioCo, so about 50 frames to reach 0.5 instead of 25.
    while (Audio::musicVolume() < 0.5f) {
        Audio::SetMusicVolume(Audio::musicVolume() + 0.01f);
        co_await Wait::NextFrame();
    }
}

