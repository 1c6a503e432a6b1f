/*
 * Builds a tree of groups on top of the DSP graph. Each group owns two units, a head and a mix
 * unit below it, and a child hangs in the tree by feeding its head into the parent's mix unit.
 * When the graph is pulled, the mix unit calls back into RenderChannels and then applies OwnGain,
 * so volume takes effect level by level, while pitch and pause are found by walking the parent
 * links. The graph link, the parent pointer and the parent's child list describe the same relation
 * and have to change together.
 */
#include "Platform/AudioKit/ChannelGroup.h"

#include <algorithm>
#include <cstring>

#include "Platform/AudioKit/Channel.h"
#include "Platform/AudioKit/DSP.h"
#include "Platform/AudioKit/System.h"

namespace AudioKit
{
namespace
{
// Recursive because locked methods call each other: release calls addGroup, and stop calls stop on
// the children. A plain mutex would deadlock there.
typedef std::lock_guard<std::recursive_mutex> Guard;
}

ChannelGroup::ChannelGroup(System* system, const char* name) : m_System(system)
{
    // Copies at most 63 characters. The array starts zeroed, so its last byte stays the
    // terminator.
    std::strncpy(m_Name, name != nullptr ? name : "", sizeof(m_Name) - 1);
    m_Head = new DSP(system, DSP::Role::GroupHead, m_Name);
    m_Mix = new DSP(system, DSP::Role::GroupMix, m_Name);
    m_Head->SetOwnerGroup(this);
    m_Mix->SetOwnerGroup(this);
    // The head has an input from the start, which is what addDSP later finds at index 0 and pushes
    // down.
    m_Head->addInput(m_Mix, nullptr);
}

// Destroying a unit unlinks it first, so units inserted with addDSP are cut off from the group but
// not freed.
ChannelGroup::~ChannelGroup()
{
    delete m_Head;
    delete m_Mix;
}

void ChannelGroup::Detach()
{
    if (m_Parent == nullptr)
        return;
    // Needs m_Parent, so it runs before the pointer is cleared.
    m_Parent->m_Mix->disconnectFrom(m_Head);
    KitVector<ChannelGroup*>& siblings = m_Parent->m_Children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    m_Parent = nullptr;
}

void ChannelGroup::AddChannel(Channel* channel)
{
    m_Channels.push_back(channel);
}

void ChannelGroup::RemoveChannel(Channel* channel)
{
    m_Channels.erase(std::remove(m_Channels.begin(), m_Channels.end(), channel), m_Channels.end());
}

// Mute leaves m_Volume alone, so unmuting brings the old level back.
float ChannelGroup::OwnGain() const
{
    return m_Mute ? 0.0f : m_Volume;
}

float ChannelGroup::EffectivePitch() const
{
    float pitch = 1.0f;
    for (const ChannelGroup* group = this; group != nullptr; group = group->m_Parent)
        pitch *= group->m_Pitch;
    return pitch;
}

// A group at 0.5 under a parent at 0.5 gives 0.25, and one muted ancestor makes the whole product
// 0.
float ChannelGroup::EffectiveGain() const
{
    float gain = 1.0f;
    for (const ChannelGroup* group = this; group != nullptr; group = group->m_Parent)
        gain *= group->OwnGain();
    return gain;
}

// One paused ancestor is enough: the mix unit asks this before rendering, so channels deep in the
// tree are held too.
bool ChannelGroup::EffectivePaused() const
{
    for (const ChannelGroup* group = this; group != nullptr; group = group->m_Parent)
        if (group->m_Paused)
            return true;
    return false;
}

void ChannelGroup::RenderChannels(float* buffer, unsigned int frames, int channels)
{
    if (m_Channels.empty())
        return;
    float pitch = EffectivePitch();
    m_System->RenderGroupChannels(m_Channels, pitch, buffer, frames, channels);
}

Result ChannelGroup::addGroup(ChannelGroup* group)
{
    Guard guard(m_System->Lock());
    if (group == nullptr || group == m_System->MasterGroup())
        return ERR_INVALID_PARAM;
    // Starts at this group itself, so adding a group to itself or to a descendant is refused
    // before anything is detached.
    for (ChannelGroup* ancestor = this; ancestor != nullptr; ancestor = ancestor->m_Parent)
        if (ancestor == group)
            return ERR_DSP_CONNECTION;
    // addInput refuses two units that are already linked, so the old link must go first, even when
    // the group returns to the same parent.
    group->Detach();
    Result result = m_Mix->addInput(group->m_Head, nullptr);
    if (result != OK)
        return result;
    group->m_Parent = this;
    m_Children.push_back(group);
    m_System->MarkVoicesChanged();
    return OK;
}

Result ChannelGroup::addDSP(DSP* dsp, DSPConnection** connection)
{
    Guard guard(m_System->Lock());
    if (connection != nullptr)
        *connection = nullptr;
    if (dsp == nullptr || dsp->IsOwnedBySystem())
        return ERR_INVALID_PARAM;
    // head <- dsp <- (whatever fed the head)
    DSP* below = nullptr;
    DSPConnection* old = nullptr;
    m_Head->getInput(0, &below, &old);
    // Read now because disconnecting deletes the connection. The level moves to the link below the
    // new unit.
    float mix = 1.0f;
    if (old != nullptr)
        old->getMix(&mix);
    dsp->disconnectAll(true, true);
    if (below != nullptr)
    {
        // If this link stayed, the signal would reach the head twice, once around the new unit.
        m_Head->disconnectFrom(below);
        DSPConnection* lower = nullptr;
        Result result = dsp->addInput(below, &lower);
        if (result != OK)
        {
            m_Head->addInput(below, nullptr);
            return result;
        }
        lower->setMix(mix);
    }
    return m_Head->addInput(dsp, connection);
}

Result ChannelGroup::getDSPHead(DSP** dsp)
{
    if (dsp == nullptr)
        return ERR_INVALID_PARAM;
    *dsp = m_Head;
    return OK;
}

Result ChannelGroup::getParentGroup(ChannelGroup** group)
{
    Guard guard(m_System->Lock());
    if (group == nullptr)
        return ERR_INVALID_PARAM;
    *group = m_Parent;
    return OK;
}

Result ChannelGroup::setVolume(float volume)
{
    Guard guard(m_System->Lock());
    // Written as a negation so that NaN fails too. The mixer counts on gains that are finite and
    // never negative.
    if (!(volume >= 0.0f) || volume > 1000.0f)
        return ERR_INVALID_PARAM;
    m_Volume = volume;
    m_System->MarkVoicesChanged();
    return OK;
}

Result ChannelGroup::getVolume(float* volume)
{
    Guard guard(m_System->Lock());
    if (volume == nullptr)
        return ERR_INVALID_PARAM;
    *volume = m_Volume;
    return OK;
}

Result ChannelGroup::setPitch(float pitch)
{
    Guard guard(m_System->Lock());
    if (!(pitch >= 0.0f) || pitch > 1000.0f)
        return ERR_INVALID_PARAM;
    m_Pitch = pitch;
    return OK;
}

Result ChannelGroup::getPitch(float* pitch)
{
    Guard guard(m_System->Lock());
    if (pitch == nullptr)
        return ERR_INVALID_PARAM;
    *pitch = m_Pitch;
    return OK;
}

Result ChannelGroup::setMute(bool mute)
{
    Guard guard(m_System->Lock());
    m_Mute = mute;
    m_System->MarkVoicesChanged();
    return OK;
}

Result ChannelGroup::getMute(bool* mute)
{
    Guard guard(m_System->Lock());
    if (mute == nullptr)
        return ERR_INVALID_PARAM;
    *mute = m_Mute;
    return OK;
}

Result ChannelGroup::setPaused(bool paused)
{
    Guard guard(m_System->Lock());
    m_Paused = paused;
    return OK;
}

Result ChannelGroup::getPaused(bool* paused)
{
    Guard guard(m_System->Lock());
    if (paused == nullptr)
        return ERR_INVALID_PARAM;
    *paused = m_Paused;
    return OK;
}

Result ChannelGroup::stop()
{
    Guard guard(m_System->Lock());
    // The loop ends only because a stopped channel leaves m_Channels. The back is read afresh each
    // turn, since end callbacks run inside stop and may change the list.
    while (!m_Channels.empty())
        m_Channels.back()->stop();
    // Walks a copy, as those callbacks may also change the child list.
    for (ChannelGroup* child : KitVector<ChannelGroup*>(m_Children))
        child->stop();
    return OK;
}

Result ChannelGroup::getNumChannels(int* count)
{
    Guard guard(m_System->Lock());
    if (count == nullptr)
        return ERR_INVALID_PARAM;
    *count = static_cast<int>(m_Channels.size());
    return OK;
}

Result ChannelGroup::getChannel(int index, Channel** channel)
{
    Guard guard(m_System->Lock());
    if (channel == nullptr || index < 0 || index >= static_cast<int>(m_Channels.size()))
        return ERR_INVALID_PARAM;
    *channel = m_Channels[index];
    return OK;
}

Result ChannelGroup::getNumGroups(int* count)
{
    Guard guard(m_System->Lock());
    if (count == nullptr)
        return ERR_INVALID_PARAM;
    *count = static_cast<int>(m_Children.size());
    return OK;
}

Result ChannelGroup::getGroup(int index, ChannelGroup** group)
{
    Guard guard(m_System->Lock());
    if (group == nullptr || index < 0 || index >= static_cast<int>(m_Children.size()))
        return ERR_INVALID_PARAM;
    *group = m_Children[index];
    return OK;
}

Result ChannelGroup::getName(char* name, int length)
{
    if (name == nullptr || length <= 0)
        return ERR_INVALID_PARAM;
    // Pads the rest of the buffer with zeros, so length must not exceed its real size. With length
    // 4, "Music" comes back as "Mus".
    std::strncpy(name, m_Name, static_cast<size_t>(length) - 1);
    name[length - 1] = '\0';
    return OK;
}

Result ChannelGroup::getSystemObject(System** system)
{
    if (system == nullptr)
        return ERR_INVALID_PARAM;
    *system = m_System;
    return OK;
}

Result ChannelGroup::release()
{
    Guard guard(m_System->Lock());
    ChannelGroup* master = m_System->MasterGroup();
    if (this == master)
        return ERR_BAD_COMMAND;
    // Both loops walk copies, because moving a member to the master takes it out of the list being
    // walked.
    for (Channel* channel : KitVector<Channel*>(m_Channels))
        channel->setChannelGroup(master);
    for (ChannelGroup* child : KitVector<ChannelGroup*>(m_Children))
        master->addGroup(child);
    // Must come before the delete, or the parent would keep a dangling child pointer.
    Detach();
    m_System->ForgetGroup(this);
    delete this;
    return OK;
}
}
