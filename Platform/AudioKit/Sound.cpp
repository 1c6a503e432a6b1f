/*
 * Opens a sound from memory, a file or callbacks, and supplies its frames for playing. Open
 * chooses the byte source, OpenFromSource splits banks from single sounds, and TakeDecoder keeps
 * the decoder as a stream or decodes it whole. The storage settled on the way decides what
 * MakeFrameSource later returns. A bank's sub-sounds pass through the same steps and belong to
 * their parent. Lengths and loop points are held in frames, with an exclusive loop end, and are
 * converted only at the public calls.
 */
#include "Platform/AudioKit/Sound.h"

#include <algorithm>
#include <cstring>

#include "Platform/AudioKit/Channel.h"
#include "Platform/AudioKit/SampleBank.h"
#include "Platform/AudioKit/StreamThread.h"
#include "Platform/AudioKit/System.h"

namespace AudioKit
{
namespace
{
// Sounds decoded whole are read in chunks of this many frames.
constexpr uint32_t kWholeDecodeChunk = 16384;

bool IsStreamMode(Mode mode)
{
    return (mode & MODE_CREATESTREAM) != 0;
}

// Live, a stream is decoded ahead and starves when late. Offline, it is decoded ahead as well but
// mixed exactly, save a user stream: its callbacks read what the game does frame by frame (queued
// samples, a script's state), so they run in the mix, where every run reads them at the same point.
StreamDecoding StreamDecodingOf(const System& system, Mode mode)
{
    if (!system.IsOffline())
        return StreamDecoding::Ahead;
    return (mode & MODE_OPENUSER) != 0 ? StreamDecoding::Inline : StreamDecoding::AheadHeld;
}

// The raw flag wins over any suggested type. Without info the type is unknown, which makes
// OpenFromSource look for a bank signature.
SoundType RequestedType(Mode mode, const CreateSoundExInfo* info)
{
    if ((mode & MODE_OPENRAW) != 0)
        return SOUND_TYPE_RAW;
    return info != nullptr ? info->suggestedSoundType : SOUND_TYPE_UNKNOWN;
}
}

Sound::Sound(System* system, Mode mode) : m_System(system), m_Mode(mode), m_DecodeAheadFrames(system->StreamDecodeAhead()) {}

Sound::~Sound()
{
    // Deleted directly, because release refuses a sound that has a parent.
    for (Sound* sub : m_SubSounds)
        delete sub;
    if (m_StreamSource != nullptr)
    {
        // The stream thread must let go of the source before it is deleted below.
        if (m_System->Streams() != nullptr)
            m_System->Streams()->RemoveSource(m_StreamSource);
        delete m_StreamSource;
    }
}

void Sound::SetOpenResult(Result result)
{
    // The release order pairs with acquire loads such as the one in release(): a thread that reads
    // the ready state this way also sees the fields written while opening.
    m_OpenState.store(result == OK ? OPENSTATE_READY : OPENSTATE_ERROR, std::memory_order_release);
}

// Returns the outcome without setting the open state; SetOpenResult publishes that separately,
// once the fields are complete.
Result Sound::Open(const char* nameOrData, const CreateSoundExInfo* info)
{
    // The caller's user data is the sound's before any read: a user sound made whole is read
    // here, and its read callback finds its owner through it.
    if (info != nullptr)
        m_UserData.store(info->userData);
    if ((m_Mode & MODE_OPENUSER) != 0)
    {
        if (info == nullptr)
            return ERR_INVALID_PARAM;
        m_Name = "user";
        DecoderPtr decoder;
        Result result = OpenUserDecoder(this, *info, decoder);
        return result == OK ? TakeDecoder(std::move(decoder)) : result;
    }
    ByteSourcePtr source(new ByteSource());
    Result result;
    if ((m_Mode & MODE_OPENMEMORY) != 0)
    {
        // Bytes in memory carry no end of their own, so a length is required.
        if (info == nullptr || info->length == 0)
            return ERR_INVALID_PARAM;
        result = source->OpenMemory(nameOrData, info->length);
        m_Name = "memory";
    }
    else
    {
        if (nameOrData == nullptr)
            return ERR_INVALID_PARAM;
        // The sound's own callbacks come first, then an empty set if it asks to ignore the
        // system's file functions, and otherwise the system's.
        FileCallbacks callbacks = m_System->Files();
        if (info != nullptr && info->userOpen != nullptr)
            callbacks = {info->userOpen, info->userClose, info->userRead, info->userSeek};
        else if (info != nullptr && info->ignoreSetFileSystem != 0)
            callbacks = {};
        uint64_t offset = info != nullptr ? info->fileOffset : 0;
        uint64_t length = info != nullptr ? info->length : 0;
        result = source->OpenFile(nameOrData, callbacks, offset, length);
        // A name that is really a caller's object (downloads) is not text to keep.
        m_Name = info != nullptr && info->userOpen != nullptr ? "stream" : nameOrData;
    }
    if (result != OK)
        return result;
    return OpenFromSource(std::move(source), info);
}

// Shared by Open and OpenBankEntry. Takes over the source, which must stand at its first byte.
Result Sound::OpenFromSource(ByteSourcePtr source, const CreateSoundExInfo* info)
{
    SoundType requested = RequestedType(m_Mode, info);
    if (requested == SOUND_TYPE_SAMPLEBANK || requested == SOUND_TYPE_UNKNOWN)
    {
        unsigned char head[4] = {};
        uint64_t got = 0;
        // Looks at the signature and rewinds, so that the decoder or the bank reader starts at the
        // first byte. A source shorter than four bytes gives a small got and is no bank. Any other
        // explicitly requested type skips this look.
        source->Read(head, sizeof(head), &got);
        source->Seek(0);
        if (IsSampleBank(head, static_cast<size_t>(got)))
        {
            // Banks hold sounds, not banks: an entry that is a bank again (the same bank, in a
            // damaged or hostile file) would open without end.
            if (m_Parent != nullptr)
                return ERR_FILE_BAD;
            return OpenBank(*source);
        }
        if (requested == SOUND_TYPE_SAMPLEBANK)
            return ERR_FORMAT;
    }
    // A caller can lengthen the read-ahead but not take it below the system's value.
    if (info != nullptr && info->decodeBufferSize > 0)
        m_DecodeAheadFrames = std::max(m_DecodeAheadFrames, info->decodeBufferSize);
    // If both flags are set, streaming wins and the bytes are not kept.
    if ((m_Mode & MODE_CREATECOMPRESSEDSAMPLE) != 0 && !IsStreamMode(m_Mode))
    {
        // Kept as bytes; each voice opens its own decoder on them.
        Result read = source->ReadAll(m_Compressed);
        if (read != OK)
            return read;
        if (info != nullptr)
            m_RawInfo = *info;
        // Opened once here so that undecodable data fails now rather than when a voice starts, and
        // to learn the format. This decoder is dropped on return.
        ByteSourcePtr probe(new ByteSource());
        // Borrowed, as in MakeFrameSource: m_Compressed must not be changed or resized while a
        // decoder reads from it.
        probe->OpenBorrowed(m_Compressed.data(), m_Compressed.size());
        DecoderPtr decoder;
        Result opened = OpenDecoder(std::move(probe), requested, info, decoder);
        if (opened != OK)
            return opened;
        // Remembers the type the decoder found, so each voice opens with it rather than with the
        // type first requested.
        m_CompressedType = decoder->Format().type;
        m_Format = decoder->Format();
        m_DefaultFrequency = static_cast<float>(m_Format.frequency);
        m_LoopEnd = m_Format.lengthFrames;
        m_Storage = Storage::Compressed;
        return OK;
    }
    DecoderPtr decoder;
    Result opened = OpenDecoder(std::move(source), requested, info, decoder);
    if (opened != OK)
        return opened;
    return TakeDecoder(std::move(decoder));
}

// Takes ownership of the decoder: a stream passes it on to its frame source, while a sample is
// done with it on return.
Result Sound::TakeDecoder(DecoderPtr decoder)
{
    // Copied first, because the decoder is moved away below and DecodeWhole reads m_Format.
    m_Format = decoder->Format();
    m_DefaultFrequency = static_cast<float>(m_Format.frequency);
    m_LoopEnd = m_Format.lengthFrames;
    if (IsStreamMode(m_Mode))
    {
        StreamDecoding decoding = StreamDecodingOf(*m_System, m_Mode);
        m_StreamSource = new DecoderFrameSource(std::move(decoder), decoding, m_DecodeAheadFrames);
        m_Storage = Storage::Stream;
        // An inline stream is decoded in the mix, so the stream thread never gets to know it.
        if (decoding != StreamDecoding::Inline)
            m_System->Streams()->AddSource(m_StreamSource);
        return OK;
    }
    Result result = DecodeWhole(*decoder);
    if (result == OK)
        m_Storage = Storage::Sample;
    return result;
}

// Reads until the decoder ends and trusts the frames counted rather than the announced length.
Result Sound::DecodeWhole(Decoder& decoder)
{
    size_t channels = static_cast<size_t>(m_Format.channels);
    uint64_t expected = m_Format.lengthFrames;
    if (expected == kUnknownLength)
        return ERR_FORMAT; // a sample needs an end
    m_Samples.clear();
    // The reservation is capped at 67108864 frames, so an exaggerated length cannot claim memory
    // up front. Longer sounds still fit, as the insertions below grow the vector.
    m_Samples.reserve(static_cast<size_t>(std::min<uint64_t>(expected, 1u << 26)) * channels);
    KitVector<float, MEMORY_STREAM_DECODE> chunk(kWholeDecodeChunk * channels);
    uint64_t frames = 0;
    while (true)
    {
        uint32_t got = 0;
        Result result = decoder.Read(chunk.data(), kWholeDecodeChunk, &got);
        // Appended before the result is examined, since the last read can bring frames together
        // with the end. A sound of 20000 frames arrives as 16384 with OK and then 3616 with
        // ERR_FILE_EOF.
        m_Samples.insert(m_Samples.end(), chunk.begin(), chunk.begin() + static_cast<ptrdiff_t>(got * channels));
        frames += got;
        // An OK read without frames also counts as the end; otherwise the loop could run forever.
        if (result == ERR_FILE_EOF || (result == OK && got == 0))
            break;
        if (result != OK)
            return result == ERR_NOT_READY ? ERR_NOT_READY : ERR_FILE_BAD;
    }
    // The counted length replaces the announced one, so the loop range and the frame source stay
    // within m_Samples.
    m_Format.lengthFrames = frames;
    m_LoopEnd = frames;
    return OK;
}

// Opens every entry at once. The first entry that fails makes the whole bank fail, and the
// sub-sounds made so far are freed with this sound.
Result Sound::OpenBank(ByteSource& source)
{
    ByteBuffer bytes;
    Result read = source.ReadAll(bytes);
    if (read != OK)
        return read;
    std::vector<SampleBankEntry> entries;
    Result table = ReadSampleBankTable(bytes.data(), bytes.size(), bytes.size(), entries);
    if (table != OK)
        return table;
    m_Storage = Storage::Container;
    m_Format.type = SOUND_TYPE_SAMPLEBANK;
    for (const SampleBankEntry& entry : entries)
    {
        Result result = OpenBankEntry(entry, bytes.data() + entry.offset);
        if (result != OK)
            return result;
    }
    return OK;
}

Result Sound::OpenBankEntry(const SampleBankEntry& entry, const unsigned char* data)
{
    // Sub-sounds inherit the bank's mode except for non-blocking, because they are opened right
    // here, within the parent's own opening.
    Sound* sub = new Sound(m_System, m_Mode & ~MODE_NONBLOCKING);
    // Stored before it is opened, so the parent owns it even if a later step fails.
    m_SubSounds.push_back(sub);
    // Must be set before OpenFromSource, which recognizes a nested bank by it.
    sub->m_Parent = this;
    sub->m_Name = m_Name;
    CreateSoundExInfo info = {};
    info.cbSize = sizeof(info);
    uint64_t size = entry.size;
    if (entry.codec != BANK_CODEC_FILE)
    {
        info.format = entry.codec == BANK_CODEC_PCM16 ? SOUND_FORMAT_PCM16 : SOUND_FORMAT_PCMFLOAT;
        info.numChannels = static_cast<int>(entry.channels);
        info.defaultFrequency = static_cast<int>(entry.rate);
        // The table accepts data larger than the frames need, and raw data has no frame count of
        // its own. Cutting the size here keeps the surplus from being played: 64 mono 16-bit
        // frames give 128 bytes even if the entry holds 130.
        size = static_cast<uint64_t>(entry.frames) * entry.channels * BytesPerSample(info.format);
        sub->m_Mode |= MODE_OPENRAW;
    }
    ByteSourcePtr source(new ByteSource());
    source->OpenMemory(data, size);
    Result result = sub->OpenFromSource(std::move(source), &info);
    if (result != OK)
        return result;
    // Applied after opening, which sets the loop end to the full length. An entry with 0 and 0
    // keeps that full range.
    if (entry.loopEnd > entry.loopStart)
    {
        sub->m_LoopStart = entry.loopStart;
        sub->m_LoopEnd = entry.loopEnd;
    }
    sub->SetOpenResult(OK);
    return OK;
}

// Samples and compressed sounds yield a new object on each call, so several voices can play at
// once. A stream yields its single source, which the destructor deletes, so the caller must not.
// On failure the return is null and result says why.
FrameSource* Sound::MakeFrameSource(Result* result)
{
    *result = OK;
    switch (m_Storage)
    {
        case Storage::Sample:
            return new PCMFrameSource(m_Samples.data(), m_Format.lengthFrames, m_Format.channels);
        case Storage::Stream:
            return m_StreamSource;
        case Storage::Compressed:
        {
            ByteSourcePtr source(new ByteSource());
            source->OpenBorrowed(m_Compressed.data(), m_Compressed.size());
            DecoderPtr decoder;
            *result = OpenDecoder(std::move(source), m_CompressedType, &m_RawInfo, decoder);
            if (*result != OK)
                return nullptr;
            // Decoded in the mix with no read-ahead, and so not registered with the stream thread.
            return new DecoderFrameSource(std::move(decoder), StreamDecoding::Inline, 0);
        }
        // Containers end up here: they hold sub-sounds but no frames of their own.
        default:
            *result = ERR_FORMAT;
            return nullptr;
    }
}

LoopRange Sound::Loop(bool loop) const
{
    LoopRange range;
    range.loop = loop;
    range.length = m_Format.lengthFrames;
    range.start = m_LoopStart;
    // An end of zero or beyond the sound means the full length: with 1000 frames, a stored end of
    // 1200 becomes 1000.
    range.end = m_LoopEnd == 0 || m_LoopEnd > m_Format.lengthFrames ? m_Format.lengthFrames : m_LoopEnd;
    return range;
}

// Rounds down to whole frames. At 44100 Hz, 1500 ms becomes 66150 frames; in 16-bit stereo, 1002
// bytes become 250. The widening cast keeps the millisecond product from overflowing 32 bits.
uint64_t Sound::ToFrames(unsigned int value, TimeUnit unit) const
{
    switch (unit)
    {
        case TIMEUNIT_MS: return static_cast<uint64_t>(value) * m_Format.frequency / 1000;
        // At least 1, so a format without channels or sample size cannot cause a division by zero.
        case TIMEUNIT_PCMBYTES: return value / std::max(1, m_Format.channels * BytesPerSample(m_Format.format));
        default: return value;
    }
}

// The reverse of ToFrames, also rounding down: 100 frames at 48000 Hz are 2 ms. An unknown length
// gives 0xffffffff, and so does any value too large for the return type.
unsigned int Sound::FromFrames(uint64_t frames, TimeUnit unit) const
{
    if (frames == kUnknownLength)
        return 0xffffffffu;
    uint64_t value = frames;
    switch (unit)
    {
        case TIMEUNIT_MS: value = m_Format.frequency > 0 ? frames * 1000 / m_Format.frequency : 0; break;
        case TIMEUNIT_PCMBYTES: value = frames * m_Format.channels * BytesPerSample(m_Format.format); break;
        default: break;
    }
    return static_cast<unsigned int>(std::min<uint64_t>(value, 0xffffffffu));
}

Result Sound::setUserData(void* userData)
{
    m_UserData.store(userData);
    return OK;
}

Result Sound::getUserData(void** userData)
{
    if (userData == nullptr)
        return ERR_INVALID_PARAM;
    *userData = m_UserData.load();
    return OK;
}

// Answers in every state, so it can be polled while the sound is still loading. Each output is
// optional.
Result Sound::getOpenState(OpenState* state, unsigned int* percentBuffered, bool* starving, bool* diskBusy)
{
    OpenState now = OpenResultState();
    // A stream whose data could not be decoded ended there: its sound is in error from then on.
    if (now == OPENSTATE_READY && m_StreamSource != nullptr && m_StreamSource->DecodeFailed())
        now = OPENSTATE_ERROR;
    if (state != nullptr)
        *state = now;
    if (percentBuffered != nullptr)
        *percentBuffered = now == OPENSTATE_READY ? 100 : 0;
    if (starving != nullptr)
        *starving = false;
    if (diskBusy != nullptr)
        *diskBusy = now == OPENSTATE_LOADING;
    return OK;
}

Result Sound::getNumSubSounds(int* count)
{
    if (count == nullptr)
        return ERR_INVALID_PARAM;
    // The list is still being filled while the sound opens, so its size means nothing before then.
    // A ready sound that is no bank reports 0.
    if (!IsReady())
        return ERR_NOT_READY;
    *count = static_cast<int>(m_SubSounds.size());
    return OK;
}

Result Sound::getSubSound(int index, Sound** subSound)
{
    if (subSound == nullptr)
        return ERR_INVALID_PARAM;
    *subSound = nullptr;
    // Tested after the output is cleared, so a caller that ignores the error finds null and not an
    // old pointer.
    if (!IsReady())
        return ERR_NOT_READY;
    if (index < 0 || index >= static_cast<int>(m_SubSounds.size()))
        return ERR_INVALID_PARAM;
    *subSound = m_SubSounds[index];
    return OK;
}

Result Sound::getLength(unsigned int* length, TimeUnit unit)
{
    if (length == nullptr)
        return ERR_INVALID_PARAM;
    // The length is known only after opening. A container then reports 0, as its sub-sounds each
    // have their own.
    if (!IsReady())
        return ERR_NOT_READY;
    *length = m_Storage == Storage::Container ? 0 : FromFrames(m_Format.lengthFrames, unit);
    return OK;
}

Result Sound::getDefaults(float* frequency, float* volume, float* pan, int* priority)
{
    if (frequency != nullptr)
        *frequency = m_DefaultFrequency;
    if (volume != nullptr)
        *volume = m_DefaultVolume;
    if (pan != nullptr)
        *pan = m_DefaultPan;
    if (priority != nullptr)
        *priority = m_DefaultPriority;
    return OK;
}

Result Sound::setDefaults(float frequency, float volume, float pan, int priority)
{
    // A bad frequency or priority is rejected before anything is stored, while volume and pan are
    // pulled into range: a volume of 1.5 becomes 1.
    if (frequency <= 0.0f || priority < 0 || priority > 256)
        return ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> guard(m_System->Lock());
    m_DefaultFrequency = frequency;
    m_DefaultVolume = std::clamp(volume, 0.0f, 1.0f);
    m_DefaultPan = std::clamp(pan, -1.0f, 1.0f);
    m_DefaultPriority = priority;
    return OK;
}

// The end given here is the last frame played, while m_LoopEnd is one past it. In a sound of 1000
// frames, 0 to 999 stores 0 and 1000, and an end of 1000 is refused. Equal points loop a single
// frame.
Result Sound::setLoopPoints(unsigned int start, TimeUnit startUnit, unsigned int end, TimeUnit endUnit)
{
    if (!IsReady())
        return ERR_NOT_READY;
    uint64_t first = ToFrames(start, startUnit);
    uint64_t last = ToFrames(end, endUnit);
    // With an unknown length there is nothing to compare the end against, so only the order of the
    // points is checked.
    if (first > last || (m_Format.lengthFrames != kUnknownLength && last >= m_Format.lengthFrames))
        return ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> guard(m_System->Lock());
    m_LoopStart = first;
    m_LoopEnd = last + 1;
    return OK;
}

Result Sound::getLoopPoints(unsigned int* start, TimeUnit startUnit, unsigned int* end, TimeUnit endUnit)
{
    if (start != nullptr)
        *start = FromFrames(m_LoopStart, startUnit);
    // Turns the exclusive end back into the last frame; a stored 0 stays 0 instead of wrapping
    // around.
    if (end != nullptr)
        *end = FromFrames(m_LoopEnd > 0 ? m_LoopEnd - 1 : 0, endUnit);
    return OK;
}

Result Sound::getFormat(SoundType* type, SoundFormat* format, int* channels, int* bits)
{
    if (type != nullptr)
        *type = m_Format.type;
    if (format != nullptr)
        *format = m_Format.format;
    if (channels != nullptr)
        *channels = m_Format.channels;
    if (bits != nullptr)
        *bits = m_Format.bits;
    return OK;
}

Result Sound::setMode(Mode mode)
{
    std::lock_guard<std::recursive_mutex> guard(m_System->Lock());
    // The remaining bits, such as stream or compressed sample, decided how the data was stored at
    // opening, so changing them later would contradict m_Storage.
    Mode changeable = kLoopModeMask | MODE_2D | MODE_3D;
    m_Mode = (m_Mode & ~changeable) | (mode & changeable);
    return OK;
}

Result Sound::getMode(Mode* mode)
{
    if (mode == nullptr)
        return ERR_INVALID_PARAM;
    *mode = m_Mode;
    return OK;
}

Result Sound::getName(char* name, int length)
{
    if (name == nullptr || length <= 0)
        return ERR_INVALID_PARAM;
    std::strncpy(name, m_Name.c_str(), static_cast<size_t>(length) - 1);
    // strncpy writes no terminator when the name fills the space. With a length of 5, "memory"
    // comes out as "memo".
    name[length - 1] = '\0';
    return OK;
}

Result Sound::getSystemObject(System** system)
{
    if (system == nullptr)
        return ERR_INVALID_PARAM;
    *system = m_System;
    return OK;
}

Result Sound::release()
{
    if (m_Parent != nullptr)
        return ERR_SUBSOUNDS; // a sub-sound goes with its container
    // An open still pending must be withdrawn first, or it would go on to work on a deleted sound.
    if (m_OpenState.load(std::memory_order_acquire) == OPENSTATE_LOADING)
        m_System->Streams()->ForgetOpen(this);
    // The mutex belongs to the system, not to this object, so the guard can still unlock it after
    // the delete.
    std::lock_guard<std::recursive_mutex> guard(m_System->Lock());
    m_System->ForgetSound(this);
    delete this;
    return OK;
}

// Skips what release does first: the parent check, withdrawing a pending open and ForgetSound. The
// caller has to have dealt with those.
void Sound::Destroy()
{
    delete this;
}
}
