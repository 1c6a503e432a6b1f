/*
 * Holds the settings of one playing voice and passes them to its kit channel. A voice starts
 * unbound: the parameter setters store their value and mark it in two pending bit words.
 * SetFMODChannel later binds a channel, and Buffer::Apply writes what was marked. From then on
 * setters go straight to the kit, and only a seek it cannot do yet is marked again, for Update to
 * retry. Volume, pitch and pause live in plain fields that the Update methods push. Kit callbacks
 * find the voice through the channel's user data, and the end callback deletes it, which empties
 * its weak handles.
 */
#include "Runtime/Audio/sound/SoundChannel.h"

#include <algorithm>

#include "Platform/AudioKit/AudioKit.h"
#include "Runtime/Audio/AudioKitResultCheck.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Audio/sound/AudioMainThreadCheck.h"
#include "Runtime/Audio/sound/SoundManager.h"
#include "Runtime/Core/Allocator/MemoryManager.h"

using AudioKit::Result;
using Buffer = SoundChannelInstance::ParameterBuffer;

// A null instance gives an empty handle. Otherwise the handle shares the voice's own record, so
// handles to the same voice compare equal.
SoundChannel::SoundChannel(SoundChannelInstance* instance)
{
    if (instance != nullptr)
        m_Ref = instance->GetHandle().m_Ref;
}

SoundChannel SoundChannel::Create(const SoundHandle& sound, bool paused)
{
    AUDIO_MAIN_THREAD_CHECK();
    // The new voice is in no list of its sound yet. The caller must link it there or delete it,
    // since the weak handle returned does not own it.
    return QUORL_NEW(SoundChannelInstance, kMemAudio, sound, paused)->GetHandle();
}

SoundChannelInstance* SoundChannel::operator->() const
{
    AUDIO_MAIN_THREAD_CHECK();
    // Gives null once the voice has ended, so a handle kept across frames has to be tested before
    // use.
    return GetInstance();
}

// The buffer is value-initialised, so both pending words start at zero and nothing is sent until a
// setter marks it.
SoundChannelInstance::SoundChannelInstance(const SoundHandle& sound, bool paused)
    : m_SoundVoiceNode(this), m_PendingStartNode(this), m_ManagerNode(this), m_Paused(paused), m_Buffer(), m_UserData(SoundUserDataGeneric::For(this)),
      m_Sound(sound), m_Record(WeakSharedRecord<SoundChannelInstance>::Create(this, kMemAudio))
{
    AUDIO_MAIN_THREAD_CHECK();
    const SoundHandle::Instance* instance = sound.GetInstance();
    // A voice made from an empty sound handle has no instance to name its manager, so it registers
    // with the global one, if there is one.
    if (SoundManager* manager = instance != nullptr ? instance->m_Manager : GetSoundManager())
        manager->AddVoice(m_ManagerNode);
}

SoundChannelInstance::~SoundChannelInstance()
{
    AUDIO_MAIN_THREAD_CHECK();
    // Must run while the record still points here: the source receives a handle to this voice and
    // can still resolve it.
    DetachSource();
    m_SoundVoiceNode.RemoveFromList();
    m_PendingStartNode.RemoveFromList();
    m_ManagerNode.RemoveFromList();
    // From here on every outstanding handle reads null. The record itself lives on until the last
    // handle lets go of it.
    m_Record->Clear();
    m_Record->Release();
    // Comes after the unlinking: if this was the last use of the sound, its teardown walks its
    // voice list and must not meet this voice again.
    m_Sound.Release();
}

SoundChannel SoundChannelInstance::GetHandle() const
{
    SoundChannel handle;
    handle.m_Ref.Reset(m_Record);
    return handle;
}

void SoundChannelInstance::DetachSource()
{
    if (m_Source == nullptr)
        return;
    AudioSource* source = m_Source;
    // Cleared before the call, so a nested DetachSource returns at once and the source is told
    // only once.
    m_Source = nullptr;
    source->OnChannelEnded(GetHandle());
}

// Lets a setter handle both states with one test. Unbound, a doppler level sets 0x40 in pendingA
// and, through MarkA, 0x8000 in pendingB. Bound, the same bit is cleared, because the caller is
// about to send a newer value and an older waiting one must not follow it.
bool SoundChannelInstance::BufferUnlessBound(uint16_t bitsA, uint16_t bitsB)
{
    if (m_FMODChannel == nullptr)
    {
        // MarkA and MarkB raise kAnyPending even for zero bits, so a call with nothing to mark has
        // to skip them.
        if (bitsA != 0)
            m_Buffer.MarkA(bitsA);
        if (bitsB != 0)
            m_Buffer.MarkB(bitsB);
        return true;
    }
    m_Buffer.pendingA &= static_cast<uint16_t>(~bitsA);
    m_Buffer.pendingB &= static_cast<uint16_t>(~bitsB);
    return false;
}

Result SoundChannelInstance::set3DAttributes(const AudioKit::Vector* pos, const AudioKit::Vector* vel)
{
    AUDIO_MAIN_THREAD_CHECK();
    // A null vector leaves the stored one alone and sets no bit. With both null, an unbound voice
    // marks nothing.
    uint16_t bits = 0;
    if (pos != nullptr)
    {
        m_Buffer.position = *pos;
        bits |= Buffer::kPosition;
    }
    if (vel != nullptr)
    {
        m_Buffer.velocity = *vel;
        bits |= Buffer::kVelocity;
    }
    if (BufferUnlessBound(bits, 0))
        return AudioKit::OK;
    return AUDIO_KIT_CHECKED_RESULT(m_FMODChannel->set3DAttributes(pos, vel));
}

Result SoundChannelInstance::set3DDopplerLevel(float dopplerlevel)
{
    AUDIO_MAIN_THREAD_CHECK();
    m_Buffer.dopplerLevel = dopplerlevel;
    if (BufferUnlessBound(Buffer::kDopplerLevel, 0))
        return AudioKit::OK;
    return AUDIO_KIT_CHECKED_RESULT(m_FMODChannel->set3DDopplerLevel(dopplerlevel));
}

Result SoundChannelInstance::set3DMinMaxDistance(float minDist, float maxDist)
{
    AUDIO_MAIN_THREAD_CHECK();
    m_Buffer.minDistance = minDist;
    m_Buffer.maxDistance = maxDist;
    if (BufferUnlessBound(Buffer::kMinDistance | Buffer::kMaxDistance, 0))
        return AudioKit::OK;
    // The kit refuses a maximum below the minimum.
    maxDist = std::max(minDist, maxDist);
    // With a channel bound, minimum 10 and maximum 5 go out as 10 and 10, while the buffer keeps
    // the caller's 5.
    return AUDIO_KIT_CHECKED_RESULT(m_FMODChannel->set3DMinMaxDistance(minDist, maxDist));
}

Result SoundChannelInstance::set3DPanLevel(float panlevel)
{
    AUDIO_MAIN_THREAD_CHECK();
    m_Buffer.panLevel = panlevel;
    if (BufferUnlessBound(Buffer::kPanLevel, 0))
        return AudioKit::OK;
    // Only the value sent is limited: 1.4 goes out as 1.0, and the buffer still holds 1.4.
    panlevel = std::clamp(panlevel, 0.0f, 1.0f);
    return AUDIO_KIT_CHECKED_RESULT(m_FMODChannel->set3DPanLevel(panlevel));
}

Result SoundChannelInstance::set3DSpread(float spread)
{
    AUDIO_MAIN_THREAD_CHECK();
    m_Buffer.spread = spread;
    if (BufferUnlessBound(Buffer::kSpread, 0))
        return AudioKit::OK;
    spread = std::clamp(spread, 0.0f, 360.0f);
    return AUDIO_KIT_CHECKED_RESULT(m_FMODChannel->set3DSpread(spread));
}

Result SoundChannelInstance::setChannelGroup(AudioKit::ChannelGroup* group)
{
    AUDIO_MAIN_THREAD_CHECK();
    m_Buffer.group = group;
    if (BufferUnlessBound(Buffer::kChannelGroup, 0))
        return AudioKit::OK;
    return AUDIO_KIT_CHECKED_RESULT(m_FMODChannel->setChannelGroup(group));
}

Result SoundChannelInstance::setDelay(AudioKit::DelayType delaytype, unsigned int delayhi, unsigned int delaylo)
{
    AUDIO_MAIN_THREAD_CHECK();
    // The type indexes the two delay arrays and also picks the pending bits, so it is checked
    // before either use.
    if (delaytype < 0 || delaytype >= AudioKit::DELAYTYPE_MAX)
        return AudioKit::ERR_INVALID_PARAM;
    m_Buffer.delayHigh[delaytype] = delayhi;
    m_Buffer.delayLow[delaytype] = delaylo;
    // Both words of a type are marked together: type 1 sets bits 1 and 5, which is 0x22. Four
    // types fill bits 0 to 7, just below kPan.
    if (BufferUnlessBound(0, Buffer::DelayBits(delaytype)))
        return AudioKit::OK;
    return AUDIO_KIT_CHECKED_RESULT(m_FMODChannel->setDelay(delaytype, delayhi, delaylo));
}

Result SoundChannelInstance::setMute(bool mute)
{
    AUDIO_MAIN_THREAD_CHECK();
    m_Buffer.mute = mute;
    if (BufferUnlessBound(0, Buffer::kMute))
        return AudioKit::OK;
    return AUDIO_KIT_CHECKED_RESULT(m_FMODChannel->setMute(mute));
}

Result SoundChannelInstance::setPan(float pan)
{
    AUDIO_MAIN_THREAD_CHECK();
    m_Buffer.pan = pan;
    if (BufferUnlessBound(0, Buffer::kPan))
        return AudioKit::OK;
    return AUDIO_KIT_CHECKED_RESULT(m_FMODChannel->setPan(pan));
}

Result SoundChannelInstance::setPriority(int priority)
{
    AUDIO_MAIN_THREAD_CHECK();
    m_Buffer.priority = priority;
    if (BufferUnlessBound(0, Buffer::kPriority))
        return AudioKit::OK;
    return AUDIO_KIT_CHECKED_RESULT(m_FMODChannel->setPriority(priority));
}

Result SoundChannelInstance::setReverbProperties(const AudioKit::ReverbChannelProperties* reverbproperties)
{
    AUDIO_MAIN_THREAD_CHECK();
    if (reverbproperties != nullptr)
        m_Buffer.reverb = *reverbproperties;
    if (BufferUnlessBound(0, Buffer::kReverb))
        return AudioKit::OK;
    return AUDIO_KIT_CHECKED_RESULT(m_FMODChannel->setReverbProperties(reverbproperties));
}

Result SoundChannelInstance::SetLoop(bool loop)
{
    AUDIO_MAIN_THREAD_CHECK();
    m_Buffer.loop = loop;
    if (BufferUnlessBound(0, Buffer::kLoop))
        return AudioKit::OK;
    return AUDIO_KIT_CHECKED_RESULT(m_FMODChannel->setMode(loop ? AudioKit::MODE_LOOP_NORMAL : AudioKit::MODE_LOOP_OFF));
}

// A stream that cannot seek yet answers "not ready": the position is kept pending and retried by
// the per-frame update and the next buffered apply, without an error.
Result SoundChannelInstance::SetPositionPCM(unsigned int position)
{
    AUDIO_MAIN_THREAD_CHECK();
    m_Buffer.positionPCM = position;
    // On a bound voice this also drops an earlier seek that was still waiting, so Update cannot
    // jump back to the old position.
    if (BufferUnlessBound(0, Buffer::kPositionPCM))
        return AudioKit::OK;
    const Result result = m_FMODChannel->setPosition(position, AudioKit::TIMEUNIT_PCM);
    if (result == AudioKit::ERR_NOT_READY)
        m_Buffer.MarkB(Buffer::kPositionPCM);
    else
        AUDIO_KIT_CHECK(result);
    // The caller gets OK whatever the kit answered. A failure other than "not ready" shows up only
    // in the check above.
    return AudioKit::OK;
}

Result SoundChannelInstance::isPlaying(bool* playing)
{
    AUDIO_MAIN_THREAD_CHECK();
    // A voice still waiting for its channel answers false here, though it may start later. Callers
    // that must tell waiting from ended need the handle's validity as well.
    if (m_FMODChannel == nullptr)
    {
        *playing = false;
        return AudioKit::OK;
    }
    return AUDIO_KIT_CHECKED_RESULT(m_FMODChannel->isPlaying(playing));
}

Result SoundChannelInstance::isVirtual(bool* isVirtual)
{
    AUDIO_MAIN_THREAD_CHECK();
    // Without a channel the voice cannot be heard, so it counts as virtual.
    if (m_FMODChannel == nullptr)
    {
        *isVirtual = true;
        return AudioKit::OK;
    }
    return AUDIO_KIT_CHECKED_RESULT(m_FMODChannel->isVirtual(isVirtual));
}

Result SoundChannelInstance::GetPositionPCM(unsigned int* position_pcm)
{
    AUDIO_MAIN_THREAD_CHECK();
    // Before binding, the answer is the position last asked for, or 0 if none was, since that is
    // where playback will begin.
    if (m_FMODChannel == nullptr)
    {
        *position_pcm = m_Buffer.positionPCM;
        return AudioKit::OK;
    }
    return AUDIO_KIT_CHECKED_RESULT(m_FMODChannel->getPosition(position_pcm, AudioKit::TIMEUNIT_PCM));
}

Result SoundChannelInstance::getReverbProperties(AudioKit::ReverbChannelProperties* reverbproperties)
{
    AUDIO_MAIN_THREAD_CHECK();
    // The stored values are copied first, so an unbound voice can answer from them. A bound one
    // then hands the same struct to the kit.
    if (reverbproperties != nullptr)
        *reverbproperties = m_Buffer.reverb;
    if (m_FMODChannel == nullptr)
        return AudioKit::OK;
    return AUDIO_KIT_CHECKED_RESULT(m_FMODChannel->getReverbProperties(reverbproperties));
}

// Answered from the stored words: the kit is never asked.
Result SoundChannelInstance::getDelay(AudioKit::DelayType delaytype, unsigned int* delayhi, unsigned int* delaylo)
{
    AUDIO_MAIN_THREAD_CHECK();
    if (delaytype < 0 || delaytype >= AudioKit::DELAYTYPE_MAX)
        return AudioKit::ERR_INVALID_PARAM;
    if (delayhi != nullptr)
        *delayhi = m_Buffer.delayHigh[delaytype];
    if (delaylo != nullptr)
        *delaylo = m_Buffer.delayLow[delaytype];
    return AudioKit::OK;
}

// Binds the voice to a started channel and sends its whole configuration. Null only clears the
// pointer, and the buffered values stay.
void SoundChannelInstance::SetFMODChannel(AudioKit::Channel* fmodchannel)
{
    AUDIO_MAIN_THREAD_CHECK();
    m_FMODChannel = fmodchannel;
    if (fmodchannel == nullptr)
        return;
    // Set before the callback is installed, because the callback finds its voice through this
    // pointer.
    AUDIO_KIT_CHECK(fmodchannel->setUserData(&m_UserData));
    AUDIO_KIT_CHECK(fmodchannel->setCallback(FMODChannelCallback));
    // Has to be read before the parameters are applied: UpdatePitch multiplies by this rate.
    AUDIO_KIT_CHECK(fmodchannel->getFrequency(&m_BaseFrequency));
    ApplyBufferedParameters();
}

void SoundChannelInstance::ApplyBufferedParameters()
{
    AUDIO_MAIN_THREAD_CHECK();
    if (m_FMODChannel == nullptr)
        return;
    // The buffer goes first and the pause state after volume and pitch. The sound starts its
    // channels paused, so nothing is heard until the settings are in place.
    m_Buffer.Apply(m_FMODChannel);
    UpdateVolume();
    UpdatePitch();
    UpdatePauseState();
    if (m_Source != nullptr)
        m_Source->UpdateEffectActivity(false);
}

void SoundChannelInstance::UpdateVolume()
{
    AUDIO_MAIN_THREAD_CHECK();
    if (m_FMODChannel == nullptr)
        return;
    // The one-shot scale counts only for voices flagged as one-shot. Source volume 0.5 with scale
    // 0.4 gives 0.2 for a one-shot and 0.5 for another voice.
    const float mixVolume = m_SourceVolume * ((m_VoiceFlags & kVoiceOneShot) != 0 ? m_OneShotVolumeScale : 1.0f);
    AUDIO_KIT_CHECK(m_FMODChannel->setVolume(mixVolume));
}

void SoundChannelInstance::UpdatePitch()
{
    AUDIO_MAIN_THREAD_CHECK();
    if (m_FMODChannel == nullptr)
        return;
    // Pitch is a factor on the rate read at binding: 1.5 on a 44100 Hz sound sets 66150 Hz.
    AUDIO_KIT_CHECK(m_FMODChannel->setFrequency(m_Pitch * m_BaseFrequency));
}

void SoundChannelInstance::UpdatePauseState()
{
    AUDIO_MAIN_THREAD_CHECK();
    if (m_FMODChannel == nullptr)
        return;
    AUDIO_KIT_CHECK(m_FMODChannel->setPaused(m_Paused));
}

// Ends a bound voice through the kit, but only marks a waiting one. The marked voice stays in its
// lists until its sound frees it, and its source is released at once.
void SoundChannelInstance::Stop()
{
    AUDIO_MAIN_THREAD_CHECK();
    if (m_PendingStartNode.IsInList())
    {
        DetachSource();
        m_StoppedBeforeStart = true;
    }
    // The kit can run the end callback inside this call, which deletes the voice. No member may be
    // touched after it.
    if (m_FMODChannel != nullptr)
        AUDIO_KIT_CHECK(m_FMODChannel->stop());
}

void SoundChannelInstance::Update()
{
    AUDIO_MAIN_THREAD_CHECK();
    // Tests the position bit itself and not kAnyPending, because Apply leaves just that bit behind
    // when a seek has to wait.
    if (m_FMODChannel == nullptr || (m_Buffer.pendingB & Buffer::kPositionPCM) == 0)
        return;
    // Any answer other than OK keeps the bit, so the seek is tried again on the next update.
    if (m_FMODChannel->setPosition(m_Buffer.positionPCM, AudioKit::TIMEUNIT_PCM) == AudioKit::OK)
        m_Buffer.pendingB &= static_cast<uint16_t>(~Buffer::kPositionPCM);
}

// Handles the end of a voice and its switches between real and virtual. Both refresh the source's
// effects, but only the end tears the voice down.
Result SoundChannelInstance::FMODChannelCallback(AudioKit::Channel* fmodchannel, AudioKit::ChannelCallbackType type, void*, void*)
{
    AUDIO_MAIN_THREAD_CHECK();
    void* userData = nullptr;
    AUDIO_KIT_CHECK(fmodchannel->getUserData((void**)&userData));
    SoundChannelInstance* voice = SoundUserDataGeneric::OwnerOf<SoundChannelInstance>(userData);
    // Nothing is left to do for a channel whose user data was cleared or does not belong to a
    // voice.
    if (voice == nullptr)
        return AudioKit::OK;
    if (type != AudioKit::CHANNEL_CALLBACKTYPE_END && type != AudioKit::CHANNEL_CALLBACKTYPE_VIRTUALVOICE)
        return AudioKit::OK;
    if (voice->m_Source != nullptr)
        voice->m_Source->UpdateEffectActivity(false);
    if (type == AudioKit::CHANNEL_CALLBACKTYPE_VIRTUALVOICE)
        return AudioKit::OK;
    // Cuts the link before the voice is freed, so a later callback on this channel cannot reach
    // deleted memory.
    AUDIO_KIT_CHECK(fmodchannel->setUserData(NULL));
    // A stream serves one voice: its clip lets it go so that the next play opens it afresh.
    if (voice->m_Sound.IsStream())
    {
        // Runs while the voice still holds its sound handle, so the instance stays valid for the
        // report even if the clip then drops its own handle.
        voice->m_Sound.GetInstance()->ReportFailedDecode();
        voice->m_Sound.ReleaseClipStream();
    }
    // The channel has already ended. Clearing the pointer keeps the voice from calling it while it
    // is being destroyed.
    voice->m_FMODChannel = nullptr;
    QUORL_DELETE(voice, kMemAudio);
    return AudioKit::OK;
}

void Buffer::Apply(AudioKit::Channel* channel)
{
    // One flag covers both words, since MarkA raises it in pendingB too. This makes a repeated
    // apply with nothing new cheap.
    if ((pendingB & kAnyPending) == 0)
        return;
    pendingB &= static_cast<uint16_t>(~kAnyPending);
    if (pendingB & kMute)
        AUDIO_KIT_CHECK(channel->setMute(mute));
    if (pendingB & kLoop)
        channel->setMode(loop ? AudioKit::MODE_LOOP_NORMAL : AudioKit::MODE_LOOP_OFF);
    // A stream not ready to seek keeps its position pending for the per-frame retry.
    bool positionWaits = false;
    if (pendingB & kPositionPCM)
    {
        const AudioKit::Result result = channel->setPosition(positionPCM, AudioKit::TIMEUNIT_PCM);
        positionWaits = result == AudioKit::ERR_NOT_READY;
        if (!positionWaits)
            AUDIO_KIT_CHECK(result);
    }
    if (pendingA & kChannelGroup)
        AUDIO_KIT_CHECK(channel->setChannelGroup(group));
    if (pendingB & kPriority)
        AUDIO_KIT_CHECK(channel->setPriority(priority));
    if (pendingB & kReverb)
        AUDIO_KIT_CHECK(channel->setReverbProperties(&reverb));
    // Either bit of the pair is enough, as setDelay marks both and both words go out in one call.
    if (pendingB & DelayBits(AudioKit::DELAYTYPE_DSPCLOCK_START))
        AUDIO_KIT_CHECK(channel->setDelay(AudioKit::DELAYTYPE_DSPCLOCK_START, delayHigh[AudioKit::DELAYTYPE_DSPCLOCK_START], delayLow[AudioKit::DELAYTYPE_DSPCLOCK_START]));
    if (pendingB & DelayBits(AudioKit::DELAYTYPE_DSPCLOCK_END))
        AUDIO_KIT_CHECK(channel->setDelay(AudioKit::DELAYTYPE_DSPCLOCK_END, delayHigh[AudioKit::DELAYTYPE_DSPCLOCK_END], delayLow[AudioKit::DELAYTYPE_DSPCLOCK_END]));
    if (pendingB & DelayBits(AudioKit::DELAYTYPE_DSPCLOCK_PAUSE))
        AUDIO_KIT_CHECK(channel->setDelay(AudioKit::DELAYTYPE_DSPCLOCK_PAUSE, delayHigh[AudioKit::DELAYTYPE_DSPCLOCK_PAUSE], delayLow[AudioKit::DELAYTYPE_DSPCLOCK_PAUSE]));
    if (pendingB & kPan)
        AUDIO_KIT_CHECK(channel->setPan(pan));
    // One kit call takes both vectors, so the stored velocity goes along with the position.
    if (pendingA & kPosition)
        AUDIO_KIT_CHECK(channel->set3DAttributes(&position, &velocity));
    if (pendingA & kDopplerLevel)
        AUDIO_KIT_CHECK(channel->set3DDopplerLevel(dopplerLevel));
    // The minimum's bit stands for both distances, because their one setter always marks them
    // together.
    if (pendingA & kMinDistance)
        AUDIO_KIT_CHECK(channel->set3DMinMaxDistance(minDistance, maxDistance));
    if (pendingA & kPanLevel)
        AUDIO_KIT_CHECK(channel->set3DPanLevel(panLevel));
    if (pendingA & kSpread)
        AUDIO_KIT_CHECK(channel->set3DSpread(spread));
    // Delay type 0 is stored but never sent from the buffer.
    const uint16_t keptB = (pendingB & DelayBits(AudioKit::DELAYTYPE_END_MS)) | (positionWaits ? kPositionPCM : 0);
    // A waiting seek leaves 0x0200 and delay type 0 leaves 0x0011, so both give 0x0211.
    // kAnyPending is not kept: the next Apply returns at once unless a setter marks something,
    // while Update still sees the position bit.
    pendingA = 0;
    pendingB = keptB;
}
