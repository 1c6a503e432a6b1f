#pragma once
// A voice. The handle stays valid after the voice ended (calls then answer 36) for as long as the
// system keeps it in its retired list, so a caller that still holds it gets an error, never a crash.
#include <cstdint>

#include "Platform/AudioKit/FrameSource.h"

namespace AudioKit
{
class Channel : public KitObject
{
public:
    Result setUserData(void* userData);
    Result getUserData(void** userData);
    Result setCallback(ChannelCallback callback);
    Result setFrequency(float frequency);
    Result getFrequency(float* frequency);
    Result setVolume(float volume);
    Result getVolume(float* volume);
    Result setPaused(bool paused);
    Result getPaused(bool* paused);
    // Ends the voice; its end callback runs at once, on the calling thread.
    Result stop();
    Result setMute(bool mute);
    Result getMute(bool* mute);
    Result setMode(Mode mode);
    Result getMode(Mode* mode);
    Result setPosition(unsigned int position, TimeUnit unit);
    Result getPosition(unsigned int* position, TimeUnit unit);
    Result setChannelGroup(ChannelGroup* group);
    Result getChannelGroup(ChannelGroup** group);
    // 0 is the most important, 256 the least.
    Result setPriority(int priority);
    Result getPriority(int* priority);
    Result setReverbProperties(const ReverbChannelProperties* properties);
    Result getReverbProperties(ReverbChannelProperties* properties);
    // The DSP-clock delays take effect at their exact output frame.
    Result setDelay(DelayType type, unsigned int high, unsigned int low);
    Result getDelay(DelayType type, unsigned int* high, unsigned int* low);
    Result setPan(float pan);
    Result getPan(float* pan);
    Result set3DAttributes(const Vector* position, const Vector* velocity);
    Result get3DAttributes(Vector* position, Vector* velocity);
    // Works out the distance gain and doppler now, as the next update would: a channel started after
    // this frame's update would otherwise mix its first block as if it stood at the listener.
    Result update3D();
    Result set3DDopplerLevel(float level);
    Result get3DDopplerLevel(float* level);
    Result set3DMinMaxDistance(float minDistance, float maxDistance);
    Result get3DMinMaxDistance(float* minDistance, float* maxDistance);
    Result set3DPanLevel(float level);
    Result get3DPanLevel(float* level);
    Result set3DSpread(float angle);
    Result get3DSpread(float* angle);
    Result set3DConeSettings(float insideAngle, float outsideAngle, float outsideVolume);
    Result get3DConeSettings(float* insideAngle, float* outsideAngle, float* outsideVolume);
    Result set3DConeOrientation(const Vector* orientation);
    Result isPlaying(bool* playing);
    Result isVirtual(bool* isVirtual);
    Result getAudibility(float* audibility);
    Result getCurrentSound(Sound** sound);
    Result getSystemObject(System** system);

    // Kit side (under the system lock).
    enum class State
    {
        Playing,  // mixed (or virtual) until it ends
        Finished, // the mixer reached its end; the end callback comes with the next update
        Ending,   // its end callback is running: calls still work
        Dead,     // retired: every call answers 36
    };
    Channel(System* system, Sound* sound, DSP* generator, FrameSource* source, ChannelGroup* group, bool paused);
    ~Channel();
    State GetState() const { return m_State; }
    void SetState(State state) { m_State = state; }
    ChannelCallback Callback() const { return m_Callback; }
    int Priority() const { return m_Priority; }
    float Audibility() const;
    bool IsVirtual() const { return m_Virtual; }
    void SetVirtual(bool isVirtual) { m_Virtual = isVirtual; }
    bool Is3D() const { return (m_Mode & MODE_3D) != 0; }
    uint64_t Serial() const { return m_Serial; }
    void SetSerial(uint64_t serial) { m_Serial = serial; }
    ChannelGroup* Group() const { return m_Group; }
    void ClearGroup() { m_Group = nullptr; }
    Sound* CurrentSound() const { return m_Sound; }
    bool IsGeneratedBy(const DSP* dsp) const { return m_Generator == dsp; }
    void ForgetSound() { m_Sound = nullptr; }
    // Main thread, in update: the 3D gain (rolloff callback), 3D pan and Doppler factor (speed
    // of sound in the caller's distance units per second).
    void Update3D(float rolloffGain, const struct Listener& listener, float dopplerScale, float speedOfSound);
    float Distance(const Listener& listener) const;
    // Mixer thread: renders the block at clock into buffer (adding), the reverb send into send
    // (null when the reverb is silent); pitch is the product of the groups' pitches.
    // Answers true while the voice goes on.
    bool Render(uint64_t clock, unsigned int frames, int outputChannels, float pitch, float* buffer, float* send);
    // Releases the frame source (a voice-owned one is freed).
    void DropSource();

private:
    Result CheckAlive() const;
    void ApplyLoop();
    void ComputeGains(int outputChannels, float gains[kMaxChannels][kMaxChannels]) const;
    // Renders (or, when virtual, only advances over) frames starting at offset; false at the end.
    bool Play(unsigned int offset, unsigned int frames, int outputChannels, double step, float* buffer, float* send);
    void Advance(double frames);

    System* m_System;
    Sound* m_Sound;
    DSP* m_Generator;
    FrameSource* m_Source;
    ChannelGroup* m_Group;
    State m_State = State::Playing;
    void* m_UserData = nullptr;
    ChannelCallback m_Callback = nullptr;
    Mode m_Mode;
    float m_Frequency;
    float m_Volume = 1.0f;
    float m_Pan = 0.0f;
    bool m_Paused;
    bool m_Mute = false;
    bool m_Virtual = false;
    int m_Priority = 128;
    uint64_t m_Serial = 0;
    ReverbChannelProperties m_Reverb = {0, 0, 0, nullptr};
    uint32_t m_DelayHigh[DELAYTYPE_MAX] = {};
    uint32_t m_DelayLow[DELAYTYPE_MAX] = {};
    bool m_DelaySet[DELAYTYPE_MAX] = {};
    // Unrolled read position: whole frames and the fraction between them.
    uint64_t m_Position = 0;
    double m_Fraction = 0.0;
    Vector m_Position3D = {0, 0, 0};
    Vector m_Velocity3D = {0, 0, 0};
    float m_DopplerLevel = 1.0f;
    float m_MinDistance = 1.0f;
    float m_MaxDistance = 10000.0f;
    float m_PanLevel3D = 1.0f;
    float m_Spread = 0.0f;
    float m_ConeInside = 360.0f;
    float m_ConeOutside = 360.0f;
    float m_ConeOutsideVolume = 1.0f;
    Vector m_ConeOrientation = {0, 0, 1};
    // Results of the last update's 3D pass.
    float m_Gain3D = 1.0f;
    float m_Pan3D = 0.0f;
    float m_Doppler = 1.0f;
    MixBuffer m_Scratch;
};
}
