#pragma once
// A channel group: its head unit on top, the units added with addDSP below it, and its mix unit
// at the bottom, which sums the group's channels and child groups and applies the group's volume
// and mute. The group's pitch scales the frequency of every channel under it.
#include "Platform/AudioKit/AudioKitMemory.h"

namespace AudioKit
{
class ChannelGroup : public KitObject
{
public:
    Result addGroup(ChannelGroup* group);
    // Inserts the unit right below the head (above every unit added before).
    Result addDSP(DSP* dsp, DSPConnection** connection);
    Result getDSPHead(DSP** dsp);
    Result getParentGroup(ChannelGroup** group);
    Result setVolume(float volume);
    Result getVolume(float* volume);
    Result setPitch(float pitch);
    Result getPitch(float* pitch);
    Result setMute(bool mute);
    Result getMute(bool* mute);
    Result setPaused(bool paused);
    Result getPaused(bool* paused);
    Result stop();
    Result getNumChannels(int* count);
    Result getChannel(int index, Channel** channel);
    Result getNumGroups(int* count);
    Result getGroup(int index, ChannelGroup** group);
    Result getName(char* name, int length);
    Result getSystemObject(System** system);
    // Moves its channels and child groups to the master group and frees the group.
    Result release();

    // Kit side.
    ChannelGroup(System* system, const char* name);
    ~ChannelGroup();
    DSP* Head() const { return m_Head; }
    DSP* MixUnit() const { return m_Mix; }
    ChannelGroup* Parent() const { return m_Parent; }
    void Detach();
    void AddChannel(Channel* channel);
    void RemoveChannel(Channel* channel);
    // Renders the group's own channels into the block (interleaved, output channels).
    void RenderChannels(float* buffer, unsigned int frames, int channels);
    bool HasChannels() const { return !m_Channels.empty(); }
    // Volume including mute; pitch and volume as products up to the master group.
    float OwnGain() const;
    float EffectivePitch() const;
    float EffectiveGain() const;
    bool EffectivePaused() const;

private:
    System* m_System;
    char m_Name[64] = {};
    DSP* m_Head;
    DSP* m_Mix;
    ChannelGroup* m_Parent = nullptr;
    KitVector<ChannelGroup*> m_Children;
    KitVector<Channel*> m_Channels;
    float m_Volume = 1.0f;
    float m_Pitch = 1.0f;
    bool m_Mute = false;
    bool m_Paused = false;
};
}
