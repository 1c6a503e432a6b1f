#pragma once
#include <cstdint>

#include "Platform/AudioKit/AudioKitTypes.h"
#include "Runtime/Audio/sound/SoundHandle.h"
#include "Runtime/Audio/sound/SoundUserData.h"
#include "Runtime/Audio/sound/WeakSharedRecord.h"
#include "Runtime/Core/Containers/IntrusiveList.h"

class AudioSource;
class SoundChannelInstance;

// A weak handle to one voice: reads empty (null through ->) once the voice has ended.
class SoundChannel
{
public:
    SoundChannel() = default;
    explicit SoundChannel(SoundChannelInstance* instance);

    // A new unbound voice of the sound, paused as asked; the sound binds it to a kit channel.
    static SoundChannel Create(const SoundHandle& sound, bool paused);

    SoundChannelInstance* operator->() const;
    SoundChannelInstance* GetInstance() const { return m_Ref.Get(); }
    bool IsValid() const { return GetInstance() != nullptr; }
    bool operator==(const SoundChannel& other) const { return m_Ref == other.m_Ref; }
    void Release() { m_Ref.Reset(nullptr); }

private:
    friend class SoundChannelInstance;
    WeakSharedRef<SoundChannelInstance> m_Ref;
};

// One voice of a sound. It keeps every parameter the engine sets, so a voice can be configured
// before the kit gives it a channel (sound still loading, streaming overloaded); binding writes
// the whole configuration in one fixed order. It deletes itself when the kit reports its end.
class SoundChannelInstance
{
public:
    // The voice's values and which of them still wait for a kit channel.
    struct ParameterBuffer
    {
        enum : uint16_t
        {
            kPosition = 1 << 0,
            kVelocity = 1 << 1,
            kDopplerLevel = 1 << 6,
            kMinDistance = 1 << 7,
            kMaxDistance = 1 << 8,
            kPanLevel = 1 << 9,
            kSpread = 1 << 10,
            kChannelGroup = 1 << 12,
        };
        enum : uint16_t
        {
            kDelayWords = 1 << 0, // + delay type, for both words of that type
            kPan = 1 << 8,
            kPositionPCM = 1 << 9,
            kPriority = 1 << 11,
            kReverb = 1 << 12,
            kMute = 1 << 13,
            kLoop = 1 << 14,
            kAnyPending = 1 << 15,
        };
        static uint16_t DelayBits(int type) { return static_cast<uint16_t>((1u << type) | (1u << (type + 4))); }

        AudioKit::Vector position;
        AudioKit::Vector velocity;
        float dopplerLevel;
        float minDistance;
        float maxDistance;
        float panLevel;
        float spread;
        AudioKit::ChannelGroup* group;
        uint32_t delayHigh[AudioKit::DELAYTYPE_MAX];
        uint32_t delayLow[AudioKit::DELAYTYPE_MAX];
        float pan;
        uint32_t positionPCM;
        int32_t priority;
        AudioKit::ReverbChannelProperties reverb;
        bool mute;
        bool loop;
        uint16_t pendingA;
        uint16_t pendingB;

        void MarkA(uint16_t bits) { pendingA |= bits; pendingB |= kAnyPending; }
        void MarkB(uint16_t bits) { pendingB |= bits | kAnyPending; }
        // Writes every pending value to the channel in the fixed order.
        void Apply(AudioKit::Channel* channel);
    };

    enum VoiceFlags : uint32_t
    {
        kVoiceOneShot = 1,
    };

    SoundChannelInstance(const SoundHandle& sound, bool paused);
    virtual ~SoundChannelInstance();

    static const char* UserDataText() { return "static const char *SoundUserDataGeneric::GetUserDataString() [T = SoundChannelInstance]"; }

    AudioKit::Result set3DAttributes(const AudioKit::Vector* pos, const AudioKit::Vector* vel);
    AudioKit::Result set3DDopplerLevel(float dopplerlevel);
    AudioKit::Result set3DMinMaxDistance(float minDist, float maxDist);
    AudioKit::Result set3DPanLevel(float panlevel);
    AudioKit::Result set3DSpread(float spread);
    AudioKit::Result setChannelGroup(AudioKit::ChannelGroup* group);
    AudioKit::Result setDelay(AudioKit::DelayType delaytype, unsigned int delayhi, unsigned int delaylo);
    AudioKit::Result setMute(bool mute);
    AudioKit::Result setPan(float pan);
    AudioKit::Result setPriority(int priority);
    AudioKit::Result setReverbProperties(const AudioKit::ReverbChannelProperties* reverbproperties);
    AudioKit::Result SetLoop(bool loop);
    AudioKit::Result SetPositionPCM(unsigned int position);

    AudioKit::Result isPlaying(bool* playing);
    AudioKit::Result isVirtual(bool* isVirtual);
    AudioKit::Result GetPositionPCM(unsigned int* position_pcm);
    AudioKit::Result getReverbProperties(AudioKit::ReverbChannelProperties* reverbproperties);
    AudioKit::Result getDelay(AudioKit::DelayType delaytype, unsigned int* delayhi, unsigned int* delaylo);

    void SetFMODChannel(AudioKit::Channel* fmodchannel);
    AudioKit::Channel* GetFMODChannel() const { return m_FMODChannel; }
    void ApplyBufferedParameters();
    void UpdateVolume();
    void UpdatePitch();
    void UpdatePauseState();
    void Stop();
    void Update();

    const SoundHandle& GetSound() const { return m_Sound; }
    bool IsStoppedBeforeStart() const { return m_StoppedBeforeStart; }
    const ParameterBuffer& GetBuffer() const { return m_Buffer; }
    SoundChannel GetHandle() const;

    static AudioKit::Result FMODChannelCallback(AudioKit::Channel* fmodchannel, AudioKit::ChannelCallbackType type, void* data1, void* data2);

    // Links: the sound's voices, the sound's voices waiting for a channel, the manager's voices.
    IntrusiveListNode<SoundChannelInstance> m_SoundVoiceNode;
    IntrusiveListNode<SoundChannelInstance> m_PendingStartNode;
    IntrusiveListNode<SoundChannelInstance> m_ManagerNode;

    // Set by the owning source, which then calls the matching update.
    float m_SourceVolume = 1.0f;
    float m_OneShotVolumeScale = 1.0f;
    float m_Pitch = 1.0f;
    bool m_Paused;
    AudioSource* m_Source = nullptr;
    uint32_t m_VoiceFlags = 0;

private:
    // Stores the bits as pending while unbound (true: nothing to send); clears them when bound.
    bool BufferUnlessBound(uint16_t bitsA, uint16_t bitsB);
    void DetachSource();

    ParameterBuffer m_Buffer;
    SoundUserDataGeneric m_UserData;
    AudioKit::Channel* m_FMODChannel = nullptr;
    SoundHandle m_Sound;
    float m_BaseFrequency = 1.0f;
    bool m_StoppedBeforeStart = false;
    WeakSharedRecord<SoundChannelInstance>* m_Record;
};
