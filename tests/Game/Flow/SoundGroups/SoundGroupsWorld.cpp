/*
 * Supplies the clips that the sound-group tests load by name, and registers the offline audio
 * world that holds them.
 */
#include "TestSupport/OfflineAudioWorld.h"

namespace
{
using offlineaudio::ClipObject;
using offlineaudio::LevelSamples;

// Clips named by the sound-group rule ("g<group>_<take>") and some that break it.
std::string ClipObjects()
{
    std::string clips;
    // Counted up for each clip, so that no two objects share an id; "Long" takes the last one.
    int pathID = 10;
    for (const char* name : {"g3_a", "g3_b", "g1_a", "g07_a", "g7_b", "nogroup", "g0_a", "gx_a", "g12_a"})
        clips += ClipObject(pathID++, name, LevelSamples(0.5));
    clips += ClipObject(pathID++, "g9_tone", pcmsignals::SineSamples(offlineaudio::kClipRate, 440.0, 0.5, offlineaudio::kClipRate));
    return clips + ClipObject(pathID, "Long", LevelSamples(2.0));
}

// Runs during static initialisation, before the tests start. GoogleTest takes ownership of the
// environment, so nothing deletes it here.
const auto* const s_World = ::testing::AddGlobalTestEnvironment(
    new offlineaudio::OfflineAudioWorldEnvironment("SoundGroupsBundle", "Game_Flow_SoundGroups_tests", nullptr, nullptr, &ClipObjects));
}
