/*
 * Builds the path a source's sound takes through the kit and takes it down again. Voices play into
 * the dry group, which sits under the wet group with its filters, or directly under the manager's
 * output group when effects are bypassed. EnsureGroups may run before every play, so each step
 * first checks what is already there. Filters and the spatializer can be switched off while no
 * voice is audible, and ReleaseKitObjects undoes everything in a fixed order.
 */
#include "Runtime/Audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "Platform/AudioKit/AudioKit.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioKitResultCheck.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSourceInternals.h"
#include "Runtime/Audio/GameObjectAudioFilters.h"
#include "Runtime/Audio/PluginEffect.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/IPhysics.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Objects/PlayMode.h"
#include "Runtime/Objects/Time/TimeManager.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

void AudioSource::EnsureGroups()
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr || manager->GetFMODSystem() == nullptr)
        return;
    AudioKit::System* system = manager->GetFMODSystem();
    if (m_DryGroup == nullptr)
        AUDIO_KIT_CHECK(system->createChannelGroup("ASrcDryGroup", &m_DryGroup));
    if (m_WetGroup == nullptr)
        AUDIO_KIT_CHECK(system->createChannelGroup("ASrcWetGroup", &m_WetGroup));
    // The dry group must exist by now because EnsureSpatializer adds its DSP to it. After a failed
    // attempt m_SpatializerDSP is still null, so the next call tries again and warns again.
    if (!m_Spatialize)
        ReleaseSpatializer();
    else if (m_SpatializerDSP == nullptr && !manager->GetSpatializerPlugin().empty())
        EnsureSpatializer();
    RouteOutput();
    UpdateAll3D();
}

AudioKit::ChannelGroup* AudioSource::TargetGroup() const
{
    const AudioManager& manager = GetAudioManager();
    if (m_BypassListenerEffects)
        return m_IgnoreListenerVolume ? manager.GetChannelGroup_NoFX_IgnoreVolume() : manager.GetChannelGroup_NoFX_UseVolume();
    return m_IgnoreListenerVolume ? manager.GetChannelGroup_FX_IgnoreVolume() : manager.GetChannelGroup_FX_UseVolume();
}

void AudioSource::RouteOutput()
{
    // Setters may call this before the first play; EnsureGroups routes again once both groups
    // exist.
    if (m_DryGroup == nullptr || m_WetGroup == nullptr)
        return;
    AudioKit::ChannelGroup* newParentGroup = TargetGroup();
    AudioKit::ChannelGroup* parentGroup = nullptr;
    AUDIO_KIT_CHECK(m_DryGroup->getParentGroup(&parentGroup));
    // Groups are moved only when their parent differs, so repeated calls leave the graph alone.
    // Bypassing moves just the dry group past the filters; the wet group stays attached below,
    // ready for the dry group's return.
    if (m_BypassEffects)
    {
        if (parentGroup != newParentGroup)
            AUDIO_KIT_CHECK(newParentGroup->addGroup(m_DryGroup));
    }
    else if (parentGroup != m_WetGroup)
        AUDIO_KIT_CHECK(m_WetGroup->addGroup(m_DryGroup));
    AUDIO_KIT_CHECK(m_WetGroup->getParentGroup(&parentGroup));
    if (parentGroup != newParentGroup)
        AUDIO_KIT_CHECK(newParentGroup->addGroup(m_WetGroup));
    UpdateEffectActivity(false);
}

void AudioSource::AttachFilters()
{
    if (m_WetGroup == nullptr)
        return;
    GameObjectAudioFilters::ForEachDSP(GetGameObjectPtr(), [this](AudioKit::DSP& dsp) {
        // The generator plays on the main voice, not in the chain.
        if (&dsp == m_PlayingDSP)
            return;
        // Each filter is taken out and added again on every call. That avoids double entries and
        // rebuilds the whole order, where adding only a new filter would put it at the wrong
        // place.
        AUDIO_KIT_CHECK(dsp.remove());
        AUDIO_KIT_CHECK(m_WetGroup->addDSP(&dsp, 0));
    });
}

// A source without voices counts as all virtual.
bool AudioSource::AllVoicesVirtual() const
{
    bool allVirtual = true;
    ForEachVoice([&allVirtual](SoundChannelInstance& voice) {
        // Starts as true, so a query that writes nothing counts the voice as virtual.
        bool isVirtual = true;
        voice.isVirtual(&isVirtual);
        allVirtual = allVirtual && isVirtual;
    });
    return allVirtual;
}

void AudioSource::UpdateEffectActivity(bool forced)
{
    const AudioManager* manager = GetAudioManagerPtr();
    const bool virtualizeEffects = manager != nullptr && manager->GetVirtualizeEffects();
    // Without virtualized effects an unforced call changes nothing, and a forced one switches the
    // effects on. With them, one audible voice is enough to keep the effects active.
    if (!forced && !virtualizeEffects)
        return;
    const bool active = !virtualizeEffects || !AllVoicesVirtual();
    if (m_SpatializerDSP != nullptr)
        AUDIO_KIT_CHECK(m_SpatializerDSP->setActive(active));
    // Script filters keep running whatever their voices do.
    const GameObject* gameObject = GetGameObjectPtr();
    for (int i = 0; gameObject != nullptr && i < gameObject->GetComponentCount(); ++i)
        if (AudioFilter* filter = dynamic_cast<AudioFilter*>(&gameObject->GetComponentAtIndex(i)))
            if (AudioKit::DSP* dsp = filter->GetOrCreateDSP())
                AUDIO_KIT_CHECK(dsp->setActive(active && !m_BypassEffects));
}

void AudioSource::ReleaseKitObjects()
{
    // Stopping comes first, because it reads the generator DSP and detaches the filters, which
    // must still exist. The spatializer goes before the dry group it was added to.
    Stop(true);
    const GameObject* gameObject = GetGameObjectPtr();
    for (int i = 0; gameObject != nullptr && i < gameObject->GetComponentCount(); ++i)
        GameObjectAudioFilters::ReleaseDSP(gameObject->GetComponentAtIndex(i));
    ReleaseSpatializer();
    ReleaseGroups();
}

void AudioSource::ReleaseGroups()
{
    if (m_DryGroup != nullptr)
        AUDIO_KIT_CHECK(m_DryGroup->release());
    if (m_WetGroup != nullptr)
        AUDIO_KIT_CHECK(m_WetGroup->release());
    // With both fields null, RouteOutput does nothing and the next EnsureGroups creates new
    // groups.
    m_DryGroup = nullptr;
    m_WetGroup = nullptr;
}
