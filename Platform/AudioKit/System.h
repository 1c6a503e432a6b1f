#pragma once
// The audio kit's system: configuration, the mixing graph, sounds, voices and the output.
//
// Threads: the mixer runs on its own thread ("AudioKitMixer", or SDL's audio thread) except in
// offline mode, where a caller renders frames on its own thread; decoding ahead and non-blocking
// opens run on "AudioKitStream". Channel end and virtual callbacks, the rolloff callback and the
// system callback run only inside update (end callbacks also at once in Channel::stop), on the
// calling thread.
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/AudioKit/AudioKitMemory.h"
#include "Platform/AudioKit/ByteSource.h"
#include "Platform/AudioKit/Output.h"

namespace AudioKit
{
class StreamThread;
class FrameSource;

struct Listener
{
    Vector position = {0, 0, 0};
    Vector velocity = {0, 0, 0};
    Vector forward = {0, 0, 1};
    Vector up = {0, 1, 0};
};

// Debug output level; only stored.
Result Debug_SetLevel(unsigned int level);
Result System_Create(System** system);

class System : public KitObject
{
public:
    Result setFileSystem(FileOpenCallback open, FileCloseCallback close, FileReadCallback read, FileSeekCallback seek, int blockAlign);
    Result setStreamBufferSize(unsigned int size, TimeUnit unit);
    Result getStreamBufferSize(unsigned int* size, TimeUnit* unit);
    Result setCallback(SystemCallback callback);
    Result set3DRolloffCallback(RolloffCallback callback);
    Result setOutput(OutputType output);
    Result getOutput(OutputType* output);
    Result getNumDrivers(int* count);
    Result getDriverInfo(int id, char* name, int nameLength, Guid* guid);
    Result getDriverCaps(int id, Capabilities* caps, int* minFrequency, int* maxFrequency, SpeakerMode* speakerMode);
    Result setDriver(int driver);
    Result getDriver(int* driver);
    Result setSpeakerMode(SpeakerMode mode);
    Result getSpeakerMode(SpeakerMode* mode);
    Result setDSPBufferSize(unsigned int length, int numBuffers);
    Result getDSPBufferSize(unsigned int* length, int* numBuffers);
    Result setSoftwareFormat(int sampleRate, SoundFormat format, int numOutputChannels, int maxInputChannels, int resampler);
    Result getSoftwareFormat(int* sampleRate, SoundFormat* format, int* numOutputChannels, int* maxInputChannels, int* resampler, int* bits);
    Result setSoftwareChannels(int count);
    Result getSoftwareChannels(int* count);
    // maxChannels is the number of voices (real and virtual); extraDriverData an IOSOutputData.
    Result init(int maxChannels, unsigned int flags, void* extraDriverData);
    Result getVersion(unsigned int* version);
    Result set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale);
    Result get3DSettings(float* dopplerScale, float* distanceFactor, float* rolloffScale);
    Result set3DListenerAttributes(int listener, const Vector* position, const Vector* velocity, const Vector* forward, const Vector* up);
    Result get3DListenerAttributes(int listener, Vector* position, Vector* velocity, Vector* forward, Vector* up);
    Result setReverbProperties(const ReverbProperties* properties);
    Result getReverbProperties(ReverbProperties* properties);
    Result getMasterChannelGroup(ChannelGroup** group);
    Result createChannelGroup(const char* name, ChannelGroup** group);
    Result createDSP(const DSPDescription* description, DSP** dsp);
    Result createDSPByType(DSPType type, DSP** dsp);
    Result createReverb(Reverb** reverb);
    // nameOrData is a file name, or with MODE_OPENMEMORY the bytes (info->length of them).
    Result createSound(const char* nameOrData, Mode mode, CreateSoundExInfo* info, Sound** sound);
    Result createStream(const char* nameOrData, Mode mode, CreateSoundExInfo* info, Sound** sound);
    // channelId -1 takes a free channel. 10 when none is left, 54 when the stream is not ready.
    Result playSound(int channelId, Sound* sound, bool paused, Channel** channel);
    Result playDSP(int channelId, DSP* dsp, bool paused, Channel** channel);
    // Output frames mixed since init, as high and low words.
    Result getDSPClock(unsigned int* high, unsigned int* low);
    Result getChannelsPlaying(int* count);
    Result update();
    Result close();
    Result release();
    Result setUserData(void* userData);
    Result getUserData(void** userData);

    // Offline output (tests): mixes frames into out (interleaved float, output channels each).
    Result renderOffline(float* out, unsigned int frames);
    // Offline output: the DSP clock starts at clock (so tests reach any clock value at once).
    Result setOfflineClock(uint64_t clock);
    // Replaces the driver list (tests); the names give the drivers' identifiers.
    Result setTestDrivers(const std::vector<std::string>& names);

    // Kit side.
    System();
    ~System();
    std::recursive_mutex& Lock() { return m_Mutex; }
    int OutputRate() const { return m_SampleRate; }
    int OutputChannels() const;
    unsigned int BlockLength() const { return m_DSPBufferLength; }
    const FileCallbacks& Files() const { return m_Files; }
    // Frames a stream keeps decoded ahead of its voice (from the stream buffer size).
    unsigned int StreamDecodeAhead() const;
    bool IsOffline() const { return m_Output == OUTPUTTYPE_OFFLINE; }
    DSP* OutputUnit() const { return m_OutputUnit; }
    ChannelGroup* MasterGroup() const { return m_MasterGroup; }
    // The channels' reverb sends of the block before, or null when no channel could send to it.
    const MixBuffer* PreviousReverbSend() const { return m_PreviousReverbSent ? &m_PreviousReverbSend : nullptr; }
    // The reverb the SFX reverb unit plays now (the blend of the system's and the zones').
    ReverbProperties EffectiveReverb() const;
    float RolloffScale() const { return m_RolloffScale; }
    // Mixes one block of BlockLength() frames into out (output thread or offline renderer). An
    // output that is being stopped sets abandon, so its thread never waits for a lock held by the
    // thread that stops it (the block is then silent).
    void MixBlock(float* out, const std::atomic<bool>* abandon = nullptr);
    // Mixer thread, from a group's mix unit: renders the group's channels into the block.
    void RenderGroupChannels(KitVector<Channel*>& channels, float pitch, float* buffer, unsigned int frames, int outputChannels);
    // Called by the objects as they go.
    // Something that decides which voices are real changed (priority, volume, grouping, set).
    void MarkVoicesChanged() { m_VoicesChanged = true; }
    void ForgetGroup(ChannelGroup* group);
    void ForgetDSP(DSP* dsp);
    void ForgetReverb(Reverb* reverb);
    void ForgetSound(Sound* sound);
    void StopChannel(Channel* channel, bool raiseCallback);
    // The channel's distance gain and doppler from the listener as it stands (3D channels that play).
    void Update3DOf(Channel* channel);
    StreamThread* Streams() const { return m_Streams.get(); }
    // The current driver list (the test list when set).
    DriverNameList DriverNames() const;

private:
    Result CreateSoundInternal(const char* nameOrData, Mode mode, CreateSoundExInfo* info, Sound** sound);
    Result StartChannel(Sound* sound, DSP* generator, FrameSource* source, bool paused, Channel** channel);
    bool MakeRoomForVoice(int priority);
    void ChooseRealVoices();
    void RetireChannel(Channel* channel);
    void RaiseQueuedCallbacks();
    void FinishChannel(Channel* channel);
    void Update3D();
    Result StartOutput();
    void CheckDriverList();
    void TearDown();

    mutable std::recursive_mutex m_Mutex;
    bool m_Initialized = false;
    OutputType m_Output = OUTPUTTYPE_AUTODETECT;
    std::unique_ptr<Output> m_OutputDevice;
    std::unique_ptr<StreamThread> m_Streams;
    DriverNameList m_TestDrivers;
    bool m_HasTestDrivers = false;
    DriverNameList m_KnownDrivers;
    int m_Driver = 0;
    SpeakerMode m_SpeakerMode = SPEAKERMODE_STEREO;
    int m_SampleRate = 48000;
    SoundFormat m_SoftwareFormat = SOUND_FORMAT_PCM16;
    int m_MaxInputChannels = 6;
    int m_Resampler = 1;
    unsigned int m_DSPBufferLength = 1024;
    int m_DSPBufferCount = 4;
    int m_SoftwareChannels = 32;
    int m_MaxChannels = 0;
    IOSOutputData m_IOSOutputData = {};
    unsigned int m_StreamBufferSize = 16384;
    TimeUnit m_StreamBufferUnit = TIMEUNIT_RAWBYTES;
    FileCallbacks m_Files;
    SystemCallback m_Callback = nullptr;
    RolloffCallback m_RolloffCallback = nullptr;
    void* m_UserData = nullptr;
    float m_DopplerScale = 1.0f;
    float m_DistanceFactor = 1.0f;
    float m_RolloffScale = 1.0f;
    Listener m_Listener;
    ReverbProperties m_Reverb;
    ChannelGroup* m_MasterGroup = nullptr;
    DSP* m_OutputUnit = nullptr;
    DSP* m_ReverbUnit = nullptr;
    KitVector<ChannelGroup*> m_Groups;
    KitVector<DSP*> m_DSPs;
    KitVector<Reverb*> m_Reverbs;
    KitVector<Sound*> m_Sounds;
    KitVector<Channel*> m_Channels;       // live voices, oldest first
    std::deque<Channel*, KitStdAllocator<Channel*>> m_Retired; // ended handles kept answering 36
    struct QueuedCallback
    {
        Channel* channel;
        ChannelCallbackType type;
    };
    KitVector<QueuedCallback> m_Queued;
    std::atomic<uint64_t> m_Clock { 0 };
    uint64_t m_NextSerial = 0;
    unsigned int m_UpdatesSinceDriverCheck = 0;
    bool m_ReverbAudible = false;
    // Whether the channels could write the send buffer (it is cleared only then).
    bool m_ReverbSent = false;
    bool m_PreviousReverbSent = false;
    bool m_VoicesChanged = false;
    struct VoiceRank
    {
        int priority;
        float audibility;
        uint64_t serial;
        Channel* channel;
    };
    KitVector<VoiceRank> m_Ranking;
    KitVector<Channel*> m_Finished;
    MixBuffer m_ReverbSend;
    MixBuffer m_PreviousReverbSend;
    MixBuffer m_OfflineBlock;
    unsigned int m_OfflineBlockUsed = 0;
};
}
