/*
 * Plays one voice: it turns source frames into output frames at the right pitch, gain and pan, and
 * adds them to the mix. Render is given one block at a time, trims it to the scheduled start, end
 * and pause clocks, and passes the rest to Play, which resamples and mixes. Update3D prepares the
 * pan, gain and Doppler factor that the rendering code reads. The position is a whole frame count
 * plus a fraction, and it keeps counting up through loops. Public setters and getters take the
 * system's lock around the channel's state and report a dead channel through their result.
 */
#include "Platform/AudioKit/Channel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Platform/AudioKit/ChannelGroup.h"
#include "Platform/AudioKit/DSP.h"
#include "Platform/AudioKit/Sound.h"
#include "Platform/AudioKit/System.h"

namespace AudioKit
{
namespace
{
// The mutex is recursive, so a thread that already holds it may call these methods again without
// deadlock.
typedef std::lock_guard<std::recursive_mutex> Guard;

// Output frames rendered per pass of the inner loop.
constexpr unsigned int kRenderChunk = 256;

float Dot(const Vector& a, const Vector& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vector Subtract(const Vector& a, const Vector& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vector Cross(const Vector& a, const Vector& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Length(const Vector& v)
{
    return std::sqrt(Dot(v, v));
}

// The pan law: a full pan keeps one side at 1 and silences the other.
void PanGains(float pan, float& left, float& right)
{
    // Centre leaves both sides at full level; a pan of 0.5 gives left 0.5 and right 1.
    left = std::min(1.0f, 1.0f - pan);
    right = std::min(1.0f, 1.0f + pan);
}

// Adds count output frames of the source frames at data, read from the fractional position
// fraction on in steps of step (linear interpolation), through the gain matrix.
void MixFrames(const float* data, int sourceChannels, unsigned int count, double fraction, double step, const float gains[kMaxChannels][kMaxChannels], float* out, int outputChannels)
{
    // Needs frames that line up with the output one to one, as no interpolation is done here.
    if (fraction == 0.0 && step == 1.0 && outputChannels == 2 && sourceChannels <= 2)
    {
        // The common case: frames in place, mono or stereo onto stereo.
        // The source never overlaps the mix buffer: telling the compiler lets it vectorise.
        const float* __restrict in = data;
        float* __restrict mix = out;
        if (sourceChannels == 1)
        {
            float left = gains[0][0];
            float right = gains[0][1];
            for (unsigned int k = 0; k < count; ++k)
            {
                mix[2 * k] += in[k] * left;
                mix[2 * k + 1] += in[k] * right;
            }
        }
        else
        {
            // Reads only the diagonal of the matrix, which works because ComputeGains leaves the
            // cross terms at zero for a stereo source.
            float left = gains[0][0];
            float right = gains[1][1];
            for (unsigned int k = 0; k < count; ++k)
            {
                mix[2 * k] += in[2 * k] * left;
                mix[2 * k + 1] += in[2 * k + 1] * right;
            }
        }
        return;
    }
    double position = fraction;
    for (unsigned int k = 0; k < count; ++k, position += step)
    {
        size_t index = static_cast<size_t>(position);
        float weight = static_cast<float>(position - static_cast<double>(index));
        const float* a = data + index * sourceChannels;
        for (int s = 0; s < sourceChannels; ++s)
        {
            // With a weight of zero the following frame is not touched. Frames used in place may
            // end with the last one needed, so reading further would pass their end.
            float value = weight == 0.0f ? a[s] : a[s] + (a[s + sourceChannels] - a[s]) * weight;
            for (int o = 0; o < outputChannels; ++o)
                out[k * outputChannels + o] += value * gains[s][o];
        }
    }
}

// -2000 millibels give 0.1; at -10000 and below the send is exactly zero, which lets Play skip the
// second mix.
float SendGain(int roomMillibels)
{
    if (roomMillibels <= -10000)
        return 0.0f;
    return std::pow(10.0f, static_cast<float>(roomMillibels) / 2000.0f);
}
}

// A channel plays either a sound or a generator unit. Without a sound it runs at the output rate
// as a looping 2D voice. The group is only stored here; its list of channels is not changed.
Channel::Channel(System* system, Sound* sound, DSP* generator, FrameSource* source, ChannelGroup* group, bool paused)
    : m_System(system), m_Sound(sound), m_Generator(generator), m_Source(source), m_Group(group), m_Paused(paused)
{
    m_Mode = sound != nullptr ? sound->GetMode() : MODE_2D | MODE_LOOP_NORMAL;
    // Every channel carries 2D or 3D, so a sound that names neither becomes 2D.
    if ((m_Mode & MODE_3D) == 0)
        m_Mode |= MODE_2D;
    m_Frequency = sound != nullptr ? sound->DefaultFrequency() : static_cast<float>(system->OutputRate());
    if (sound != nullptr)
    {
        m_Volume = sound->DefaultVolume();
        m_Pan = sound->DefaultPan();
        m_Priority = sound->DefaultPriority();
    }
    ApplyLoop();
}

Channel::~Channel()
{
    DropSource();
}

// Deletes the source unless the sound owns it. The sound is asked, so it must still exist at this
// point. The pointer is cleared, so the call may be repeated.
void Channel::DropSource()
{
    if (m_Source != nullptr && (m_Sound == nullptr || !m_Sound->OwnsFrameSource(m_Source)))
        delete m_Source;
    m_Source = nullptr;
}

Result Channel::CheckAlive() const
{
    // A channel in the Ending state still counts as alive here.
    return m_State == State::Dead ? ERR_INVALID_HANDLE : OK;
}

// Brings the source in line with the loop bits of m_Mode. Channels without a sound have no loop to
// set.
void Channel::ApplyLoop()
{
    if (m_Source == nullptr || m_Sound == nullptr)
        return;
    bool loop = (m_Mode & (MODE_LOOP_NORMAL | MODE_LOOP_BIDI)) != 0;
    LoopRange range = m_Sound->Loop(loop);
    // Fold the unrolled position back into the sound before the loop changes under it.
    uint64_t folded = m_Position;
    // With a loop from 100 to 200, position 350 becomes 100 + 250 % 100 = 150. Positions before
    // the loop's end stay as they are, and an empty range is skipped to avoid a modulo by zero.
    if (range.end > range.start && folded >= range.end)
        folded = range.start + (folded - range.start) % (range.end - range.start);
    m_Position = folded;
    // The range is set before the restart, so the source resumes at the folded position with the
    // new loop in force.
    m_Source->SetLoop(range);
    m_Source->Restart(m_Position);
}

// How loud the channel counts as being, group included. Pan and pause play no part. ComputeGains,
// in contrast, leaves the group's gain out.
float Channel::Audibility() const
{
    if (m_Mute)
        return 0.0f;
    float gain = m_Volume * (Is3D() ? m_Gain3D : 1.0f);
    return gain * (m_Group != nullptr ? m_Group->EffectiveGain() : 1.0f);
}

float Channel::Distance(const Listener& listener) const
{
    // A head-relative position is already measured from the listener.
    if ((m_Mode & MODE_3D_HEADRELATIVE) != 0)
        return Length(m_Position3D);
    return Length(Subtract(m_Position3D, listener.position));
}

// Computes m_Pan3D, m_Gain3D and m_Doppler for the blocks that follow. The distance attenuation
// comes in ready-made as rolloffGain; the cone, pan and Doppler shift are worked out here.
void Channel::Update3D(float rolloffGain, const Listener& listener, float dopplerScale, float speedOfSound)
{
    bool headRelative = (m_Mode & MODE_3D_HEADRELATIVE) != 0;
    Vector toSource = headRelative ? m_Position3D : Subtract(m_Position3D, listener.position);
    float distance = Length(toSource);
    // In head-relative space the listener looks along +z with +y up, whatever its real
    // orientation.
    Vector forward = headRelative ? Vector {0, 0, 1} : listener.forward;
    Vector up = headRelative ? Vector {0, 1, 0} : listener.up;
    // Up cross forward points to the right: (0,1,0) and (0,0,1) give (1,0,0).
    Vector right = Cross(up, forward);
    float rightLength = Length(right);
    m_Pan3D = 0.0f;
    // The cosine of the angle between the source and the right axis. A source at (3,0,4) before a
    // listener facing +z has distance 5 and pan 0.6. With no distance, or forward parallel to up,
    // there is no side to choose and the pan stays centred.
    if (distance > 1e-6f && rightLength > 1e-6f)
        m_Pan3D = std::clamp(Dot(toSource, right) / (distance * rightLength), -1.0f, 1.0f);
    // Spread narrows the pan by the cosine of half its angle: 0 degrees keeps it, 180 centres it,
    // and 360 swaps the sides.
    m_Pan3D *= std::cos(m_Spread * 3.14159265f / 360.0f);

    float cone = 1.0f;
    float orientationLength = Length(m_ConeOrientation);
    // An outside angle of 360 leaves no outside, so the cone is skipped, as it is when the source
    // has no orientation or sits on the listener.
    if (m_ConeOutside < 360.0f && distance > 1e-6f && orientationLength > 1e-6f)
    {
        // toSource runs from listener to source; the minus sign turns it round, so the angle is
        // measured from the cone's axis to the listener.
        float cosine = -Dot(toSource, m_ConeOrientation) / (distance * orientationLength);
        // The cone settings are full opening angles, so the angle off the axis is doubled: 67.5
        // degrees off gives 135. With inside 90, outside 180 and outside volume 0.2 the gain is
        // then 1 - 0.8 * 45 / 90 = 0.6. Clamping keeps rounding errors out of acos.
        float angle = std::acos(std::clamp(cosine, -1.0f, 1.0f)) * 360.0f / 3.14159265f;
        // Testing the outside angle first also covers equal angles, where the interpolation would
        // divide by zero.
        if (angle >= m_ConeOutside)
            cone = m_ConeOutsideVolume;
        else if (angle > m_ConeInside)
            cone = 1.0f + (m_ConeOutsideVolume - 1.0f) * (angle - m_ConeInside) / (m_ConeOutside - m_ConeInside);
    }
    m_Gain3D = std::clamp(rolloffGain, 0.0f, 1.0f) * cone;

    m_Doppler = 1.0f;
    float doppler = dopplerScale * m_DopplerLevel;
    if (doppler > 0.0f && distance > 1e-6f)
    {
        // Both speeds are taken along the line from listener to source; sideways movement does not
        // change the pitch.
        float sourceAway = Dot(m_Velocity3D, toSource) / distance;
        float listenerToward = headRelative ? 0.0f : Dot(listener.velocity, toSource) / distance;
        float denominator = speedOfSound + sourceAway * doppler;
        // At a speed of sound of 340, a source receding at 34 gives 340 / 374, about 0.91, and one
        // approaching at 34 gives 340 / 306, about 1.11. A source closing in at the speed of sound
        // or faster would make the divisor zero or negative, so the factor stays 1.
        if (denominator > 1e-3f)
            m_Doppler = std::clamp((speedOfSound + listenerToward * doppler) / denominator, 0.1f, 10.0f);
    }
}

// Fills gains[source channel][output channel]. m_Source must not be null.
void Channel::ComputeGains(int outputChannels, float gains[kMaxChannels][kMaxChannels]) const
{
    // The size is spelled out because an array parameter is a pointer, and sizeof(gains) would
    // give only the pointer's size.
    std::memset(gains, 0, sizeof(float) * kMaxChannels * kMaxChannels);
    float volume = m_Mute ? 0.0f : m_Volume * (Is3D() ? m_Gain3D : 1.0f);
    int sourceChannels = m_Source->Channels();
    float left2D, right2D, left3D, right3D;
    PanGains(m_Pan, left2D, right2D);
    PanGains(m_Pan3D, left3D, right3D);
    float level = Is3D() ? m_PanLevel3D : 0.0f;
    // The pan level blends the two pans: 0 uses the 2D pan alone, 1 the 3D pan alone.
    float left = (1.0f - level) * left2D + level * left3D;
    float right = (1.0f - level) * right2D + level * right3D;
    // Mono output averages the source channels, so a stereo source contributes half of each, and
    // pan has no effect.
    if (outputChannels == 1)
    {
        for (int s = 0; s < sourceChannels; ++s)
            gains[s][0] = volume / sourceChannels;
        return;
    }
    if (sourceChannels == 1)
    {
        gains[0][0] = volume * left;
        gains[0][1] = volume * right;
        return;
    }
    // Channel n goes to output n, and source channels beyond the outputs are dropped. Pan acts as
    // a balance on the first two; the others get the plain volume.
    for (int s = 0; s < sourceChannels && s < outputChannels; ++s)
        gains[s][s] = volume * (s == 0 ? left : s == 1 ? right : 1.0f);
}

// Keeps whole frames and fraction apart, so precision does not fall as the position grows. A
// fraction of 0.75 advanced by 1.5 makes 2.25: the position gains 2 and the fraction becomes 0.25.
void Channel::Advance(double frames)
{
    double total = m_Fraction + frames;
    double whole = std::floor(total);
    m_Position += static_cast<uint64_t>(whole);
    m_Fraction = total - whole;
}

// Adds one block starting at the given clock to buffer, and to send when it is not null. Returns
// false once the channel has finished, true while it should be kept, even if it made no sound.
bool Channel::Render(uint64_t clock, unsigned int frames, int outputChannels, float pitch, float* buffer, float* send)
{
    if (m_State != State::Playing || m_Source == nullptr)
        return m_State == State::Playing;
    // Returns before the scheduled clocks are looked at, so neither the position nor a scheduled
    // end moves on while the channel is paused.
    if (m_Paused)
        return true;
    uint64_t blockEnd = clock + frames;
    unsigned int first = 0;
    unsigned int last = frames;
    if (m_DelaySet[DELAYTYPE_DSPCLOCK_START])
    {
        uint64_t start = JoinClockWords(m_DelayHigh[DELAYTYPE_DSPCLOCK_START], m_DelayLow[DELAYTYPE_DSPCLOCK_START]);
        // The start lies in a later block, so the channel stays alive and silent. With clock 1000,
        // 512 frames and start 1100, playing begins at frame 100 of this block. Once the start has
        // passed, it no longer has any effect.
        if (start >= blockEnd)
            return true;
        if (start > clock)
            first = static_cast<unsigned int>(start - clock);
    }
    bool endsHere = false;
    if (m_DelaySet[DELAYTYPE_DSPCLOCK_END])
    {
        uint64_t end = JoinClockWords(m_DelayHigh[DELAYTYPE_DSPCLOCK_END], m_DelayLow[DELAYTYPE_DSPCLOCK_END]);
        // The end comes before the first frame that would sound, so there is nothing left to play.
        if (end <= clock + first)
            return false;
        if (end < blockEnd)
        {
            // For the same block an end at 1300 stops the output after frame 299.
            last = static_cast<unsigned int>(end - clock);
            endsHere = true;
        }
    }
    bool pausesHere = false;
    if (m_DelaySet[DELAYTYPE_DSPCLOCK_PAUSE])
    {
        uint64_t pause = JoinClockWords(m_DelayHigh[DELAYTYPE_DSPCLOCK_PAUSE], m_DelayLow[DELAYTYPE_DSPCLOCK_PAUSE]);
        if (pause <= clock + first)
        {
            m_Paused = true;
            // A scheduled pause fires once. Were it left set, the channel would pause again as
            // soon as it was resumed.
            m_DelaySet[DELAYTYPE_DSPCLOCK_PAUSE] = false;
            return true;
        }
        // Compared with last rather than the block's end, so a pause after the scheduled end is
        // ignored.
        if (pause < clock + last)
        {
            last = static_cast<unsigned int>(pause - clock);
            pausesHere = true;
        }
    }
    float frequency = std::max(0.0f, m_Frequency * pitch * m_Doppler);
    // Source frames consumed per output frame: a 44100 Hz sound on 48000 Hz output steps by
    // 0.91875. A generator makes frames at the output rate, so its step is 1 and frequency, pitch
    // and Doppler do not apply.
    double step = m_Generator != nullptr ? 1.0 : static_cast<double>(frequency) / m_System->OutputRate();
    bool alive = Play(first, last - first, outputChannels, step, buffer, send);
    // The pause takes hold only after the frames before it have been played.
    if (pausesHere)
    {
        m_Paused = true;
        m_DelaySet[DELAYTYPE_DSPCLOCK_PAUSE] = false;
    }
    return alive && !endsHere;
}

// Mixes frames output frames from offset on, and returns false when the source has run out. Each
// pass gets data, mixes it and then advances, so the position always names the next frame to read.
bool Channel::Play(unsigned int offset, unsigned int frames, int outputChannels, double step, float* buffer, float* send)
{
    // A virtual channel is not heard, but its position moves on as if it were. It can therefore
    // return at the right place, or end on time.
    if (m_Virtual)
    {
        Advance(step * frames);
        return !m_Source->EndsBefore(m_Position);
    }
    float gains[kMaxChannels][kMaxChannels];
    ComputeGains(outputChannels, gains);
    float sendGain = send != nullptr ? SendGain(m_Reverb.room) : 0.0f;
    float sendGains[kMaxChannels][kMaxChannels];
    // The send is taken after volume and pan, so it follows them down to silence.
    for (int s = 0; s < kMaxChannels; ++s)
        for (int o = 0; o < kMaxChannels; ++o)
            sendGains[s][o] = gains[s][o] * sendGain;
    int sourceChannels = m_Source->Channels();
    unsigned int done = 0;
    while (done < frames)
    {
        bool exact = m_Fraction == 0.0 && step == 1.0;
        // Whole stretches when the frames lie in place or a generator unit makes them (its
        // callbacks expect whole blocks); otherwise pieces, so the scratch stays small.
        unsigned int count = frames - done;
        const float* data = exact ? m_Source->Direct(m_Position, count) : nullptr;
        // Bounds the piece, and with it the scratch buffer, whatever the block size.
        if (data == nullptr && m_Generator == nullptr)
            count = std::min(kRenderChunk, count);
        // Frames read: every index the interpolation touches, plus the one after the last.
        uint32_t needed = exact ? count : static_cast<uint32_t>(std::floor(m_Fraction + step * (count - 1))) + 2;
        // With fraction 0.5, step 1.5 and 256 output frames, the last read falls at 383, so frames
        // 0 to 384 are needed, 385 in all.
        if (data == nullptr)
        {
            m_Scratch.resize(static_cast<size_t>(needed) * sourceChannels);
            uint32_t got = m_Source->Fetch(m_Position, needed, m_Scratch.data());
            if (got < needed && !m_Source->EndsBefore(m_Position + got))
                return true; // a starving stream: silence until its frames arrive
            // The source has ended inside this piece. Zeros stand in for the missing frames, so
            // the interpolation runs out into silence instead of reading old scratch data.
            std::fill(m_Scratch.begin() + static_cast<ptrdiff_t>(got) * sourceChannels, m_Scratch.end(), 0.0f);
            data = m_Scratch.data();
        }
        size_t at = static_cast<size_t>(offset + done) * outputChannels;
        MixFrames(data, sourceChannels, count, m_Fraction, step, gains, buffer + at, outputChannels);
        if (sendGain > 0.0f)
            MixFrames(data, sourceChannels, count, m_Fraction, step, sendGains, send + at, outputChannels);
        // Comes after both mixes, since they need the fraction at which this piece began.
        Advance(step * count);
        done += count;
        if (m_Source->EndsBefore(m_Position))
            return false;
    }
    return true;
}

Result Channel::setUserData(void* userData)
{
    Guard guard(m_System->Lock());
    Result alive = CheckAlive();
    if (alive == OK)
        m_UserData = userData;
    return alive;
}

// The output is cleared first, so a dead channel yields null and not a stale pointer.
Result Channel::getUserData(void** userData)
{
    Guard guard(m_System->Lock());
    if (userData == nullptr)
        return ERR_INVALID_PARAM;
    *userData = nullptr;
    Result alive = CheckAlive();
    if (alive == OK)
        *userData = m_UserData;
    return alive;
}

Result Channel::setCallback(ChannelCallback callback)
{
    Guard guard(m_System->Lock());
    Result alive = CheckAlive();
    if (alive == OK)
        m_Callback = callback;
    return alive;
}

Result Channel::setFrequency(float frequency)
{
    Guard guard(m_System->Lock());
    // std::max would let infinity through. The number is checked before the channel, so a bad
    // value is reported even on a dead one.
    if (!std::isfinite(frequency))
        return ERR_INVALID_FLOAT;
    Result alive = CheckAlive();
    if (alive == OK)
        m_Frequency = std::max(0.0f, frequency);
    return alive;
}

// The stored value is written even when the channel is dead; only the result tells the caller so.
Result Channel::getFrequency(float* frequency)
{
    Guard guard(m_System->Lock());
    if (frequency == nullptr)
        return ERR_INVALID_PARAM;
    Result alive = CheckAlive();
    *frequency = m_Frequency;
    return alive;
}

Result Channel::setVolume(float volume)
{
    Guard guard(m_System->Lock());
    if (!std::isfinite(volume))
        return ERR_INVALID_FLOAT;
    Result alive = CheckAlive();
    if (alive == OK)
    {
        m_Volume = std::clamp(volume, 0.0f, 1.0f);
        // Volume enters into Audibility, so the system is told of the change. Pan and frequency do
        // not, and their setters skip this.
        m_System->MarkVoicesChanged();
    }
    return alive;
}

Result Channel::getVolume(float* volume)
{
    Guard guard(m_System->Lock());
    if (volume == nullptr)
        return ERR_INVALID_PARAM;
    *volume = m_Volume;
    return CheckAlive();
}

// Pausing stops Render before it advances, so playback resumes at the same frame.
Result Channel::setPaused(bool paused)
{
    Guard guard(m_System->Lock());
    Result alive = CheckAlive();
    if (alive == OK)
        m_Paused = paused;
    return alive;
}

Result Channel::getPaused(bool* paused)
{
    Guard guard(m_System->Lock());
    if (paused == nullptr)
        return ERR_INVALID_PARAM;
    *paused = m_Paused;
    return CheckAlive();
}

Result Channel::stop()
{
    Guard guard(m_System->Lock());
    // A channel already ending reports success without being stopped a second time.
    if (m_State == State::Dead || m_State == State::Ending)
        return m_State == State::Dead ? ERR_INVALID_HANDLE : OK;
    m_System->StopChannel(this, true);
    return OK;
}

Result Channel::setMute(bool mute)
{
    Guard guard(m_System->Lock());
    Result alive = CheckAlive();
    if (alive == OK)
    {
        m_Mute = mute;
        m_System->MarkVoicesChanged();
    }
    return alive;
}

Result Channel::getMute(bool* mute)
{
    Guard guard(m_System->Lock());
    if (mute == nullptr)
        return ERR_INVALID_PARAM;
    *mute = m_Mute;
    return CheckAlive();
}

// Treats loop, 2D or 3D, and head-relative as three separate choices; a choice the caller does not
// mention keeps its setting.
Result Channel::setMode(Mode mode)
{
    Guard guard(m_System->Lock());
    Result alive = CheckAlive();
    if (alive != OK)
        return alive;
    if ((mode & kLoopModeMask) != 0)
        m_Mode = (m_Mode & ~kLoopModeMask) | (mode & kLoopModeMask);
    // If both bits are given, 3D wins.
    if ((mode & (MODE_2D | MODE_3D)) != 0)
        m_Mode = (m_Mode & ~(MODE_2D | MODE_3D)) | ((mode & MODE_3D) != 0 ? MODE_3D : MODE_2D);
    // Only the head-relative bit is stored; its absence means world-relative.
    if ((mode & (MODE_3D_HEADRELATIVE | MODE_3D_WORLDRELATIVE)) != 0)
        m_Mode = (m_Mode & ~MODE_3D_HEADRELATIVE) | (mode & MODE_3D_HEADRELATIVE);
    // Runs for every mode change, so the source is restarted at its current position even when the
    // loop bits stay the same.
    ApplyLoop();
    return OK;
}

Result Channel::getMode(Mode* mode)
{
    Guard guard(m_System->Lock());
    if (mode == nullptr)
        return ERR_INVALID_PARAM;
    *mode = m_Mode;
    return CheckAlive();
}

// Jumps to a position in milliseconds, PCM bytes or, for other units, frames. Channels without a
// sound or source accept the call and ignore it.
Result Channel::setPosition(unsigned int position, TimeUnit unit)
{
    Guard guard(m_System->Lock());
    Result alive = CheckAlive();
    if (alive != OK)
        return alive;
    if (m_Sound == nullptr || m_Source == nullptr)
        return OK;
    // The format is used for the conversion and the length check, so the sound must be ready
    // first.
    if (!m_Sound->IsReady())
        return ERR_NOT_READY;
    const DecodedFormat& format = m_Sound->Format();
    uint64_t frame = position;
    // 1500 ms at 44100 Hz is frame 66150. The product is taken in 64 bits, as 32 would overflow
    // after about 97 seconds at that rate.
    if (unit == TIMEUNIT_MS)
        frame = static_cast<uint64_t>(position) * format.frequency / 1000;
    else if (unit == TIMEUNIT_PCMBYTES)
        frame = position / std::max(1, format.channels * BytesPerSample(format.format));
    // The first frame past the end is already refused, but 0 is accepted even for an empty sound.
    // With an unknown length there is nothing to check against.
    if (format.lengthFrames != kUnknownLength && frame >= format.lengthFrames && frame > 0)
        return ERR_INVALID_POSITION;
    m_Position = frame;
    // The fraction belongs to the old position; keeping it would start the sound between two
    // frames.
    m_Fraction = 0.0;
    m_Source->Restart(frame);
    return OK;
}

Result Channel::getPosition(unsigned int* position, TimeUnit unit)
{
    Guard guard(m_System->Lock());
    if (position == nullptr)
        return ERR_INVALID_PARAM;
    *position = 0;
    Result alive = CheckAlive();
    if (alive != OK || m_Sound == nullptr)
        return alive;
    bool loop = (m_Mode & (MODE_LOOP_NORMAL | MODE_LOOP_BIDI)) != 0;
    // m_Position keeps growing while a sound loops, so it is mapped back to a frame inside the
    // sound before conversion.
    uint64_t frame = m_Sound->Loop(loop).Map(m_Position);
    const DecodedFormat& format = m_Sound->Format();
    uint64_t value = frame;
    if (unit == TIMEUNIT_MS)
        value = format.frequency > 0 ? frame * 1000 / format.frequency : 0;
    else if (unit == TIMEUNIT_PCMBYTES)
        value = frame * format.channels * BytesPerSample(format.format);
    *position = static_cast<unsigned int>(std::min<uint64_t>(value, 0xffffffffu));
    return OK;
}

// Null means the master group. A group lists only playing channels, so the lists are touched in
// that state alone, while m_Group changes in any case.
Result Channel::setChannelGroup(ChannelGroup* group)
{
    Guard guard(m_System->Lock());
    Result alive = CheckAlive();
    if (alive != OK)
        return alive;
    ChannelGroup* target = group != nullptr ? group : m_System->MasterGroup();
    if (m_Group == target)
        return OK;
    if (m_Group != nullptr && m_State == State::Playing)
        m_Group->RemoveChannel(this);
    m_Group = target;
    if (m_State == State::Playing)
        m_Group->AddChannel(this);
    m_System->MarkVoicesChanged();
    return OK;
}

Result Channel::getChannelGroup(ChannelGroup** group)
{
    Guard guard(m_System->Lock());
    if (group == nullptr)
        return ERR_INVALID_PARAM;
    *group = m_Group;
    return CheckAlive();
}

Result Channel::setPriority(int priority)
{
    Guard guard(m_System->Lock());
    // Both ends of the range, 0 and 256, are valid.
    if (priority < 0 || priority > 256)
        return ERR_INVALID_PARAM;
    Result alive = CheckAlive();
    if (alive == OK)
    {
        m_Priority = priority;
        m_System->MarkVoicesChanged();
    }
    return alive;
}

Result Channel::getPriority(int* priority)
{
    Guard guard(m_System->Lock());
    if (priority == nullptr)
        return ERR_INVALID_PARAM;
    *priority = m_Priority;
    return CheckAlive();
}

Result Channel::setReverbProperties(const ReverbChannelProperties* properties)
{
    Guard guard(m_System->Lock());
    if (properties == nullptr)
        return ERR_INVALID_PARAM;
    Result alive = CheckAlive();
    // The whole structure is stored, but the mixing here uses only its room level.
    if (alive == OK)
        m_Reverb = *properties;
    return alive;
}

Result Channel::getReverbProperties(ReverbChannelProperties* properties)
{
    Guard guard(m_System->Lock());
    if (properties == nullptr)
        return ERR_INVALID_PARAM;
    *properties = m_Reverb;
    return CheckAlive();
}

// Schedules a start, end or pause at a 64-bit output clock given as two 32-bit words. Both words
// zero removes the schedule, so clock 0 cannot be a target.
Result Channel::setDelay(DelayType type, unsigned int high, unsigned int low)
{
    Guard guard(m_System->Lock());
    if (type < 0 || type >= DELAYTYPE_MAX)
        return ERR_INVALID_PARAM;
    Result alive = CheckAlive();
    if (alive != OK)
        return alive;
    m_DelayHigh[type] = high;
    m_DelayLow[type] = low;
    m_DelaySet[type] = high != 0 || low != 0;
    return OK;
}

// Returns the stored words even after a scheduled pause has fired, since firing clears only the
// flag. Either pointer may be null.
Result Channel::getDelay(DelayType type, unsigned int* high, unsigned int* low)
{
    Guard guard(m_System->Lock());
    if (type < 0 || type >= DELAYTYPE_MAX)
        return ERR_INVALID_PARAM;
    if (high != nullptr)
        *high = m_DelayHigh[type];
    if (low != nullptr)
        *low = m_DelayLow[type];
    return CheckAlive();
}

Result Channel::setPan(float pan)
{
    Guard guard(m_System->Lock());
    if (!std::isfinite(pan))
        return ERR_INVALID_FLOAT;
    Result alive = CheckAlive();
    if (alive == OK)
        m_Pan = std::clamp(pan, -1.0f, 1.0f);
    return alive;
}

Result Channel::getPan(float* pan)
{
    Guard guard(m_System->Lock());
    if (pan == nullptr)
        return ERR_INVALID_PARAM;
    *pan = m_Pan;
    return CheckAlive();
}

// Null leaves that vector unchanged. The new values are heard only once Update3D has run again.
Result Channel::set3DAttributes(const Vector* position, const Vector* velocity)
{
    Guard guard(m_System->Lock());
    Result alive = CheckAlive();
    if (alive != OK)
        return alive;
    if (!Is3D())
        return ERR_NEEDS_3D;
    if (position != nullptr)
        m_Position3D = *position;
    if (velocity != nullptr)
        m_Velocity3D = *velocity;
    return OK;
}

// Goes through the system because the channel holds neither the listener nor the rolloff gain that
// Update3D needs.
Result Channel::update3D()
{
    Guard guard(m_System->Lock());
    Result alive = CheckAlive();
    if (alive == OK)
        m_System->Update3DOf(this);
    return alive;
}

Result Channel::get3DAttributes(Vector* position, Vector* velocity)
{
    Guard guard(m_System->Lock());
    if (position != nullptr)
        *position = m_Position3D;
    if (velocity != nullptr)
        *velocity = m_Velocity3D;
    return CheckAlive();
}

Result Channel::set3DDopplerLevel(float level)
{
    Guard guard(m_System->Lock());
    if (!std::isfinite(level))
        return ERR_INVALID_FLOAT;
    Result alive = CheckAlive();
    // A level of 0 turns the Doppler shift off, and values above 5 are taken as 5.
    if (alive == OK)
        m_DopplerLevel = std::clamp(level, 0.0f, 5.0f);
    return alive;
}

Result Channel::get3DDopplerLevel(float* level)
{
    Guard guard(m_System->Lock());
    if (level == nullptr)
        return ERR_INVALID_PARAM;
    *level = m_DopplerLevel;
    return CheckAlive();
}

// Only stores the distances. Update3D does not read them; it receives the finished rolloff gain
// instead.
Result Channel::set3DMinMaxDistance(float minDistance, float maxDistance)
{
    Guard guard(m_System->Lock());
    if (!std::isfinite(minDistance) || !std::isfinite(maxDistance))
        return ERR_INVALID_FLOAT;
    if (minDistance < 0.0f || maxDistance < 0.0f)
        return ERR_INVALID_PARAM;
    Result alive = CheckAlive();
    if (alive != OK)
        return alive;
    // A maximum below the minimum is taken as the minimum.
    m_MinDistance = minDistance;
    m_MaxDistance = std::max(minDistance, maxDistance);
    return OK;
}

Result Channel::get3DMinMaxDistance(float* minDistance, float* maxDistance)
{
    Guard guard(m_System->Lock());
    if (minDistance != nullptr)
        *minDistance = m_MinDistance;
    if (maxDistance != nullptr)
        *maxDistance = m_MaxDistance;
    return CheckAlive();
}

// Affects the pan alone: even at 0 the distance and cone gain of a 3D channel still apply.
Result Channel::set3DPanLevel(float level)
{
    Guard guard(m_System->Lock());
    if (!std::isfinite(level))
        return ERR_INVALID_FLOAT;
    Result alive = CheckAlive();
    if (alive == OK)
        m_PanLevel3D = std::clamp(level, 0.0f, 1.0f);
    return alive;
}

Result Channel::get3DPanLevel(float* level)
{
    Guard guard(m_System->Lock());
    if (level == nullptr)
        return ERR_INVALID_PARAM;
    *level = m_PanLevel3D;
    return CheckAlive();
}

// The angle in degrees that Update3D uses to narrow the 3D pan.
Result Channel::set3DSpread(float angle)
{
    Guard guard(m_System->Lock());
    if (!std::isfinite(angle))
        return ERR_INVALID_FLOAT;
    Result alive = CheckAlive();
    if (alive == OK)
        m_Spread = std::clamp(angle, 0.0f, 360.0f);
    return alive;
}

Result Channel::get3DSpread(float* angle)
{
    Guard guard(m_System->Lock());
    if (angle == nullptr)
        return ERR_INVALID_PARAM;
    *angle = m_Spread;
    return CheckAlive();
}

Result Channel::set3DConeSettings(float insideAngle, float outsideAngle, float outsideVolume)
{
    Guard guard(m_System->Lock());
    // Both are full angles in degrees, and the inside cone must fit within the outside one. Equal
    // angles are allowed and give a sharp edge.
    if (insideAngle < 0.0f || outsideAngle > 360.0f || insideAngle > outsideAngle)
        return ERR_INVALID_PARAM;
    Result alive = CheckAlive();
    if (alive != OK)
        return alive;
    m_ConeInside = insideAngle;
    m_ConeOutside = outsideAngle;
    m_ConeOutsideVolume = std::clamp(outsideVolume, 0.0f, 1.0f);
    return OK;
}

Result Channel::get3DConeSettings(float* insideAngle, float* outsideAngle, float* outsideVolume)
{
    Guard guard(m_System->Lock());
    if (insideAngle != nullptr)
        *insideAngle = m_ConeInside;
    if (outsideAngle != nullptr)
        *outsideAngle = m_ConeOutside;
    if (outsideVolume != nullptr)
        *outsideVolume = m_ConeOutsideVolume;
    return CheckAlive();
}

// The vector need not have unit length, as Update3D divides by it. A zero vector switches the cone
// off.
Result Channel::set3DConeOrientation(const Vector* orientation)
{
    Guard guard(m_System->Lock());
    if (orientation == nullptr)
        return ERR_INVALID_PARAM;
    Result alive = CheckAlive();
    if (alive == OK)
        m_ConeOrientation = *orientation;
    return alive;
}

// Paused and virtual channels count as playing. One that is ending reports false, but with an OK
// result.
Result Channel::isPlaying(bool* playing)
{
    Guard guard(m_System->Lock());
    if (playing == nullptr)
        return ERR_INVALID_PARAM;
    *playing = m_State == State::Playing;
    return CheckAlive();
}

Result Channel::isVirtual(bool* isVirtual)
{
    Guard guard(m_System->Lock());
    if (isVirtual == nullptr)
        return ERR_INVALID_PARAM;
    *isVirtual = m_Virtual;
    return CheckAlive();
}

Result Channel::getAudibility(float* audibility)
{
    Guard guard(m_System->Lock());
    if (audibility == nullptr)
        return ERR_INVALID_PARAM;
    *audibility = Audibility();
    return CheckAlive();
}

// Gives null for a channel that plays a generator unit.
Result Channel::getCurrentSound(Sound** sound)
{
    Guard guard(m_System->Lock());
    if (sound == nullptr)
        return ERR_INVALID_PARAM;
    *sound = m_Sound;
    return CheckAlive();
}

// Takes no lock and does not check for a dead channel, so the system can be reached from any
// channel object that still exists.
Result Channel::getSystemObject(System** system)
{
    if (system == nullptr)
        return ERR_INVALID_PARAM;
    *system = m_System;
    return OK;
}
}
