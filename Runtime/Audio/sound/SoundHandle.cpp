/*
 * Loads sounds, counts who uses them and starts their voices. Handles share a record that points
 * to an Instance. When a handle lets go and only the instance's own reference remains, the manager
 * is asked to dispose of the sound. UpdateLoadState polls the kit until the sound is loaded or has
 * failed. CreateChannel plays a loaded sound at once and queues the voice otherwise, and
 * StartPendingVoice later binds a queued one. A sound limited to one voice opens a sibling for the
 * next.
 */
#include "Runtime/Audio/sound/SoundHandle.h"

#include "Platform/AudioKit/AudioKit.h"
#include "Runtime/Audio/AudioKitResultCheck.h"
#include "Runtime/Audio/SampleClip.h"
#include "Runtime/Audio/sound/AudioMainThreadCheck.h"
#include "Runtime/Audio/sound/SoundChannel.h"
#include "Runtime/Audio/sound/SoundManager.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"

using Instance = SoundHandle::Instance;

// Adds a reference to the instance's own record. A null instance gives an empty handle.
SoundHandle::SoundHandle(Instance* instance)
{
    if (instance != nullptr)
        m_Ref.Reset(instance->Record());
}

SoundHandle& SoundHandle::operator=(const SoundHandle& other)
{
    AUDIO_MAIN_THREAD_CHECK();
    if (m_Ref == other.m_Ref)
        return *this;
    // Read before the handle moves on, as the old instance is out of reach afterwards. Its count
    // is tested only after the move, when this handle no longer adds to it.
    Instance* previous = m_Ref.Get();
    m_Ref = other.m_Ref;
    if (previous != nullptr)
        previous->ReleaseIfNotReferenced();
    return *this;
}

// An empty handle may go on any thread (a clip freed by the batch-delete thread after its
// main-thread cleanup released the sound).
SoundHandle::~SoundHandle()
{
    if (m_Ref.Record() == nullptr)
        return;
    AUDIO_MAIN_THREAD_CHECK();
    Instance* previous = m_Ref.Get();
    // The reference has to go before the test below, or this handle would itself keep the sound
    // alive.
    m_Ref.Reset(nullptr);
    if (previous != nullptr)
        previous->ReleaseIfNotReferenced();
}

SoundHandleAPI* SoundHandle::operator->() const
{
    AUDIO_MAIN_THREAD_CHECK();
    return GetInstance();
}

SoundChannel SoundHandle::CreateChannel(bool paused)
{
    AUDIO_MAIN_THREAD_CHECK();
    Instance* instance = GetInstance();
    if (instance == nullptr || instance->m_LoadState == kLoadStateFailed)
        return SoundChannel();
    // Passes itself by reference, because a one-voice sound may move the caller's handle to a
    // sibling.
    return instance->CreateChannel(*this, paused);
}

void SoundHandle::ReleaseClipStream() const
{
    if (const Instance* instance = GetInstance(); instance != nullptr && instance->m_Clip != nullptr)
        instance->m_Clip->ReleaseStreamIfHeld(*this);
}

bool SoundHandle::IsStream() const
{
    const Instance* instance = GetInstance();
    return instance != nullptr && (instance->m_Mode & AudioKit::MODE_CREATESTREAM) != 0;
}

SoundHandle::LoadState SoundHandleAPI::GetLoadState() const
{
    AUDIO_MAIN_THREAD_CHECK();
    // The cast relies on the object being an Instance, which is what a handle's -> returns. An
    // empty handle returns null there and must be tested first.
    return static_cast<const Instance*>(this)->m_LoadState;
}

float SoundHandleAPI::GetLengthMS() const
{
    AUDIO_MAIN_THREAD_CHECK();
    const Instance* instance = static_cast<const Instance*>(this);
    // Until loading is done the kit sound may be missing or still opening, so the length reads 0.
    // A failed sound reads 0 as well.
    if (instance->m_LoadState != SoundHandle::kLoadStateLoaded)
        return 0.0f;
    unsigned int length = 0;
    AUDIO_KIT_CHECK(instance->m_Sound->getLength(&length, AudioKit::TIMEUNIT_MS));
    return static_cast<float>(length);
}

float SoundHandleAPI::GetFrequency() const
{
    AUDIO_MAIN_THREAD_CHECK();
    const Instance* instance = static_cast<const Instance*>(this);
    if (instance->m_LoadState != SoundHandle::kLoadStateLoaded)
        return 0.0f;
    float frequency = 0.0f;
    AUDIO_KIT_CHECK(instance->m_Sound->getDefaults(&frequency, NULL, NULL, NULL));
    return frequency;
}

SampleClip* SoundHandleAPI::GetClip() const
{
    return static_cast<const Instance*>(this)->m_Clip;
}

// The sibling links point to the instance itself, which is a ring of one. The new record's first
// reference is the instance's own.
Instance::Instance()
    : m_ManagerNode(this), m_UserData(SoundUserDataGeneric::For(this)), m_SiblingPrevious(this), m_SiblingNext(this),
      m_Record(WeakSharedRecord<Instance>::Create(this, kMemAudio))
{
}

// Runs on the loading thread only for an instance whose kit sound could not be made.
Instance::~Instance()
{
    while (!m_Voices.IsEmpty())
    {
        IntrusiveListNode<SoundChannelInstance>* first = m_Voices.First();
        SoundChannelInstance* voice = first->GetOwner();
        // A voice stopped while waiting has no channel, so no end callback will come to free it.
        if (voice->IsStoppedBeforeStart())
        {
            QUORL_DELETE(voice, kMemAudio);
            continue;
        }
        // A bound voice ends here (its end callback frees it); a pending one only gets marked and
        // goes in the next pass. One that neither happened to (its kit channel already retired)
        // is freed at once.
        voice->Stop();
        // The list is compared first because Stop may have freed the voice. If the first node has
        // changed, the second test is skipped and the pointer is not read.
        if (m_Voices.First() == first && !voice->IsStoppedBeforeStart())
            QUORL_DELETE(voice, kMemAudio);
    }
    // Handles must read empty before the kit sound below is released.
    DetachRecord();
    LeaveSiblingRing();
    // Only one of the two is released: a sub-sound goes with its container. A container that is
    // itself the sound was moved to m_Sound, with m_FSB cleared, so it is not released twice.
    if (m_FSB != nullptr)
        AUDIO_KIT_CHECK(m_FSB->release());
    else if (m_Sound != nullptr)
        AUDIO_KIT_CHECK(m_Sound->release());
    m_ManagerNode.RemoveFromList();
}

// Can run twice, as Dispose and the destructor both call it. Handles still out keep the record
// alive, but it leads nowhere.
void Instance::DetachRecord()
{
    if (m_Record == nullptr)
        return;
    m_Record->Clear();
    m_Record->Release();
    m_Record = nullptr;
}

// Puts the other instance right after this one: in a ring A, B, joining C to A gives A, C, B. The
// old neighbour's back link is set before m_SiblingNext is overwritten, since it is reached
// through that pointer.
void Instance::JoinSiblingRing(Instance& other)
{
    other.LeaveSiblingRing();
    other.m_SiblingNext = m_SiblingNext;
    other.m_SiblingPrevious = this;
    m_SiblingNext->m_SiblingPrevious = &other;
    m_SiblingNext = &other;
}

// On a lone instance this only rewrites its links to itself, so leaving twice does no harm.
void Instance::LeaveSiblingRing()
{
    m_SiblingPrevious->m_SiblingNext = m_SiblingNext;
    m_SiblingNext->m_SiblingPrevious = m_SiblingPrevious;
    m_SiblingPrevious = m_SiblingNext = this;
}

// A count of 1 means only the instance's own reference is left. Voices hold a handle too: with one
// clip handle and one playing voice the count is 3, so a sound outlives its clip's handle until
// the voice ends.
void Instance::ReleaseIfNotReferenced()
{
    AUDIO_MAIN_THREAD_CHECK();
    if (m_Record == nullptr || m_Record->GetRefCount() != 1)
        return;
    // A sound still opening is left alone even with no user. It can go only when a later call
    // finds it loaded or failed.
    if (m_LoadState != SoundHandle::kLoadStateLoaded && m_LoadState != SoundHandle::kLoadStateFailed)
        return;
    if (m_Manager != nullptr)
        m_Manager->DisposeSound(this);
}

void Instance::Dispose()
{
    AUDIO_MAIN_THREAD_CHECK();
    // Keeps the count above 1 while voices are stopped. Without it, the last voice to let go could
    // dispose of the sound in the middle of the walk. The record is cleared below, so this handle
    // does not touch the instance when it goes.
    const SoundHandle hold(this);
    m_Voices.ForEach([](SoundChannelInstance& voice) {
        voice.Stop();
        return true;
    });
    DetachRecord();
    LeaveSiblingRing();
    if (m_Manager != nullptr)
        m_Manager->DisposeSound(this);
}

// Takes at most one step per call: container, then sub-sound, then loaded. If the kit cannot give
// the open state, nothing changes and the next call asks again. Loaded and failed sounds pass
// through untouched.
void Instance::UpdateLoadState()
{
    AUDIO_MAIN_THREAD_CHECK();
    AudioKit::OpenState openState = AudioKit::OPENSTATE_LOADING;
    if (m_LoadState == SoundHandle::kLoadStateOpeningContainer)
    {
        if (m_FSB->getOpenState(&openState, nullptr, nullptr, nullptr) != AudioKit::OK)
            return;
        if (openState == AudioKit::OPENSTATE_ERROR)
            m_LoadState = SoundHandle::kLoadStateFailed;
        else if (openState == AudioKit::OPENSTATE_READY)
        {
            m_Sound = GetSubSound(m_FSB, m_SubSoundIndex);
            if (m_Sound != nullptr)
                m_LoadState = SoundHandle::kLoadStateOpeningSound;
            else
            {
                // Without a sub-sound the container is the sound. The pointer is moved and not
                // copied, which leaves one owner for the release.
                m_Sound = m_FSB;
                m_FSB = nullptr;
                m_LoadState = SoundHandle::kLoadStateLoaded;
            }
        }
    }
    else if (m_LoadState == SoundHandle::kLoadStateOpeningSound)
    {
        if (m_Sound->getOpenState(&openState, nullptr, nullptr, nullptr) != AudioKit::OK)
            return;
        if (openState == AudioKit::OPENSTATE_ERROR)
            m_LoadState = SoundHandle::kLoadStateFailed;
        else if (openState == AudioKit::OPENSTATE_READY)
        {
            AUDIO_KIT_CHECK(m_Sound->setUserData(&m_UserData));
            m_LoadState = SoundHandle::kLoadStateLoaded;
        }
    }
}

AudioKit::Result Instance::PlayPaused(AudioKit::Channel** channel)
{
    *channel = nullptr;
    // Started paused so that the voice's settings reach the channel before it is heard.
    // UpdatePauseState then lets it run if the voice is not paused.
    return m_Manager->GetSystem()->playSound(-1, m_Sound, true, channel);
}

void Instance::ReportFailedDecode()
{
    AUDIO_MAIN_THREAD_CHECK();
    // Reports once per instance and only for streams, since those decode while they play.
    if (m_FailedDecodeReported || m_Sound == nullptr || (m_Mode & AudioKit::MODE_CREATESTREAM) == 0)
        return;
    AudioKit::OpenState state = AudioKit::OPENSTATE_READY;
    if (m_Sound->getOpenState(&state, nullptr, nullptr, nullptr) != AudioKit::OK || state != AudioKit::OPENSTATE_ERROR)
        return;
    m_FailedDecodeReported = true;
    const char* name = m_Clip != nullptr ? m_Clip->GetName() : "";
    ErrorStringObject(FormatString("The streamed sound '%s' could not be decoded past a point: it is silent from there.", name), ClipInstanceID());
}

int Instance::ClipInstanceID() const
{
    return m_Clip != nullptr ? m_Clip->GetInstanceID() : 0;
}

// The result tells whether waiting can help: true only for "not ready". Having no channel left or
// any other error is final for CreateChannel.
bool Instance::ReportRefusedPlay(AudioKit::Result result)
{
    if (result == AudioKit::ERR_CHANNEL_ALLOC)
    {
        WarningStringObject("Ran out of virtual channels. Sound will not be played.", ClipInstanceID());
        return false;
    }
    if (result == AudioKit::ERR_NOT_READY)
    {
        WarningStringObject(FormatString("Streaming system overload -- deferring playback. FMOD Error: %s", AudioKit::GetErrorString(result)), ClipInstanceID());
        return true;
    }
    ErrorString(FormatString("Sound could not be played. FMOD Error: %s", AudioKit::GetErrorString(result)));
    return false;
}

SoundChannel Instance::CreateChannel(SoundHandle& handle, bool paused)
{
    AUDIO_MAIN_THREAD_CHECK();
    if (m_LoadState == SoundHandle::kLoadStateFailed)
        return SoundChannel();
    if (m_Disposed)
    {
        ErrorString("Error: Trying to play disposed sound!\n");
        return SoundChannel();
    }
    // The limit counts waiting voices too, since they are in m_Voices as well.
    if ((m_SharingFlags & SoundHandle::kOneVoiceOnly) != 0 && !m_Voices.IsEmpty())
        return CreateChannelOnSibling(handle, paused);

    SoundChannel voice = SoundChannel::Create(handle, paused);
    if (m_LoadState != SoundHandle::kLoadStateLoaded)
    {
        // A waiting voice sits in both lists: this one marks it for a later start, and m_Voices
        // lets Dispose and the destructor reach it.
        m_PendingStart.PushBack(voice->m_PendingStartNode);
        m_Voices.PushBack(voice->m_SoundVoiceNode);
        return voice;
    }
    AudioKit::Channel* channel = nullptr;
    const AudioKit::Result result = PlayPaused(&channel);
    if (result == AudioKit::OK && channel != nullptr)
    {
        voice->SetFMODChannel(channel);
        m_Voices.PushBack(voice->m_SoundVoiceNode);
        return voice;
    }
    // An overloaded stream is treated like a sound still loading: the voice keeps its settings and
    // waits.
    if (ReportRefusedPlay(result))
    {
        m_PendingStart.PushBack(voice->m_PendingStartNode);
        m_Voices.PushBack(voice->m_SoundVoiceNode);
        return voice;
    }
    // Nothing would ever start or free a refused voice.
    QUORL_DELETE(voice.GetInstance(), kMemAudio);
    return SoundChannel();
}

// A one-voice sound that already plays opens a sound of its own for the further voice; the
// caller's handle moves to it.
SoundChannel Instance::CreateChannelOnSibling(SoundHandle& handle, bool paused)
{
    SoundHandle sibling = m_Manager->GetHandle(m_Resource, m_SubSoundIndex, m_Mode, m_SharingFlags, m_Clip, true);
    Instance* instance = sibling.GetInstance();
    if (instance == nullptr)
        return SoundChannel();
    JoinSiblingRing(*instance);
    if (instance->m_LoadState == SoundHandle::kLoadStateFailed)
    {
        // Also takes the failed sibling out of the ring it has just joined.
        instance->Dispose();
        return SoundChannel();
    }
    // This instance survives losing the caller's handle, because its current voice holds one of
    // its own.
    handle = sibling;
    return instance->CreateChannel(handle, paused);
}

// On false the voice stays in the waiting list whatever the reason, so it can be tried again. It
// leaves the list only once it is bound.
bool Instance::StartPendingVoice(SoundChannelInstance& voice)
{
    AudioKit::Channel* channel = nullptr;
    const AudioKit::Result result = PlayPaused(&channel);
    if (result != AudioKit::OK || channel == nullptr)
    {
        ReportRefusedPlay(result);
        return false;
    }
    voice.SetFMODChannel(channel);
    // Binding has already sent the buffer, so Apply normally finds nothing marked. Volume, pitch
    // and pause are sent again.
    voice.ApplyBufferedParameters();
    // This runs after the frame's kit update: the voice's first block keeps its distance's gain.
    AUDIO_KIT_CHECK(channel->update3D());
    voice.UpdateVolume();
    voice.UpdatePauseState();
    voice.m_PendingStartNode.RemoveFromList();
    return true;
}

// Gives null when the sound has no sub-sounds or the kit refuses the index. UpdateLoadState then
// uses the container itself as the sound.
AudioKit::Sound* GetSubSound(AudioKit::Sound* sound, int index)
{
    int numSubSounds = 0;
    AUDIO_KIT_CHECK(sound->getNumSubSounds(&numSubSounds));
    if (numSubSounds < 1)
        return nullptr;
    AudioKit::Sound* subSound = nullptr;
    if (sound->getSubSound(index, &subSound) != AudioKit::OK)
        return nullptr;
    return subSound;
}
