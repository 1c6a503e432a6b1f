#pragma once
// A sound: decoded whole (sample), kept compressed and decoded per voice, streamed (decoded ahead
// on the stream thread, one voice at a time), or a container of sub-sounds (a sample bank).
#include <atomic>

#include "Platform/AudioKit/FrameSource.h"

namespace AudioKit
{
class Sound : public KitObject
{
public:
    Result setUserData(void* userData);
    Result getUserData(void** userData);
    Result getOpenState(OpenState* state, unsigned int* percentBuffered, bool* starving, bool* diskBusy);
    Result getNumSubSounds(int* count);
    Result getSubSound(int index, Sound** subSound);
    Result getLength(unsigned int* length, TimeUnit unit);
    Result getDefaults(float* frequency, float* volume, float* pan, int* priority);
    Result setDefaults(float frequency, float volume, float pan, int priority);
    // Loop points are frames (or ms) of the sound; the end is the last frame inside the loop.
    Result setLoopPoints(unsigned int start, TimeUnit startUnit, unsigned int end, TimeUnit endUnit);
    Result getLoopPoints(unsigned int* start, TimeUnit startUnit, unsigned int* end, TimeUnit endUnit);
    Result getFormat(SoundType* type, SoundFormat* format, int* channels, int* bits);
    Result setMode(Mode mode);
    Result getMode(Mode* mode);
    Result getName(char* name, int length);
    Result getSystemObject(System** system);
    // Stops the sound's voices and frees it (a container frees its sub-sounds).
    Result release();

    // Kit side.
    enum class Storage
    {
        None,
        Sample,
        Compressed,
        Stream,
        Container,
    };
    Sound(System* system, Mode mode);
    ~Sound();
    // Opens the sound from its bytes or callbacks as its mode says (the whole work of a
    // non-blocking open, done on the stream thread).
    Result Open(const char* nameOrData, const CreateSoundExInfo* info);
    void SetOpenResult(Result result);
    bool IsReady() const { return OpenResultState() == OPENSTATE_READY; }
    // How the open went (getOpenState adds a stream's failed decode).
    OpenState OpenResultState() const { return static_cast<OpenState>(m_OpenState.load(std::memory_order_acquire)); }
    Storage GetStorage() const { return m_Storage; }
    const DecodedFormat& Format() const { return m_Format; }
    Mode GetMode() const { return m_Mode; }
    LoopRange Loop(bool loop) const;
    float DefaultFrequency() const { return m_DefaultFrequency; }
    float DefaultVolume() const { return m_DefaultVolume; }
    float DefaultPan() const { return m_DefaultPan; }
    int DefaultPriority() const { return m_DefaultPriority; }
    // A source for one new voice (the stream's own source for a stream); null when it cannot be made.
    FrameSource* MakeFrameSource(Result* result);
    bool OwnsFrameSource(const FrameSource* source) const { return source == m_StreamSource; }
    DecoderFrameSource* StreamSource() const { return m_StreamSource; }
    Channel* StreamVoice() const { return m_StreamVoice; }
    void SetStreamVoice(Channel* channel) { m_StreamVoice = channel; }
    Sound* Parent() const { return m_Parent; }
    // Frees the sound without touching the system's lists (the system is going away).
    void Destroy();

private:
    Result OpenFromSource(ByteSourcePtr source, const CreateSoundExInfo* info);
    Result OpenBank(ByteSource& source);
    Result OpenBankEntry(const struct SampleBankEntry& entry, const unsigned char* data);
    Result TakeDecoder(DecoderPtr decoder);
    Result DecodeWhole(Decoder& decoder);
    uint64_t ToFrames(unsigned int value, TimeUnit unit) const;
    unsigned int FromFrames(uint64_t frames, TimeUnit unit) const;

    System* m_System;
    Mode m_Mode;
    Storage m_Storage = Storage::None;
    std::atomic<int> m_OpenState { OPENSTATE_LOADING };
    std::atomic<void*> m_UserData { nullptr };
    KitString m_Name;
    DecodedFormat m_Format;
    float m_DefaultFrequency = 0.0f;
    float m_DefaultVolume = 1.0f;
    float m_DefaultPan = 0.0f;
    int m_DefaultPriority = 128;
    uint64_t m_LoopStart = 0;
    uint64_t m_LoopEnd = 0; // exclusive
    SampleBuffer m_Samples;
    ByteBuffer m_Compressed;
    SoundType m_CompressedType = SOUND_TYPE_UNKNOWN;
    CreateSoundExInfo m_RawInfo = {};
    DecoderFrameSource* m_StreamSource = nullptr;
    Channel* m_StreamVoice = nullptr;
    KitVector<Sound*> m_SubSounds;
    Sound* m_Parent = nullptr;
    unsigned int m_DecodeAheadFrames;
};
}
