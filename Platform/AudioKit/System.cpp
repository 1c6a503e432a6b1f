/*
 * Holds the audio system's settings and its lists of sounds, voices, groups, effect units and
 * reverbs, and mixes the playing voices into blocks of float samples. The mixer's format is fixed
 * before init, which builds the mixing graph, starts the stream thread and then the output.
 * playSound and playDSP add voices; MixBlock ranks them, pulls the graph and advances the clock.
 * Voices that end during a mix are only queued, and update later raises their callbacks on its
 * caller's thread. One recursive mutex guards this state, and TearDown takes everything apart in a
 * fixed order.
 */
#include "Platform/AudioKit/System.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

#include "Platform/AudioKit/BuiltInEffect.h"
#include "Platform/AudioKit/Channel.h"
#include "Platform/AudioKit/ChannelGroup.h"
#include "Platform/AudioKit/DSP.h"
#include "Platform/AudioKit/DSPFrameSource.h"
#include "Platform/AudioKit/Output.h"
#include "Platform/AudioKit/Reverb.h"
#include "Platform/AudioKit/Sound.h"
#include "Platform/AudioKit/StreamThread.h"

namespace AudioKit
{
namespace
{
// Recursive, because callbacks raised under the lock may call back into the system, and
// renderOffline holds it when MixBlock takes it again.
typedef std::lock_guard<std::recursive_mutex> Guard;

constexpr unsigned int kVersion = 0x00010000;
// Metres per second; the distance factor turns it into the caller's units.
constexpr float kSpeedOfSound = 340.0f;
// Ended channel handles kept answering 36 before their memory is reused.
constexpr size_t kRetiredHandles = 4096;
// Updates between two looks at SDL's device list.
constexpr unsigned int kDriverCheckInterval = 30;

std::atomic<unsigned int> g_DebugLevel { 0 };

// Output channels of a speaker mode.
int SpeakerChannels(SpeakerMode mode)
{
    // Stereo has no case of its own: it and any unlisted mode give 2.
    switch (mode)
    {
        case SPEAKERMODE_MONO: return 1;
        case SPEAKERMODE_QUAD: return 4;
        case SPEAKERMODE_SURROUND: return 5;
        case SPEAKERMODE_5POINT1: return 6;
        case SPEAKERMODE_7POINT1: return 8;
        default: return 2;
    }
}

const char* const kOfflineDriver = "Offline";
const char* const kNoSoundDriver = "No sound";
}

Result Debug_SetLevel(unsigned int level)
{
    g_DebugLevel.store(level);
    return OK;
}

// The new system is uninitialised. Its release() deletes it, so the pointer is dead after that
// call.
Result System_Create(System** system)
{
    if (system == nullptr)
        return ERR_INVALID_PARAM;
    *system = new System();
    return OK;
}

// EffectiveReverb falls back to this preset where no reverb zone reaches the listener, until
// setReverbProperties replaces it.
System::System() : m_Reverb(kReverbPresetOff) {}

System::~System()
{
    // After release() this is a second pass; the first left empty lists and null pointers, so
    // nothing is freed twice.
    TearDown();
}

int System::OutputChannels() const
{
    return SpeakerChannels(m_SpeakerMode);
}

// Converts the configured size to frames. At 48000 Hz, 200 ms gives 200 * 48000 / 1000 = 9600
// frames, and 65536 bytes give 16384.
unsigned int System::StreamDecodeAhead() const
{
    switch (m_StreamBufferUnit)
    {
        case TIMEUNIT_PCM: return m_StreamBufferSize;
        // Multiplied in 64 bits: 100000 ms at 48000 Hz is 4.8 billion before the division, too
        // much for 32 bits.
        case TIMEUNIT_MS: return static_cast<unsigned int>(static_cast<uint64_t>(m_StreamBufferSize) * m_SampleRate / 1000);
        default: return m_StreamBufferSize / 4; // bytes of 16-bit stereo
    }
}

Result System::setFileSystem(FileOpenCallback open, FileCloseCallback close, FileReadCallback read, FileSeekCallback seek, int)
{
    Guard guard(m_Mutex);
    m_Files = {open, close, read, seek};
    return OK;
}

Result System::setStreamBufferSize(unsigned int size, TimeUnit unit)
{
    Guard guard(m_Mutex);
    // StreamDecodeAhead relies on this check: whatever is neither PCM nor MS is taken there as a
    // byte count.
    if (size == 0 || (unit != TIMEUNIT_RAWBYTES && unit != TIMEUNIT_PCM && unit != TIMEUNIT_PCMBYTES && unit != TIMEUNIT_MS))
        return ERR_INVALID_PARAM;
    m_StreamBufferSize = size;
    m_StreamBufferUnit = unit;
    return OK;
}

Result System::getStreamBufferSize(unsigned int* size, TimeUnit* unit)
{
    if (size != nullptr)
        *size = m_StreamBufferSize;
    if (unit != nullptr)
        *unit = m_StreamBufferUnit;
    return OK;
}

Result System::setCallback(SystemCallback callback)
{
    Guard guard(m_Mutex);
    m_Callback = callback;
    return OK;
}

Result System::set3DRolloffCallback(RolloffCallback callback)
{
    Guard guard(m_Mutex);
    m_RolloffCallback = callback;
    return OK;
}

Result System::setOutput(OutputType output)
{
    Guard guard(m_Mutex);
    if (m_Initialized)
        return ERR_INITIALIZED;
    if (output != OUTPUTTYPE_AUTODETECT && output != OUTPUTTYPE_NOSOUND && output != OUTPUTTYPE_OFFLINE && output != OUTPUTTYPE_SDL)
        return ERR_INVALID_PARAM;
    m_Output = output;
    // The old index belonged to another output's driver list, so the choice goes back to the first
    // driver.
    m_Driver = 0;
    return OK;
}

Result System::getOutput(OutputType* output)
{
    if (output == nullptr)
        return ERR_INVALID_PARAM;
    *output = m_Output;
    return OK;
}

DriverNameList System::DriverNames() const
{
    // Test lists stand in for a real device list; the no-sound output always has its one driver.
    if (m_HasTestDrivers && m_Output != OUTPUTTYPE_NOSOUND)
        return m_TestDrivers;
    switch (m_Output)
    {
        case OUTPUTTYPE_OFFLINE: return DriverNameList(1, kOfflineDriver);
        case OUTPUTTYPE_NOSOUND: return DriverNameList(1, kNoSoundDriver);
        // Autodetect lists the same devices as SDL, matching StartOutput, which opens SDL for
        // both.
        default: return SdlPlaybackDeviceNames();
    }
}

Result System::setTestDrivers(const std::vector<std::string>& names)
{
    Guard guard(m_Mutex);
    m_TestDrivers.clear();
    for (const std::string& name : names)
        m_TestDrivers.emplace_back(name.c_str());
    // An empty list counts as a test list too, so a machine without any device can be imitated.
    m_HasTestDrivers = true;
    return OK;
}

Result System::getNumDrivers(int* count)
{
    Guard guard(m_Mutex);
    if (count == nullptr)
        return ERR_INVALID_PARAM;
    *count = static_cast<int>(DriverNames().size());
    return OK;
}

Result System::getDriverInfo(int id, char* name, int nameLength, Guid* guid)
{
    Guard guard(m_Mutex);
    // The list is read afresh on each call, so an id kept across a device change may name another
    // driver.
    DriverNameList names = DriverNames();
    if (id < 0 || id >= static_cast<int>(names.size()))
        return ERR_INVALID_PARAM;
    if (name != nullptr && nameLength > 0)
    {
        // strncpy writes no terminator when it cuts the name, so the last byte is set by hand.
        // With a length of 5, "Offline" becomes "Offl".
        std::strncpy(name, names[id].c_str(), static_cast<size_t>(nameLength) - 1);
        name[nameLength - 1] = '\0';
    }
    if (guid != nullptr)
        *guid = DriverGuid(names[id]);
    return OK;
}

Result System::getDriverCaps(int id, Capabilities* caps, int* minFrequency, int* maxFrequency, SpeakerMode* speakerMode)
{
    Guard guard(m_Mutex);
    if (id < 0 || id >= static_cast<int>(DriverNames().size()))
        return ERR_INVALID_PARAM;
    // The answers are the same for each driver; the id is only checked for range.
    if (caps != nullptr)
        *caps = CAPS_OUTPUT_FORMAT_PCMFLOAT;
    if (minFrequency != nullptr)
        *minFrequency = 8000;
    if (maxFrequency != nullptr)
        *maxFrequency = 192000;
    if (speakerMode != nullptr)
        *speakerMode = SPEAKERMODE_STEREO;
    return OK;
}

Result System::setDriver(int driver)
{
    Guard guard(m_Mutex);
    int count = static_cast<int>(DriverNames().size());
    // -1 is accepted and stored as driver 0. With an empty list 0 still passes, because the limit
    // is at least 1, while 1 is refused.
    if (driver < -1 || driver >= std::max(count, 1))
        return ERR_INVALID_PARAM;
    int previous = m_Driver;
    m_Driver = std::max(driver, 0);
    // Before init the choice is only remembered for StartOutput, and offline there is no device to
    // restart.
    if (!m_Initialized || m_Output == OUTPUTTYPE_OFFLINE)
        return OK;
    Result result = StartOutput();
    if (result != OK)
    {
        // StartOutput has already closed the old device, so going back means opening it again. The
        // caller gets the error even when that succeeds.
        m_Driver = previous;
        StartOutput();
        return ERR_OUTPUT_INIT;
    }
    return OK;
}

Result System::getDriver(int* driver)
{
    if (driver == nullptr)
        return ERR_INVALID_PARAM;
    *driver = m_Driver;
    return OK;
}

Result System::setSpeakerMode(SpeakerMode mode)
{
    Guard guard(m_Mutex);
    if (m_Initialized)
        return ERR_INITIALIZED;
    if (mode < SPEAKERMODE_RAW || mode >= SPEAKERMODE_MAX)
        return ERR_INVALID_PARAM;
    // RAW is stored as stereo, so getSpeakerMode never gives RAW back after this call.
    m_SpeakerMode = mode == SPEAKERMODE_RAW ? SPEAKERMODE_STEREO : mode;
    return OK;
}

Result System::getSpeakerMode(SpeakerMode* mode)
{
    if (mode == nullptr)
        return ERR_INVALID_PARAM;
    *mode = m_SpeakerMode;
    return OK;
}

Result System::setDSPBufferSize(unsigned int length, int numBuffers)
{
    Guard guard(m_Mutex);
    if (m_Initialized)
        return ERR_INITIALIZED;
    if (length < 16 || length > 16384 || numBuffers < 2 || numBuffers > 16)
        return ERR_INVALID_PARAM;
    m_DSPBufferLength = length;
    m_DSPBufferCount = numBuffers;
    return OK;
}

// Configuration readers take no lock: the values are fixed once the system is initialised, and
// host code that the mixer calls may hold its own locks while it asks.
Result System::getDSPBufferSize(unsigned int* length, int* numBuffers)
{
    if (length != nullptr)
        *length = m_DSPBufferLength;
    if (numBuffers != nullptr)
        *numBuffers = m_DSPBufferCount;
    return OK;
}

Result System::setSoftwareFormat(int sampleRate, SoundFormat format, int numOutputChannels, int maxInputChannels, int resampler)
{
    Guard guard(m_Mutex);
    if (m_Initialized)
        return ERR_INITIALIZED;
    if (sampleRate < 8000 || sampleRate > 192000 || numOutputChannels < 0 || numOutputChannels > kMaxChannels || maxInputChannels < 0 || maxInputChannels > 16)
        return ERR_INVALID_PARAM;
    // The output channel count is range-checked but not kept: OutputChannels() derives it from the
    // speaker mode.
    m_SampleRate = sampleRate;
    m_SoftwareFormat = format;
    m_MaxInputChannels = maxInputChannels;
    m_Resampler = resampler;
    return OK;
}

Result System::getSoftwareFormat(int* sampleRate, SoundFormat* format, int* numOutputChannels, int* maxInputChannels, int* resampler, int* bits)
{
    if (sampleRate != nullptr)
        *sampleRate = m_SampleRate;
    if (format != nullptr)
        *format = m_SoftwareFormat;
    if (numOutputChannels != nullptr)
        *numOutputChannels = OutputChannels();
    if (maxInputChannels != nullptr)
        *maxInputChannels = m_MaxInputChannels;
    if (resampler != nullptr)
        *resampler = m_Resampler;
    // The mix is made of 32-bit floats, whatever sample format was set.
    if (bits != nullptr)
        *bits = 32;
    return OK;
}

Result System::setSoftwareChannels(int count)
{
    Guard guard(m_Mutex);
    if (m_Initialized)
        return ERR_INITIALIZED;
    if (count < 0 || count > 4096)
        return ERR_INVALID_PARAM;
    // This limits the voices really mixed, not those playing: ChooseRealVoices makes the rest
    // virtual. With 0, all of them are virtual.
    m_SoftwareChannels = count;
    return OK;
}

Result System::getSoftwareChannels(int* count)
{
    if (count == nullptr)
        return ERR_INVALID_PARAM;
    *count = m_SoftwareChannels;
    return OK;
}

Result System::StartOutput()
{
    // The old device is stopped and freed before the next one opens, so after a failure the system
    // has no output device.
    if (m_OutputDevice != nullptr)
        m_OutputDevice->Stop();
    m_OutputDevice.reset();
    // Offline needs no device: renderOffline asks for the blocks itself.
    if (m_Output == OUTPUTTYPE_OFFLINE)
        return OK;
    std::unique_ptr<Output> device = m_Output == OUTPUTTYPE_NOSOUND ? MakeNoSoundOutput() : MakeSdlOutput();
    // The output thread mixes under the lock this thread holds: it waits until init returns.
    Result result = device->Start(*this, m_Driver);
    if (result == OK)
        m_OutputDevice = std::move(device);
    return result;
}

Result System::init(int maxChannels, unsigned int, void* extraDriverData)
{
    Guard guard(m_Mutex);
    if (m_Initialized)
        return ERR_INITIALIZED;
    if (maxChannels < 1 || maxChannels > 4095)
        return ERR_INVALID_PARAM;
    m_MaxChannels = maxChannels;
    if (extraDriverData != nullptr)
        m_IOSOutputData = *static_cast<IOSOutputData*>(extraDriverData);
    // Buffers hold interleaved samples: 1024 frames of 5.1 sound take 1024 * 6 = 6144 floats. The
    // sizes stay valid because length and speaker mode cannot change while initialised.
    size_t blockSamples = static_cast<size_t>(m_DSPBufferLength) * OutputChannels();
    m_ReverbSend.assign(blockSamples, 0.0f);
    m_PreviousReverbSend.assign(blockSamples, 0.0f);
    m_ReverbSent = m_PreviousReverbSent = false;
    m_OfflineBlock.assign(blockSamples, 0.0f);
    // A fully used block counts as empty, so the first renderOffline call mixes a new one.
    m_OfflineBlockUsed = m_DSPBufferLength;
    m_MasterGroup = new ChannelGroup(this, "master");
    m_OutputUnit = new DSP(this, DSP::Role::Output, "Output");
    m_ReverbUnit = new DSP(this, DSP::Role::SFXReverb, "SFX Reverb");
    m_ReverbUnit->InitBuiltIn(DSP_TYPE_SFXREVERB);
    // The output unit is the root of the graph. MixBlock pulls only this unit, and the master
    // group and the reverb are its inputs.
    m_OutputUnit->addInput(m_MasterGroup->Head(), nullptr);
    m_OutputUnit->addInput(m_ReverbUnit, nullptr);
    // Remembered now, so the first driver check reports only changes made after init.
    m_KnownDrivers = DriverNames();
    m_Streams = std::make_unique<StreamThread>();
    // Offline, open results are held and handed over by update, which keeps runs repeatable.
    m_Streams->Start(m_Output == OUTPUTTYPE_OFFLINE);
    m_Initialized = true;
    Result result = StartOutput();
    // Undoes the half-finished init and clears m_Initialized, so the caller can change the output
    // and try init again.
    if (result != OK)
        TearDown();
    return result;
}

Result System::getVersion(unsigned int* version)
{
    if (version == nullptr)
        return ERR_INVALID_PARAM;
    *version = kVersion;
    return OK;
}

Result System::set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale)
{
    Guard guard(m_Mutex);
    // The distance factor must be above zero because it scales the speed of sound: 3.28 units to
    // the metre give about 1115 units a second. The two scales may be 0; a rolloff scale of 0
    // keeps the built-in gain at 1.
    if (dopplerScale < 0.0f || distanceFactor <= 0.0f || rolloffScale < 0.0f)
        return ERR_INVALID_PARAM;
    m_DopplerScale = dopplerScale;
    m_DistanceFactor = distanceFactor;
    m_RolloffScale = rolloffScale;
    return OK;
}

Result System::get3DSettings(float* dopplerScale, float* distanceFactor, float* rolloffScale)
{
    Guard guard(m_Mutex);
    if (dopplerScale != nullptr)
        *dopplerScale = m_DopplerScale;
    if (distanceFactor != nullptr)
        *distanceFactor = m_DistanceFactor;
    if (rolloffScale != nullptr)
        *rolloffScale = m_RolloffScale;
    return OK;
}

Result System::set3DListenerAttributes(int listener, const Vector* position, const Vector* velocity, const Vector* forward, const Vector* up)
{
    Guard guard(m_Mutex);
    // There is a single listener, number 0. A null vector leaves that attribute as it was.
    if (listener != 0)
        return ERR_INVALID_PARAM;
    if (position != nullptr)
        m_Listener.position = *position;
    if (velocity != nullptr)
        m_Listener.velocity = *velocity;
    if (forward != nullptr)
        m_Listener.forward = *forward;
    if (up != nullptr)
        m_Listener.up = *up;
    return OK;
}

Result System::get3DListenerAttributes(int listener, Vector* position, Vector* velocity, Vector* forward, Vector* up)
{
    Guard guard(m_Mutex);
    if (listener != 0)
        return ERR_INVALID_PARAM;
    if (position != nullptr)
        *position = m_Listener.position;
    if (velocity != nullptr)
        *velocity = m_Listener.velocity;
    if (forward != nullptr)
        *forward = m_Listener.forward;
    if (up != nullptr)
        *up = m_Listener.up;
    return OK;
}

Result System::setReverbProperties(const ReverbProperties* properties)
{
    Guard guard(m_Mutex);
    if (properties == nullptr)
        return ERR_INVALID_PARAM;
    m_Reverb = *properties;
    return OK;
}

Result System::getReverbProperties(ReverbProperties* properties)
{
    Guard guard(m_Mutex);
    if (properties == nullptr)
        return ERR_INVALID_PARAM;
    *properties = m_Reverb;
    return OK;
}

// Uses the one reverb zone that weighs most at the listener, with no blending between zones, and
// lowers its room level by that weight.
ReverbProperties System::EffectiveReverb() const
{
    const Reverb* strongest = nullptr;
    float weight = 0.0f;
    for (const Reverb* reverb : m_Reverbs)
    {
        float w = reverb->WeightAt(m_Listener.position);
        // Strictly greater, so a zone of weight 0 is never chosen and log10 below stays finite. Of
        // two equal zones, the one created first wins.
        if (w > weight)
        {
            weight = w;
            strongest = reverb;
        }
    }
    if (strongest == nullptr)
        return m_Reverb;
    ReverbProperties properties = strongest->Properties();
    // 2000 * log10(weight) is the weight in hundredths of a decibel. At weight 0.5 a room level of
    // -1000 drops by 602 to -1602; -10000 is the floor.
    if (properties.room > -10000)
        properties.room = std::max(-10000, properties.room + static_cast<int>(2000.0f * std::log10(weight)));
    return properties;
}

Result System::getMasterChannelGroup(ChannelGroup** group)
{
    Guard guard(m_Mutex);
    if (group == nullptr)
        return ERR_INVALID_PARAM;
    *group = m_MasterGroup;
    // Before init the group pointer is null and the error says why.
    return m_Initialized ? OK : ERR_UNINITIALIZED;
}

Result System::createChannelGroup(const char* name, ChannelGroup** group)
{
    Guard guard(m_Mutex);
    if (group == nullptr)
        return ERR_INVALID_PARAM;
    *group = nullptr;
    if (!m_Initialized)
        return ERR_UNINITIALIZED;
    ChannelGroup* made = new ChannelGroup(this, name);
    m_Groups.push_back(made);
    // A new group starts under the master group, which connects it to the output.
    m_MasterGroup->addGroup(made);
    *group = made;
    return OK;
}

Result System::createDSP(const DSPDescription* description, DSP** dsp)
{
    Guard guard(m_Mutex);
    if (dsp == nullptr || description == nullptr)
        return ERR_INVALID_PARAM;
    *dsp = nullptr;
    if (description->numParameters < 0 || (description->numParameters > 0 && description->parameterDescs == nullptr))
        return ERR_INVALID_PARAM;
    DSP* made = new DSP(this, DSP::Role::Effect, description->name);
    Result result = made->InitFromDescription(*description);
    // A unit that fails to initialise has not been listed yet, so deleting it is enough.
    if (result != OK)
    {
        delete made;
        return result;
    }
    // Listed units outlive close(), which only disconnects them; release() deletes the ones still
    // listed.
    m_DSPs.push_back(made);
    *dsp = made;
    return OK;
}

Result System::createDSPByType(DSPType type, DSP** dsp)
{
    Guard guard(m_Mutex);
    if (dsp == nullptr)
        return ERR_INVALID_PARAM;
    *dsp = nullptr;
    DSP* made = new DSP(this, DSP::Role::Effect, nullptr);
    Result result = made->InitBuiltIn(type);
    if (result != OK)
    {
        delete made;
        return result;
    }
    m_DSPs.push_back(made);
    *dsp = made;
    return OK;
}

Result System::createReverb(Reverb** reverb)
{
    Guard guard(m_Mutex);
    if (reverb == nullptr)
        return ERR_INVALID_PARAM;
    *reverb = new Reverb(this);
    m_Reverbs.push_back(*reverb);
    return OK;
}

Result System::createSound(const char* nameOrData, Mode mode, CreateSoundExInfo* info, Sound** sound)
{
    return CreateSoundInternal(nameOrData, mode, info, sound);
}

Result System::createStream(const char* nameOrData, Mode mode, CreateSoundExInfo* info, Sound** sound)
{
    return CreateSoundInternal(nameOrData, mode | MODE_CREATESTREAM, info, sound);
}

Result System::CreateSoundInternal(const char* nameOrData, Mode mode, CreateSoundExInfo* info, Sound** sound)
{
    if (sound == nullptr)
        return ERR_INVALID_PARAM;
    *sound = nullptr;
    // The size field must match this build's structure before any other field of it is read.
    if (info != nullptr && info->cbSize != static_cast<int>(sizeof(CreateSoundExInfo)))
        return ERR_INVALID_PARAM;
    // A null name passes only for memory or user-created sounds.
    if ((mode & (MODE_OPENUSER | MODE_OPENMEMORY)) == 0 && nameOrData == nullptr)
        return ERR_INVALID_PARAM;
    Sound* made = nullptr;
    {
        // The lock covers only the listing. The open below runs without it, so the mixer is not
        // held up while a file is read or decoded.
        Guard guard(m_Mutex);
        if (!m_Initialized)
            return ERR_UNINITIALIZED;
        made = new Sound(this, mode);
        m_Sounds.push_back(made);
    }
    if ((mode & MODE_NONBLOCKING) != 0)
    {
        // The handle is returned while still loading, and playSound answers ERR_NOT_READY until
        // the open is reported. A failed open therefore shows in the sound's state, not in this
        // return value.
        m_Streams->QueueOpen(made, nameOrData, info);
        *sound = made;
        return OK;
    }
    Result result = made->Open(nameOrData, info);
    if (result != OK)
    {
        // Taken off the list before it is destroyed, so TearDown cannot destroy it a second time.
        Guard guard(m_Mutex);
        ForgetSound(made);
        made->Destroy();
        return result;
    }
    made->SetOpenResult(OK);
    *sound = made;
    return OK;
}

// Finds the least important voice: the highest priority number, then the quietest. It gives way to
// a newcomer of equal or greater importance. A new voice of priority 128 can replace one of 128 or
// 200, but not one of 64.
bool System::MakeRoomForVoice(int priority)
{
    Channel* victim = nullptr;
    for (Channel* channel : m_Channels)
    {
        if (victim == nullptr || channel->Priority() > victim->Priority() || (channel->Priority() == victim->Priority() && channel->Audibility() < victim->Audibility()))
            victim = channel;
    }
    if (victim == nullptr || victim->Priority() < priority)
        return false;
    // The voice leaves m_Channels at once, which frees the place, while its end callback waits for
    // the next update.
    FinishChannel(victim);
    return true;
}

Result System::StartChannel(Sound* sound, DSP* generator, FrameSource* source, bool paused, Channel** channel)
{
    Channel* made = new Channel(this, sound, generator, source, m_MasterGroup, paused);
    // Serials rise with each start, so ChooseRealVoices can favour the older of two otherwise
    // equal voices.
    made->SetSerial(m_NextSerial++);
    m_MasterGroup->AddChannel(made);
    m_Channels.push_back(made);
    MarkVoicesChanged();
    *channel = made;
    return OK;
}

Result System::playSound(int, Sound* sound, bool paused, Channel** channel)
{
    Guard guard(m_Mutex);
    if (channel == nullptr || sound == nullptr)
        return ERR_INVALID_PARAM;
    *channel = nullptr;
    if (!m_Initialized)
        return ERR_UNINITIALIZED;
    // A stream whose decode failed plays again from its start, as far as its data can be read.
    OpenState state = sound->OpenResultState();
    if (state == OPENSTATE_LOADING)
        return ERR_NOT_READY;
    if (state == OPENSTATE_ERROR)
        return ERR_FILE_BAD;
    if (sound->GetStorage() == Sound::Storage::Container)
        return ERR_SUBSOUNDS;
    int priority = sound->DefaultPriority();
    // Virtual voices count towards the limit too. With a maximum of 32 and 32 voices listed, one
    // must end before another starts.
    if (static_cast<int>(m_Channels.size()) >= m_MaxChannels && !MakeRoomForVoice(priority))
        return ERR_CHANNEL_ALLOC;
    if (sound->GetStorage() == Sound::Storage::Stream)
    {
        // A stream plays one voice at a time: a new play takes it over from the start.
        Channel* previous = sound->StreamVoice();
        if (previous != nullptr && previous->GetState() == Channel::State::Playing)
            FinishChannel(previous);
        // The old voice may still be waiting for its end callback, so it must let go of the
        // stream's shared source before that source is rewound for the new voice.
        if (previous != nullptr)
            previous->DropSource();
        sound->SetStreamVoice(nullptr);
    }
    Result result = OK;
    FrameSource* source = sound->MakeFrameSource(&result);
    if (source == nullptr)
        return result;
    // The stream's source is reused between plays and may stand anywhere, so it is sent back to
    // frame 0.
    source->Restart(0);
    StartChannel(sound, nullptr, source, paused, channel);
    if (sound->GetStorage() == Sound::Storage::Stream)
        sound->SetStreamVoice(*channel);
    return OK;
}

Result System::playDSP(int, DSP* dsp, bool paused, Channel** channel)
{
    Guard guard(m_Mutex);
    if (channel == nullptr || dsp == nullptr || dsp->IsOwnedBySystem())
        return ERR_INVALID_PARAM;
    *channel = nullptr;
    if (!m_Initialized)
        return ERR_UNINITIALIZED;
    // A generated voice has no sound to take a priority from, so it competes with 128, the value
    // sounds start with.
    if (static_cast<int>(m_Channels.size()) >= m_MaxChannels && !MakeRoomForVoice(128))
        return ERR_CHANNEL_ALLOC;
    return StartChannel(nullptr, dsp, new DSPFrameSource(dsp, OutputChannels()), paused, channel);
}

Result System::getDSPClock(unsigned int* high, unsigned int* low)
{
    // Read once, so both halves belong to the same moment. The clock counts frames and moves a
    // whole block at a time; 0x100000005 splits into high 1 and low 5.
    uint64_t clock = m_Clock.load(std::memory_order_acquire);
    if (high != nullptr)
        *high = static_cast<unsigned int>(clock >> 32);
    if (low != nullptr)
        *low = static_cast<unsigned int>(clock);
    return OK;
}

Result System::getChannelsPlaying(int* count)
{
    // The count covers paused and virtual voices as well as those being mixed.
    Guard guard(m_Mutex);
    if (count == nullptr)
        return ERR_INVALID_PARAM;
    *count = static_cast<int>(m_Channels.size());
    return OK;
}

void System::ChooseRealVoices()
{
    // Ranking is skipped until a voice starts, ends or is otherwise marked as changed.
    if (!m_VoicesChanged)
        return;
    m_VoicesChanged = false;
    size_t real = std::min(m_Channels.size(), static_cast<size_t>(m_SoftwareChannels));
    // The keys are copied first, so each voice's audibility is asked for once and cannot change
    // between comparisons.
    m_Ranking.clear();
    for (Channel* channel : m_Channels)
        m_Ranking.push_back({channel->Priority(), channel->Audibility(), channel->Serial(), channel});
    // When all voices fit there is nothing to choose. Otherwise nth_element only splits the list
    // at the limit, which is cheaper than sorting: with 100 voices and 64 places, the first 64
    // entries are the winners in no particular order.
    if (real < m_Ranking.size())
    {
        // Most important first: priority, then how loud the voice is, then the older voice.
        std::nth_element(m_Ranking.begin(), m_Ranking.begin() + static_cast<ptrdiff_t>(real), m_Ranking.end(), [](const VoiceRank& a, const VoiceRank& b) {
            if (a.priority != b.priority)
                return a.priority < b.priority;
            if (a.audibility != b.audibility)
                return a.audibility > b.audibility;
            return a.serial < b.serial;
        });
    }
    for (size_t i = 0; i < m_Ranking.size(); ++i)
    {
        Channel* channel = m_Ranking[i].channel;
        bool shouldBeVirtual = i >= real;
        if (channel->IsVirtual() == shouldBeVirtual)
            continue;
        channel->SetVirtual(shouldBeVirtual);
        // This runs inside a mix, so the callback is queued for update instead of being raised
        // here.
        m_Queued.push_back({channel, CHANNEL_CALLBACKTYPE_VIRTUALVOICE});
    }
}

void System::RenderGroupChannels(KitVector<Channel*>& channels, float pitch, float* buffer, unsigned int frames, int outputChannels)
{
    // With a silent reverb the voices get a null send buffer and add nothing to it.
    float* send = m_ReverbAudible ? m_ReverbSend.data() : nullptr;
    uint64_t clock = m_Clock.load(std::memory_order_relaxed);
    m_Finished.clear();
    // Ended voices are collected first and finished afterwards, because FinishChannel takes a
    // voice out of its group, whose list may be the one walked here.
    for (Channel* channel : channels)
        if (!channel->Render(clock, frames, outputChannels, pitch, buffer, send))
            m_Finished.push_back(channel);
    for (Channel* channel : m_Finished)
        FinishChannel(channel);
}

void System::MixBlock(float* out, const std::atomic<bool>* abandon)
{
    size_t samples = static_cast<size_t>(m_DSPBufferLength) * OutputChannels();
    std::unique_lock<std::recursive_mutex> lock(m_Mutex, std::defer_lock);
    // Polls instead of blocking: setDriver stops the old output while holding this lock, and a
    // mixing thread blocked on it could never end. The abandon flag lets that thread leave with a
    // silent block.
    while (!lock.try_lock())
    {
        if (abandon != nullptr && abandon->load(std::memory_order_acquire))
        {
            std::memset(out, 0, samples * sizeof(float));
            return;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    // An output may ask for sound while the system is closed; it gets silence, as the graph does
    // not exist.
    if (!m_Initialized)
    {
        std::memset(out, 0, samples * sizeof(float));
        return;
    }
    // The last block's sends become the previous ones, and the older buffer is reused for this
    // block. The flags are swapped along with their buffers.
    m_PreviousReverbSend.swap(m_ReverbSend);
    std::swap(m_PreviousReverbSent, m_ReverbSent);
    // After the swap this flag tells whether the reused buffer was offered to voices; if not, it
    // is still all zero and needs no clearing.
    if (m_ReverbSent)
        std::fill(m_ReverbSend.begin(), m_ReverbSend.end(), 0.0f);
    m_ReverbAudible = !ReverbEffect::IsSilent(EffectiveReverb());
    m_ReverbSent = m_ReverbAudible;
    ChooseRealVoices();
    const float* mixed = m_OutputUnit->Pull(m_Clock.load(std::memory_order_relaxed), m_DSPBufferLength, OutputChannels());
    // A null result means the graph produced nothing, so the block is filled with silence instead
    // of keeping old samples.
    if (mixed != nullptr)
        std::memcpy(out, mixed, samples * sizeof(float));
    else
        std::memset(out, 0, samples * sizeof(float));
    // Advanced only after the pull, so all voices of a block are rendered against its starting
    // clock.
    m_Clock.fetch_add(m_DSPBufferLength, std::memory_order_release);
}

// Serves any number of frames from whole mixed blocks and keeps what is left for the next call.
// With blocks of 1024 and calls of 735, the second call takes the last 289 frames, mixes a block
// and takes 446 more.
Result System::renderOffline(float* out, unsigned int frames)
{
    Guard guard(m_Mutex);
    if (!m_Initialized)
        return ERR_UNINITIALIZED;
    if (m_Output != OUTPUTTYPE_OFFLINE || (out == nullptr && frames > 0))
        return ERR_INVALID_PARAM;
    int channels = OutputChannels();
    while (frames > 0)
    {
        if (m_OfflineBlockUsed == m_DSPBufferLength)
        {
            MixBlock(m_OfflineBlock.data());
            m_OfflineBlockUsed = 0;
            // The streams refill behind the block at once, so the next one finds its frames decoded.
            m_Streams->WakeToRefill();
        }
        unsigned int take = std::min(frames, m_DSPBufferLength - m_OfflineBlockUsed);
        std::memcpy(out, m_OfflineBlock.data() + static_cast<size_t>(m_OfflineBlockUsed) * channels, sizeof(float) * take * channels);
        m_OfflineBlockUsed += take;
        out += static_cast<size_t>(take) * channels;
        frames -= take;
    }
    return OK;
}

Result System::setOfflineClock(uint64_t clock)
{
    Guard guard(m_Mutex);
    if (m_Output != OUTPUTTYPE_OFFLINE)
        return ERR_BAD_COMMAND;
    // Applies from the next mixed block on; frames left in the offline block were mixed at the old
    // clock and come out first.
    m_Clock.store(clock);
    return OK;
}

void System::FinishChannel(Channel* channel)
{
    // Only a playing voice can finish, so a second call does nothing and the end callback is
    // queued once.
    if (channel->GetState() != Channel::State::Playing)
        return;
    channel->SetState(Channel::State::Finished);
    MarkVoicesChanged();
    if (channel->Group() != nullptr)
        channel->Group()->RemoveChannel(channel);
    m_Channels.erase(std::remove(m_Channels.begin(), m_Channels.end(), channel), m_Channels.end());
    m_Queued.push_back({channel, CHANNEL_CALLBACKTYPE_END});
}

void System::RetireChannel(Channel* channel)
{
    channel->SetState(Channel::State::Dead);
    Sound* sound = channel->CurrentSound();
    // A newer play may already have taken over the stream, and its voice must stay registered.
    if (sound != nullptr && sound->StreamVoice() == channel)
        sound->SetStreamVoice(nullptr);
    channel->DropSource();
    channel->ForgetSound();
    m_Retired.push_back(channel);
    while (m_Retired.size() > kRetiredHandles)
    {
        delete m_Retired.front();
        m_Retired.pop_front();
    }
}

void System::StopChannel(Channel* channel, bool raiseCallback)
{
    FinishChannel(channel);
    // The voice is retired below, so entries left in the queue would raise its end callback twice
    // and could later point to freed memory.
    m_Queued.erase(std::remove_if(m_Queued.begin(), m_Queued.end(), [channel](const QueuedCallback& queued) { return queued.channel == channel; }), m_Queued.end());
    channel->SetState(Channel::State::Ending);
    if (raiseCallback && channel->Callback() != nullptr)
        channel->Callback()(channel, CHANNEL_CALLBACKTYPE_END, nullptr, nullptr);
    RetireChannel(channel);
}

void System::RaiseQueuedCallbacks()
{
    // Callbacks may stop channels, which edits the queue: take one entry at a time.
    while (!m_Queued.empty())
    {
        QueuedCallback queued = m_Queued.front();
        m_Queued.erase(m_Queued.begin());
        Channel* channel = queued.channel;
        if (queued.type == CHANNEL_CALLBACKTYPE_END)
        {
            // The voice has left m_Channels by now but its handle stays valid during the callback;
            // it is retired only afterwards.
            channel->SetState(Channel::State::Ending);
            if (channel->Callback() != nullptr)
                channel->Callback()(channel, CHANNEL_CALLBACKTYPE_END, nullptr, nullptr);
            RetireChannel(channel);
        }
        else if (channel->GetState() == Channel::State::Playing && channel->Callback() != nullptr)
        {
            channel->Callback()(channel, queued.type, nullptr, nullptr);
        }
    }
}

void System::Update3D()
{
    // Walks a copy, because a rolloff callback may stop channels and so change m_Channels. Stopped
    // voices are skipped by their state.
    for (Channel* channel : KitVector<Channel*>(m_Channels))
        Update3DOf(channel);
}

// Gain falls as minimum distance over scaled distance. With minimum 1 and rolloff scale 1, a
// distance of 4 gives 0.25; a scale of 0.5 turns 4 into 1 + 0.5 * 3 = 2.5 and gives 0.4.
void System::Update3DOf(Channel* channel)
{
    if (!channel->Is3D() || channel->GetState() != Channel::State::Playing)
        return;
    float gain = 1.0f;
    float distance = channel->Distance(m_Listener);
    if (m_RolloffCallback != nullptr)
    {
        gain = m_RolloffCallback(channel, distance);
    }
    else
    {
        float minDistance = 1.0f;
        float maxDistance = 10000.0f;
        channel->get3DMinMaxDistance(&minDistance, &maxDistance);
        float d = std::clamp(distance, minDistance, maxDistance);
        d = minDistance + m_RolloffScale * (d - minDistance);
        // With a minimum of 0 and the listener at the source, d is 0; full gain avoids the
        // division by zero.
        gain = d > 0.0f ? minDistance / d : 1.0f;
    }
    // Tested again, since the rolloff callback may have stopped the voice.
    if (channel->GetState() == Channel::State::Playing)
        channel->Update3D(gain, m_Listener, m_DopplerScale, kSpeedOfSound * m_DistanceFactor);
    // A new distance changes how loud the voice is, so the next block must rank the voices again.
    MarkVoicesChanged();
}

void System::CheckDriverList()
{
    if (m_Output == OUTPUTTYPE_OFFLINE && !m_HasTestDrivers)
        return;
    // Real device lists are read only on every 30th update, about twice a second at 60 updates a
    // second; a test list is compared on each one.
    if (!m_HasTestDrivers && ++m_UpdatesSinceDriverCheck < kDriverCheckInterval)
        return;
    m_UpdatesSinceDriverCheck = 0;
    DriverNameList names = DriverNames();
    if (names == m_KnownDrivers)
        return;
    // Stored before the callback, so an update made from inside it does not report the same change
    // again.
    m_KnownDrivers = names;
    if (m_Callback != nullptr)
        m_Callback(this, SYSTEM_CALLBACKTYPE_DEVICELISTCHANGED, nullptr, nullptr);
}

Result System::update()
{
    // Outside the lock: the hand-over may wait for the stream thread to finish an open.
    if (m_Output == OUTPUTTYPE_OFFLINE && m_Streams != nullptr)
        m_Streams->HandOverOneResult();
    Guard guard(m_Mutex);
    if (!m_Initialized)
        return ERR_UNINITIALIZED;
    CheckDriverList();
    Update3D();
    // Callbacks run on the thread that calls update and under the system's lock, so mixing waits
    // until they return.
    RaiseQueuedCallbacks();
    return OK;
}

void System::ForgetGroup(ChannelGroup* group)
{
    m_Groups.erase(std::remove(m_Groups.begin(), m_Groups.end(), group), m_Groups.end());
}

void System::ForgetDSP(DSP* dsp)
{
    // Only takes the unit off the list and stops its voices; freeing it is the caller's part.
    m_DSPs.erase(std::remove(m_DSPs.begin(), m_DSPs.end(), dsp), m_DSPs.end());
    // A channel that plays the unit stops with it.
    for (Channel* channel : KitVector<Channel*>(m_Channels))
        if (channel->CurrentSound() == nullptr && channel->GetState() == Channel::State::Playing && channel->IsGeneratedBy(dsp))
            StopChannel(channel, true);
}

void System::ForgetReverb(Reverb* reverb)
{
    m_Reverbs.erase(std::remove(m_Reverbs.begin(), m_Reverbs.end(), reverb), m_Reverbs.end());
}

void System::ForgetSound(Sound* sound)
{
    m_Sounds.erase(std::remove(m_Sounds.begin(), m_Sounds.end(), sound), m_Sounds.end());
    // A copy again: StopChannel removes voices from m_Channels, and its callback may stop others.
    for (Channel* channel : KitVector<Channel*>(m_Channels))
    {
        Sound* playing = channel->CurrentSound();
        // Voices of sub-sounds stop too, because a container frees its sub-sounds along with
        // itself.
        if (playing == sound || (playing != nullptr && playing->Parent() == sound))
            StopChannel(channel, true);
    }
    // Ended voices still waiting for their callback must not reach the freed sound.
    for (QueuedCallback& queued : m_Queued)
    {
        Sound* playing = queued.channel->CurrentSound();
        if (playing == sound || (playing != nullptr && playing->Parent() == sound))
        {
            queued.channel->DropSource();
            queued.channel->ForgetSound();
        }
    }
}

void System::TearDown()
{
    // Output and pending opens end before close() takes the lock: the mixing thread may be waiting
    // for it, and a non-blocking callback may call into the system.
    if (m_OutputDevice != nullptr)
        m_OutputDevice->Stop();
    m_OutputDevice.reset();
    if (m_Streams != nullptr)
        m_Streams->WaitForJobs();
    Guard guard(m_Mutex);
    // Voices are retired directly, so closing raises no end callbacks.
    for (Channel* channel : m_Channels)
        RetireChannel(channel);
    // A voice can have several queued entries, or be in m_Channels as well. The Dead check keeps
    // it from being retired, and later deleted, twice.
    for (const QueuedCallback& queued : m_Queued)
        if (queued.channel->GetState() != Channel::State::Dead)
            RetireChannel(queued.channel);
    m_Channels.clear();
    m_Queued.clear();
    for (Channel* channel : m_Retired)
        delete channel;
    m_Retired.clear();
    for (Sound* sound : m_Sounds)
        sound->Destroy();
    m_Sounds.clear();
    m_Streams.reset();
    // The caller's units stay alive, so they are unhooked before the groups and built-in units
    // they may be connected to are deleted.
    for (DSP* dsp : m_DSPs)
        dsp->DisconnectEverything();
    for (ChannelGroup* group : m_Groups)
        delete group;
    m_Groups.clear();
    delete m_MasterGroup;
    delete m_OutputUnit;
    delete m_ReverbUnit;
    // Cleared so that another TearDown, from the destructor for instance, deletes nothing.
    m_MasterGroup = nullptr;
    m_OutputUnit = nullptr;
    m_ReverbUnit = nullptr;
    for (Reverb* reverb : m_Reverbs)
        delete reverb;
    m_Reverbs.clear();
    m_Initialized = false;
}

Result System::close()
{
    // Settings and created units survive, so init may be called again afterwards.
    TearDown();
    return OK;
}

Result System::release()
{
    TearDown();
    // Deleted after TearDown, when no voice, group or output can use them any more.
    for (DSP* dsp : m_DSPs)
        delete dsp;
    m_DSPs.clear();
    delete this;
    return OK;
}

Result System::setUserData(void* userData)
{
    m_UserData = userData;
    return OK;
}

Result System::getUserData(void** userData)
{
    if (userData == nullptr)
        return ERR_INVALID_PARAM;
    *userData = m_UserData;
    return OK;
}
}
