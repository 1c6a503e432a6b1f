#pragma once
// A unit of the mixing graph. Units pull their inputs: each connection carries a mix level, and a
// unit's own processing (a caller's read callback or a built-in effect) runs on the mixer thread.
// An inactive unit is silent and pulls nothing; a bypassed one passes its summed inputs through.
#include <atomic>
#include <cstdint>

#include "Platform/AudioKit/AudioKitMemory.h"

namespace AudioKit
{
class ChannelGroup;

class DSPConnection : public KitObject
{
public:
    Result getInputUnit(DSP** unit);
    Result getOutputUnit(DSP** unit);
    Result setMix(float volume);
    Result getMix(float* volume);

private:
    friend class DSP;
    DSPConnection(DSP* input, DSP* output) : m_Input(input), m_Output(output) {}

    DSP* m_Input;
    DSP* m_Output;
    std::atomic<float> m_Mix { 1.0f };
};

class DSP : public KitObject
{
public:
    Result getNumInputs(int* count);
    Result getNumOutputs(int* count);
    Result getInput(int index, DSP** input, DSPConnection** connection);
    Result getOutput(int index, DSP** output, DSPConnection** connection);
    // Makes input feed this unit. 14 when that would close a loop.
    Result addInput(DSP* input, DSPConnection** connection);
    Result disconnectFrom(DSP* other);
    Result disconnectAll(bool inputs, bool outputs);
    // Takes the unit out of the chain it sits in: its inputs feed its outputs directly.
    Result remove();
    Result getInfo(char* name, unsigned int* version, int* channels, int* configWidth, int* configHeight);
    Result getType(DSPType* type);
    Result setBypass(bool bypass);
    Result getBypass(bool* bypass);
    Result setActive(bool active);
    Result getActive(bool* active);
    Result getNumParameters(int* count);
    Result setParameter(int index, float value);
    Result getParameter(int index, float* value, char* valueText, int valueTextLength);
    Result reset();
    Result setUserData(void* userData);
    Result getUserData(void** userData);
    Result getSystemObject(System** system);
    Result release();

    // Kit side.
    enum class Role
    {
        Effect,      // created by the caller, from a description or by type
        GroupHead,   // the top of a channel group
        GroupMix,    // sums a group's channels and child groups
        Output,      // the end of the graph
        SFXReverb,   // the global reverb, fed by the channels' reverb sends
    };
    DSP(System* system, Role role, const char* name);
    ~DSP();
    Result InitFromDescription(const DSPDescription& description);
    Result InitBuiltIn(DSPType type);
    Role GetRole() const { return m_Role; }
    void SetOwnerGroup(ChannelGroup* group) { m_OwnerGroup = group; }
    ChannelGroup* GetOwnerGroup() const { return m_OwnerGroup; }
    // Mixes this unit's output for the block at tick (once per block whatever the number of its
    // outputs). The buffer holds frames x channels interleaved floats; null when the output is
    // silent (every sample +0), which nothing had to clear or sum.
    const float* Pull(uint64_t tick, unsigned int frames, int channels);
    // Frees every connection of the unit; the system does it before destroying units it owns.
    void DisconnectEverything();
    bool IsOwnedBySystem() const { return m_Role != Role::Effect; }

private:
    friend class DSPConnection;
    bool Feeds(const DSP* target) const;
    void Unlink(DSPConnection* connection);
    void RunProcessing(float* in, float* out, unsigned int frames, int channels);
    const float* MixInputs(uint64_t tick, unsigned int frames, int channels);
    const float* MixReverbSend(size_t samples);
    float* ClearInBuffer(size_t samples);
    float* OwnMix(const float* mixed, size_t samples);
    bool PassesOnTo(const DSP* unit) const;

    System* m_System;
    Role m_Role;
    char m_Name[32] = {};
    DSPType m_Type = DSP_TYPE_UNKNOWN;
    DSPDescription m_Description = {};
    DSPState m_State = {};
    std::atomic<void*> m_UserData { nullptr };
    std::atomic<bool> m_Bypass { false };
    std::atomic<bool> m_Active { true };
    KitVector<float> m_Parameters;
    KitVector<DSPConnection*> m_Inputs;
    KitVector<DSPConnection*> m_Outputs;
    ChannelGroup* m_OwnerGroup = nullptr;
    MixBuffer m_InBuffer;
    MixBuffer m_OutBuffer;
    uint64_t m_MixedTick = UINT64_MAX;
    const float* m_Result = nullptr;
    bool m_MixFreeOfNegativeZero = true;
    bool m_ResultFreeOfNegativeZero = true;
    class BuiltInEffect* m_BuiltIn = nullptr;
};
}
