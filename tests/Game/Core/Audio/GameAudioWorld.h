#pragma once
#include <vector>

#include "Game/Core/GameAudio.h"
#include "ScriptingAPI/MonoBehaviour.h"
#include "TestSupport/OfflineAudioWorld.h"

class AudioSource;

// The game audio's world: the offline audio world with a level of clips and one game audio whose
// 28 sources live on an owner object made before the first test.
namespace gameaudiotests
{
constexpr const char* kTestImage = "GameAudioTests.dll";
constexpr double kToneFrequency = 440.0;

// The owner of the sources: a behaviour with nothing of its own.
struct AudioOwner : QuorlEngine::MonoBehaviour
{
};

// The level's clips (offlineaudio::Clip by name): "Tone440" (1 s of a 440 Hz sine), "Short"
// (0.05 s) and "Long" (2 s) of a constant level, "Ramp" (2 s rising evenly from -16000 to 16000), the themed variants
// "Theme<t>Group<g>Take<k>" for themes 0-4, groups 0-1 and takes 0-3 (each 2 s), and the player
// layers "PlayerLayer<slot>" (2 s sines of a pitch per slot).
QuorlEngine::MonoBehaviour* Owner();
// The owner's sources in the order they were added.
std::vector<QuorlEngine::AudioSource*> OwnerSources();
::AudioSource& Native(QuorlEngine::AudioSource* source);

// Stops every source of the game audio and clears its clip, so a test starts with all free.
void SilenceAll();
}
