// The real outputs, the driver list and the memory functions.
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>

#include "OfflineKit.h"
#include "Platform/App/SdlLibrary.h"
#include "Platform/AudioKit/Output.h"
#include "Platform/AudioKit/SdlAudioAhead.h"

using namespace audiokit_test;

namespace
{
// The system named by the last device list callback. The test sets it back to null before each
// stretch it watches.
AudioKit::System* g_Changed = nullptr;

AudioKit::Result RecordSystemCallback(AudioKit::System* system, AudioKit::SystemCallbackType type, void*, void*)
{
    // Other callback types are let through without a trace, so a null g_Changed means no device
    // list change was reported.
    if (type == AudioKit::SYSTEM_CALLBACKTYPE_DEVICELISTCHANGED)
        g_Changed = system;
    return AudioKit::OK;
}
}

TEST(AudioKitOutput, SdlDummyDriverInitPlaysAndUpdates)
{
    // Set before anything starts SDL's audio, because SDL picks its driver from the environment at
    // that moment. The variable stays set for the rest of the process.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioKit::System* system = nullptr;
    AudioKit::System_Create(&system);
    int drivers = 0;
    ASSERT_EQ(AudioKit::OK, system->getNumDrivers(&drivers));
    ASSERT_EQ(AudioKit::OK, system->init(32, 0, nullptr));
    std::vector<float> samples(4800, 0.25f);
    AudioKit::CreateSoundExInfo info = {};
    info.cbSize = sizeof(info);
    info.length = static_cast<unsigned int>(samples.size() * sizeof(float));
    info.numChannels = 1;
    info.defaultFrequency = kRate;
    info.format = AudioKit::SOUND_FORMAT_PCMFLOAT;
    AudioKit::Sound* sound = nullptr;
    ASSERT_EQ(AudioKit::OK, system->createSound(reinterpret_cast<const char*>(samples.data()), AudioKit::MODE_OPENMEMORY | AudioKit::MODE_OPENRAW, &info, &sound));
    AudioKit::Channel* channel = nullptr;
    ASSERT_EQ(AudioKit::OK, system->playSound(-1, sound, false, &channel));
    EXPECT_EQ(AudioKit::OK, system->update());
    EXPECT_EQ(AudioKit::OK, system->close());
    EXPECT_EQ(AudioKit::OK, system->release());
}

TEST(AudioKitOutput, SdlAudioStartedAheadStaysStartedAndListsTheSameDevices)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Asked for before the subsystem is started ahead, so it can serve as the list to compare
    // with.
    const AudioKit::DriverNameList withoutAhead = AudioKit::SdlPlaybackDeviceNames();
    ASSERT_FALSE(withoutAhead.empty()) << "SDL's dummy driver has its one device";
    AudioKit::StartSdlAudioAhead();
    AudioKit::FinishSdlAudioAhead();
    // Checked after the finish call, not straight after the start: the subsystem must count as
    // running once the finish has returned.
    EXPECT_NE(Sdl().SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_EQ(AudioKit::SdlPlaybackDeviceNames(), withoutAhead);
    EXPECT_NE(Sdl().SDL_WasInit(SDL_INIT_AUDIO), 0u) << "a device question leaves the subsystem started ahead running";
    AudioKit::StartSdlAudioAhead(); // a second start begins nothing
    AudioKit::FinishSdlAudioAhead();
    EXPECT_NE(Sdl().SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST(AudioKitOutput, DriverListChangesRaiseTheSystemCallbackInUpdate)
{
    AudioKit::System* system = nullptr;
    AudioKit::System_Create(&system);
    system->setOutput(AudioKit::OUTPUTTYPE_OFFLINE);
    // Set before init, this list is the starting state and must not be reported as a change by the
    // first update.
    system->setTestDrivers({"Speakers", "Headphones"});
    ASSERT_EQ(AudioKit::OK, system->init(32, 0, nullptr));
    system->setCallback(&RecordSystemCallback);
    int count = 0;
    system->getNumDrivers(&count);
    EXPECT_EQ(2, count);
    char name[64] = {};
    AudioKit::Guid first = {};
    AudioKit::Guid again = {};
    AudioKit::Guid second = {};
    system->getDriverInfo(1, name, sizeof(name), &second);
    // Driver 0 is asked last because both calls write into the same name buffer, which must hold
    // "Speakers" for the next check.
    system->getDriverInfo(0, name, sizeof(name), &first);
    EXPECT_STREQ("Speakers", name);
    EXPECT_NE(0, std::memcmp(&first, &second, sizeof(first)));

    g_Changed = nullptr;
    system->update();
    EXPECT_EQ(nullptr, g_Changed);
    system->setTestDrivers({"Speakers"});
    EXPECT_EQ(nullptr, g_Changed); // only inside update
    system->update();
    EXPECT_EQ(system, g_Changed);
    system->getDriverInfo(0, name, sizeof(name), &again);
    // The remaining driver keeps its identifier although the list around it changed, so a stored
    // identifier still finds its device.
    EXPECT_EQ(0, std::memcmp(&first, &again, sizeof(first)));
    system->release();
}

namespace
{
// Blocks now held: up by one for each allocation, down by one for each free of a real pointer. It
// is atomic so that calls from several threads are counted right.
std::atomic<int> g_Allocations { 0 };
// Points to a map local to the test that uses it, and must be null again before that map is gone.
std::map<uint32_t, int>* g_Types = nullptr;

void* CountingAlloc(unsigned int size, uint32_t type, const char*)
{
    ++g_Allocations;
    // The low 16 bits of the type are the key, so higher bits do not split one kind of memory into
    // several entries.
    if (g_Types != nullptr)
        ++(*g_Types)[type & 0xffff];
    return std::malloc(size);
}

void* CountingRealloc(void* pointer, unsigned int size, uint32_t, const char*)
{
    // Reallocating null hands out a new block and counts as an allocation. Resizing a block
    // already counted changes nothing.
    if (pointer == nullptr)
        ++g_Allocations;
    return std::realloc(pointer, size);
}

void CountingFree(void* pointer, uint32_t, const char*)
{
    if (pointer != nullptr)
        --g_Allocations;
    std::free(pointer);
}
}

TEST(AudioKitOutput, EveryAllocationGoesThroughTheInstalledFunctions)
{
    std::map<uint32_t, int> types;
    g_Types = &types;
    ASSERT_EQ(AudioKit::OK, AudioKit::Memory_Initialize(&CountingAlloc, &CountingRealloc, &CountingFree));
    {
        // The kit lives in its own scope so that its destructor has released the system before the
        // count is compared with zero.
        OfflineKit kit;
        kit.Play(kit.MakeConstant(0.5f, 4800));
        kit.Render(kBlock);
        EXPECT_GT(g_Allocations.load(), 0);
    }
    EXPECT_EQ(0, g_Allocations.load());
    EXPECT_GT(types[AudioKit::MEMORY_SAMPLEDATA], 0);
    EXPECT_GT(types[AudioKit::MEMORY_NORMAL], 0);
    g_Types = nullptr;
    // The functions are installed as a set: one without the other two is refused, while three
    // nulls are accepted.
    EXPECT_EQ(AudioKit::ERR_INVALID_PARAM, AudioKit::Memory_Initialize(&CountingAlloc, nullptr, nullptr));
    EXPECT_EQ(AudioKit::OK, AudioKit::Memory_Initialize(nullptr, nullptr, nullptr));
}

TEST(AudioKitOutput, ErrorTexts)
{
    EXPECT_STREQ("No errors.", AudioKit::GetErrorString(0));
    EXPECT_STREQ("Unknown error.", AudioKit::GetErrorString(96));
    EXPECT_STREQ("Unknown error.", AudioKit::GetErrorString(-1));
    // Codes 1 to 95 must each have a text of their own kind; 96 is the first code past the table
    // and gets the fallback.
    for (int code = 1; code < 96; ++code)
        EXPECT_STRNE("Unknown error.", AudioKit::GetErrorString(code)) << code;
}
