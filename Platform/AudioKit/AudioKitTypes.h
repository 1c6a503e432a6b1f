/*
 * Gives the kit and its callers a shared vocabulary of constants, plain records and callback
 * signatures, with almost no code. Callers pass the numbers literally and fill the records
 * themselves, so changing a value, a member's order or a size breaks them without a compile error
 * on their side. Size checks guard several of the records; those with pointers assume pointers of
 * 8 bytes. Clock values cross the interface as two 32-bit words and are joined at the end of the
 * file.
 */
#pragma once
// Values and records of the audio kit's interface. Numbers that callers use literally (mode bits,
// time units, delay kinds, sound types, callback kinds) are fixed; the record layouts are too,
// since callers build them by size.
#include <cstddef>
#include <cstdint>

#include "Platform/AudioKit/AudioKitResult.h"

namespace AudioKit
{
// Declared only, since the records and callbacks here just need pointers to them; their own
// headers can then include this one.
class System;
class Sound;
class Channel;
class ChannelGroup;
class DSP;
class DSPConnection;
class Reverb;

// An integer type, so flags joined with | are still a Mode: MODE_LOOP_NORMAL, MODE_3D and
// MODE_CREATESTREAM give 0x2 + 0x10 + 0x80 = 0x92.
typedef uint32_t Mode;
enum : Mode
{
    // Has no bits, so it cannot be tested with &; compare for equality instead.
    MODE_DEFAULT = 0x0,
    MODE_LOOP_OFF = 0x1,
    MODE_LOOP_NORMAL = 0x2,
    MODE_LOOP_BIDI = 0x4,
    MODE_2D = 0x8,
    MODE_3D = 0x10,
    MODE_HARDWARE = 0x20,
    MODE_SOFTWARE = 0x40,
    MODE_CREATESTREAM = 0x80,
    MODE_CREATESAMPLE = 0x100,
    MODE_CREATECOMPRESSEDSAMPLE = 0x200,
    MODE_OPENUSER = 0x400,
    MODE_OPENMEMORY = 0x800,
    MODE_OPENRAW = 0x1000,
    MODE_OPENONLY = 0x2000,
    MODE_ACCURATETIME = 0x4000,
    MODE_MPEGSEARCH = 0x8000,
    MODE_NONBLOCKING = 0x10000,
    MODE_UNIQUE = 0x20000,
    MODE_3D_HEADRELATIVE = 0x40000,
    MODE_3D_WORLDRELATIVE = 0x80000,
    MODE_IGNORETAGS = 0x2000000,
};
// Separates the loop choice from the other flags: 0x92 & 0x7 leaves 0x2, MODE_LOOP_NORMAL. Clear
// these bits before setting another loop mode, or two would be set at once.
constexpr Mode kLoopModeMask = MODE_LOOP_OFF | MODE_LOOP_NORMAL | MODE_LOOP_BIDI;

// Separate bits, so several units fit in one mask; joining two gives an integer that needs a cast
// back to TimeUnit.
enum TimeUnit : uint32_t
{
    TIMEUNIT_MS = 1,
    TIMEUNIT_PCM = 2,
    TIMEUNIT_PCMBYTES = 4,
    TIMEUNIT_RAWBYTES = 8,
};

// Delays of a channel. The three DSP-clock kinds count output frames since init.
enum DelayType : int
{
    DELAYTYPE_END_MS = 0,
    DELAYTYPE_DSPCLOCK_START = 1,
    DELAYTYPE_DSPCLOCK_END = 2,
    DELAYTYPE_DSPCLOCK_PAUSE = 3,
    // One past the last kind, so it serves as an array size or an upper bound.
    DELAYTYPE_MAX = 4,
};

// The values have gaps, so they do not suit a dense table, and a new type must not renumber the
// others.
enum SoundType : int
{
    SOUND_TYPE_UNKNOWN = 0,
    SOUND_TYPE_AIFF = 2,
    SOUND_TYPE_SAMPLEBANK = 8,
    SOUND_TYPE_IT = 10,
    SOUND_TYPE_MOD = 12,
    SOUND_TYPE_MPEG = 13,
    SOUND_TYPE_OGGVORBIS = 14,
    SOUND_TYPE_RAW = 16,
    SOUND_TYPE_S3M = 17,
    SOUND_TYPE_USER = 19,
    SOUND_TYPE_WAV = 20,
    SOUND_TYPE_XM = 21,
};

// The integer formats happen to equal their bytes per sample, 1 to 4, but PCMFLOAT is 5 and a
// float takes 4 bytes, so the value must not be used as a size.
enum SoundFormat : int
{
    SOUND_FORMAT_NONE = 0,
    SOUND_FORMAT_PCM8 = 1,
    SOUND_FORMAT_PCM16 = 2,
    SOUND_FORMAT_PCM24 = 3,
    SOUND_FORMAT_PCM32 = 4,
    SOUND_FORMAT_PCMFLOAT = 5,
};

enum OpenState : int
{
    OPENSTATE_READY = 0,
    OPENSTATE_LOADING = 1,
    OPENSTATE_ERROR = 2,
    // Not next to the other states, so compare by name and not by range.
    OPENSTATE_STREAMING = 6,
};

enum ChannelCallbackType : int
{
    CHANNEL_CALLBACKTYPE_END = 0,
    CHANNEL_CALLBACKTYPE_VIRTUALVOICE = 1,
};

enum SystemCallbackType : int
{
    SYSTEM_CALLBACKTYPE_DEVICELISTCHANGED = 0,
};

enum OutputType : int
{
    OUTPUTTYPE_AUTODETECT = 0,
    OUTPUTTYPE_NOSOUND = 2,
    // No thread: the mix advances only when the caller renders frames (tests).
    OUTPUTTYPE_OFFLINE = 4,
    OUTPUTTYPE_SDL = 20,
};

// The value is not a channel count: mono and stereo match theirs, but QUAD is 3 for four channels,
// 5POINT1 is 5 for six and 7POINT1 is 6 for eight.
enum SpeakerMode : int
{
    SPEAKERMODE_RAW = 0,
    SPEAKERMODE_MONO = 1,
    SPEAKERMODE_STEREO = 2,
    SPEAKERMODE_QUAD = 3,
    SPEAKERMODE_SURROUND = 4,
    SPEAKERMODE_5POINT1 = 5,
    SPEAKERMODE_7POINT1 = 6,
    SPEAKERMODE_PROLOGIC = 7,
    SPEAKERMODE_MAX = 8,
};

enum Capabilities : uint32_t
{
    CAPS_NONE = 0,
    CAPS_OUTPUT_MULTICHANNEL = 0x1,
    CAPS_OUTPUT_FORMAT_PCMFLOAT = 0x20,
};

enum DSPType : int
{
    DSP_TYPE_UNKNOWN = 0,
    DSP_TYPE_MIXER = 1,
    DSP_TYPE_OSCILLATOR = 2,
    DSP_TYPE_LOWPASS = 3,
    DSP_TYPE_ITLOWPASS = 4,
    DSP_TYPE_HIGHPASS = 5,
    DSP_TYPE_ECHO = 6,
    DSP_TYPE_FLANGE = 7,
    DSP_TYPE_DISTORTION = 8,
    DSP_TYPE_NORMALIZE = 9,
    DSP_TYPE_PARAMEQ = 10,
    DSP_TYPE_PITCHSHIFT = 11,
    DSP_TYPE_CHORUS = 12,
    DSP_TYPE_ITECHO = 15,
    DSP_TYPE_COMPRESSOR = 16,
    DSP_TYPE_SFXREVERB = 17,
    DSP_TYPE_LOWPASS_SIMPLE = 18,
    DSP_TYPE_DELAY = 19,
    DSP_TYPE_TREMOLO = 20,
    DSP_TYPE_HIGHPASS_SIMPLE = 23,
    // One past the highest value, not the number of types: 13, 14, 21 and 22 are unused.
    DSP_TYPE_MAX = 24,
};

// Memory kinds handed to the memory callbacks (low 16 bits of their type argument).
enum MemoryType : uint32_t
{
    // Plain numbers and not flags: joining STREAM_FILE and SAMPLEDATA would give 5, which is
    // NORMAL.
    MEMORY_STREAM_FILE = 1,
    MEMORY_STREAM_DECODE = 2,
    MEMORY_PERSISTENT = 3,
    MEMORY_SAMPLEDATA = 4,
    MEMORY_NORMAL = 5,
    MEMORY_SECONDARY = 6,
    MEMORY_INTERNAL = 7,
    MEMORY_DSP_BUFFER = 8,
};

struct Vector
{
    float x, y, z;
};

// The members add up to 4 + 2 + 2 + 8 = 16 bytes without padding, so two can be compared byte by
// byte.
struct Guid
{
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    uint8_t data4[8];
};
static_assert(sizeof(Guid) == 16, "driver identifiers are 16 bytes");

// The per-channel reverb send; room is the send level in millibels.
struct ReverbChannelProperties
{
    int direct;
    // A hundred millibels make a decibel: 0 leaves the level as it is, and -10000 is -100 dB, an
    // amplitude factor of 0.00001.
    int room;
    uint32_t flags;
    DSP* connectionPoint;
};

// Twenty members of 4 bytes each make the 80. The preset below fills them by position, so swapping
// two members would silently swap their values.
struct ReverbProperties
{
    int instance;
    int environment;
    float environmentDiffusion;
    int room;
    int roomHF;
    int roomLF;
    float decayTime;
    float decayHFRatio;
    float decayLFRatio;
    int reflections;
    float reflectionsDelay;
    int reverb;
    float reverbDelay;
    float modulationTime;
    float modulationDepth;
    float hfReference;
    float lfReference;
    float diffusion;
    float density;
    uint32_t flags;
};
static_assert(sizeof(ReverbProperties) == 80, "reverb records are 80 bytes");

// Reverb switched off: no room, no reverb.
constexpr ReverbProperties kReverbPresetOff = {0, -1, 1.0f, -10000, -10000, 0, 1.0f, 1.0f, 1.0f, -2602, 0.007f, 200, 0.011f, 0.25f, 0.0f, 5000.0f, 250.0f, 0.0f, 0.0f, 0x33f};

// What init's extra driver data points at: stored, the phone's audio session has no Linux meaning.
struct IOSOutputData
{
    uint32_t sessionCategory;
    bool forceSpeakerOutput;
    bool mixWithOthers;
};

// Reports failure in its Result and hands the block back through the last argument, whereas the
// function types below return the block itself, with null for failure.
typedef Result (*MemoryAllocCallback)(uint32_t size, uint32_t type, void** result);
// The size is 32 bits wide, so one request stays under 4 GiB.
typedef void* (*MemoryAllocFunction)(unsigned int size, uint32_t type, const char* source);
typedef void* (*MemoryReallocFunction)(void* pointer, unsigned int size, uint32_t type, const char* source);
typedef void (*MemoryFreeFunction)(void* pointer, uint32_t type, const char* source);

// Open gives out a handle and user data, which the other three callbacks take back. The size is 32
// bits wide, so a file of 4 GiB or more cannot be described.
typedef Result (*FileOpenCallback)(const char* name, int unicode, unsigned int* fileSize, void** handle, void** userData);
typedef Result (*FileCloseCallback)(void* handle, void* userData);
typedef Result (*FileReadCallback)(void* handle, void* buffer, unsigned int sizeBytes, unsigned int* bytesRead, void* userData);
typedef Result (*FileSeekCallback)(void* handle, unsigned int position, void* userData);

typedef Result (*SoundPCMReadCallback)(Sound* sound, void* data, unsigned int dataLength);
typedef Result (*SoundPCMSetPositionCallback)(Sound* sound, int subSound, unsigned int position, TimeUnit unit);
typedef Result (*SoundNonBlockCallback)(Sound* sound, Result result);

typedef Result (*SystemCallback)(System* system, SystemCallbackType type, void* commandData1, void* commandData2);
typedef Result (*ChannelCallback)(Channel* channel, ChannelCallbackType type, void* commandData1, void* commandData2);
typedef float (*RolloffCallback)(Channel* channel, float distance);

// Creation info for sounds. Callers zero it and set cbSize to its size (216).
struct CreateSoundExInfo
{
    // First in the record, so it can be read before the rest of the layout is relied on. Zeroing
    // matters because a stray value in a callback member would look like a callback.
    int cbSize;
    unsigned int length;
    unsigned int fileOffset;
    int numChannels;
    int defaultFrequency;
    SoundFormat format;
    unsigned int decodeBufferSize;
    int initialSubSound;
    int numSubSounds;
    // A bare pointer without an end mark; its length is inclusionListCount.
    int* inclusionList;
    int inclusionListCount;
    SoundPCMReadCallback pcmReadCallback;
    SoundPCMSetPositionCallback pcmSetPositionCallback;
    SoundNonBlockCallback nonBlockCallback;
    const char* dlsName;
    const char* encryptionKey;
    int maxPolyphony;
    void* userData;
    SoundType suggestedSoundType;
    FileOpenCallback userOpen;
    FileCloseCallback userClose;
    FileReadCallback userRead;
    FileSeekCallback userSeek;
    int speakerMap;
    void* initialSoundGroup;
    unsigned int initialSeekPosition;
    TimeUnit initialSeekPositionUnit;
    int ignoreSetFileSystem;
    int reserved0;
    unsigned int audioQueuePolicy;
    unsigned int minMidiGranularity;
    int nonBlockThreadId;
    // Begins at byte 196 and fills the record to 216. A new 4-byte member placed before it must
    // shrink it to 16; a pointer would be aligned to byte 200 and use up more.
    uint8_t reserved[20];
};
static_assert(sizeof(CreateSoundExInfo) == 216, "creation info is 216 bytes");

// What a DSP callback receives: its unit and the plug-in data the unit carries.
struct DSPState
{
    DSP* instance;
    void* pluginData;
    unsigned short speakerMask;
};

typedef Result (*DSPCreateCallback)(DSPState* state);
typedef Result (*DSPReleaseCallback)(DSPState* state);
typedef Result (*DSPResetCallback)(DSPState* state);
// The two channel counts are separate, so the output buffer need not be as large as the input.
typedef Result (*DSPReadCallback)(DSPState* state, float* inBuffer, float* outBuffer, unsigned int length, int inChannels, int outChannels);
typedef Result (*DSPSetPositionCallback)(DSPState* state, unsigned int position);
typedef Result (*DSPSetParamCallback)(DSPState* state, int index, float value);
typedef Result (*DSPGetParamCallback)(DSPState* state, int index, float* value, char* valueText);

struct DSPParameterDesc
{
    float min;
    float max;
    float defaultValue;
    // Held inside the record, with room for 15 characters and the closing zero. Together with the
    // three floats and 4 bytes of padding before the pointer, this makes 56.
    char name[16];
    char label[16];
    const char* description;
};
static_assert(sizeof(DSPParameterDesc) == 56, "parameter descriptions are 56 bytes");

struct DSPDescription
{
    char name[32];
    unsigned int version;
    int channels;
    DSPCreateCallback create;
    DSPReleaseCallback release;
    DSPResetCallback reset;
    DSPReadCallback read;
    DSPSetPositionCallback setPosition;
    // The length of the array that parameterDescs points to; the two must be changed together.
    int numParameters;
    DSPParameterDesc* parameterDescs;
    DSPSetParamCallback setParameter;
    DSPGetParamCallback getParameter;
    void* config;
    int configWidth;
    int configHeight;
    void* userData;
};

// Reads the high and low words of a 64-bit clock value, and builds one from them.
inline uint64_t JoinClockWords(unsigned int high, unsigned int low)
{
    // Widened before the shift, since moving a 32-bit value by 32 is undefined. High 1 and low 5
    // give 4294967301. At 48000 frames a second the low word alone wraps after about 24.9 hours,
    // so the high word cannot be dropped.
    return (static_cast<uint64_t>(high) << 32) | low;
}
}
