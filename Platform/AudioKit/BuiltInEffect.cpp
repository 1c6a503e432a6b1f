/*
 * Holds the effects the kit renders itself and the factory that picks one by type. A constructor
 * hands DefineParameters its ranges, which fills two parallel lists, and SetParameter clamps
 * values into them. Process reads the parameters afresh on each call, so a change takes effect
 * with the next block. Filters, echo and reverb carry samples over between blocks, so blocks must
 * arrive in stream order, and Reset clears that memory. Samples are interleaved throughout: frame
 * f, channel c sits at f * channels + c.
 */
#include "Platform/AudioKit/BuiltInEffect.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace AudioKit
{
namespace
{
constexpr float kPi = 3.14159265358979f;

void PassThrough(const float* in, float* out, unsigned int frames, int channels)
{
    // memcpy must not be given overlapping buffers, so processing in place skips the copy; the
    // samples are already where they belong.
    if (in != out)
        std::memcpy(out, in, sizeof(float) * frames * channels);
}

// A second-order filter per channel (the common low- and high-pass forms).
class BiquadEffect : public BuiltInEffect
{
public:
    // The resonant form has two parameters, cutoff and Q. The simple form has the cutoff alone,
    // and Process tells the two apart by the parameter count.
    BiquadEffect(bool highPass, bool withResonance) : m_HighPass(highPass)
    {
        if (withResonance)
            DefineParameters({{10.0f, 22000.0f, highPass ? 5000.0f : 5000.0f}, {1.0f, 10.0f, 1.0f}});
        else
            DefineParameters({{10.0f, 22000.0f, highPass ? 1000.0f : 22000.0f}});
    }

    void Reset() override { std::memset(m_State, 0, sizeof(m_State)); }

    // Works out the coefficients once per block, then runs the same difference equation for each
    // channel on its own history.
    void Process(const float* in, float* out, unsigned int frames, int channels, int rate) override
    {
        // Keeps the cutoff below half the output rate, where the formulas stop being valid. At
        // 44100 Hz the limit is 21609 Hz, so a setting of 22000 is lowered to that.
        float cutoff = std::min(m_Parameters[0], rate * 0.49f);
        // Without a Q parameter the filter uses 1/sqrt(2), the flattest response with no peak at
        // the cutoff.
        float q = m_Parameters.size() > 1 ? m_Parameters[1] : 0.70710678f;
        float omega = 2.0f * kPi * cutoff / rate;
        float alpha = std::sin(omega) / (2.0f * q);
        float cosine = std::cos(omega);
        float a0 = 1.0f + alpha;
        // The feedforward and feedback terms are all divided by a0, so the loop below needs no
        // division per sample.
        float b1 = (m_HighPass ? -(1.0f + cosine) : (1.0f - cosine)) / a0;
        float b0 = (m_HighPass ? (1.0f + cosine) / 2.0f : (1.0f - cosine) / 2.0f) / a0;
        float b2 = b0;
        float a1 = -2.0f * cosine / a0;
        float a2 = (1.0f - alpha) / a0;
        for (unsigned int frame = 0; frame < frames; ++frame)
            for (int c = 0; c < channels; ++c)
            {
                float* state = m_State[c];
                float x = in[frame * channels + c];
                // state holds the last two inputs in 0 and 1 and the last two outputs in 2 and 3.
                float y = b0 * x + b1 * state[0] + b2 * state[1] - a1 * state[2] - a2 * state[3];
                // The older value must be moved before the newer one overwrites it, for inputs and
                // outputs alike.
                state[1] = state[0];
                state[0] = x;
                state[3] = state[2];
                state[2] = y;
                out[frame * channels + c] = y;
            }
    }

private:
    bool m_HighPass;
    // One row per channel; the eight rows are why Process accepts at most eight channels.
    float m_State[8][4] = {};
};

// Delay in ms, decay, (max channels), dry and wet levels.
class EchoEffect : public BuiltInEffect
{
public:
    EchoEffect() { DefineParameters({{10.0f, 5000.0f, 500.0f}, {0.0f, 1.0f, 0.5f}, {0.0f, 16.0f, 0.0f}, {0.0f, 1.0f, 1.0f}, {0.0f, 1.0f, 1.0f}}); }

    void Reset() override
    {
        std::fill(m_Line.begin(), m_Line.end(), 0.0f);
        m_Cursor = 0;
    }

    // Runs a circular delay line: the slot under the cursor holds what was written delayFrames
    // ago, and it is read before the new value replaces it.
    void Process(const float* in, float* out, unsigned int frames, int channels, int rate) override
    {
        // 500 ms at 48000 Hz gives 24000 frames. The minimum of 1 keeps the line from being empty
        // and the modulo below from dividing by zero.
        size_t delayFrames = std::max<size_t>(1, static_cast<size_t>(m_Parameters[0] * rate / 1000.0f));
        // A new delay time, rate or channel count changes the line's size. It then starts again
        // from silence, which drops echoes still sounding.
        if (m_Line.size() != delayFrames * channels)
        {
            m_Line.assign(delayFrames * channels, 0.0f);
            m_Cursor = 0;
        }
        float decay = m_Parameters[1];
        float dry = m_Parameters[3];
        float wet = m_Parameters[4];
        for (unsigned int frame = 0; frame < frames; ++frame)
        {
            for (int c = 0; c < channels; ++c)
            {
                float x = in[frame * channels + c];
                float delayed = m_Line[m_Cursor * channels + c];
                // Feeding the delayed sample back makes the echoes repeat, each scaled by decay:
                // at 0.5 they come at 1, 0.5, 0.25 and so on. At 1 they do not fade.
                m_Line[m_Cursor * channels + c] = x + delayed * decay;
                out[frame * channels + c] = x * dry + delayed * wet;
            }
            // Moves once per frame, after all channels, because the channels of a frame share one
            // cursor position.
            m_Cursor = (m_Cursor + 1) % delayFrames;
        }
    }

private:
    KitVector<float> m_Line;
    size_t m_Cursor = 0;
};

// Soft clipping through tanh. It keeps no history, so the empty Reset of the base class is enough.
class DistortionEffect : public BuiltInEffect
{
public:
    DistortionEffect() { DefineParameters({{0.0f, 1.0f, 0.5f}}); }

    void Process(const float* in, float* out, unsigned int frames, int channels, int) override
    {
        // The parameter's range of 0 to 1 maps to a drive of 1 to 21; the default 0.5 gives 11.
        float drive = 1.0f + m_Parameters[0] * 20.0f;
        // Dividing by tanh(drive) brings an input of 1 back to an output of 1 at any drive. The
        // drive is at least 1, so the divisor is never zero.
        float normal = std::tanh(drive);
        for (size_t i = 0; i < static_cast<size_t>(frames) * channels; ++i)
            out[i] = std::tanh(in[i] * drive) / normal;
    }
};

// Types without rendering of their own: the signal passes, the parameters are kept.
class PassThroughEffect : public BuiltInEffect
{
public:
    PassThroughEffect() { DefineParameters({{-100000.0f, 100000.0f, 0.0f}, {-100000.0f, 100000.0f, 0.0f}, {-100000.0f, 100000.0f, 0.0f}, {-100000.0f, 100000.0f, 0.0f}, {-100000.0f, 100000.0f, 0.0f}, {-100000.0f, 100000.0f, 0.0f}, {-100000.0f, 100000.0f, 0.0f}, {-100000.0f, 100000.0f, 0.0f}}); }
    void Process(const float* in, float* out, unsigned int frames, int channels, int) override { PassThrough(in, out, frames, channels); }
};

// Turns hundredths of a decibel into a linear gain: 0 gives 1, -2000 gives 0.1, 2000 gives 10.
// From -10000 down the result is exactly 0.
float MillibelsToGain(float millibels)
{
    return millibels <= -10000.0f ? 0.0f : std::pow(10.0f, millibels / 2000.0f);
}
}

// Replaces both lists together, so that index i means the same parameter in m_Ranges and
// m_Parameters.
void BuiltInEffect::DefineParameters(std::initializer_list<Range> ranges)
{
    m_Ranges.assign(ranges.begin(), ranges.end());
    m_Parameters.clear();
    for (const Range& range : m_Ranges)
        m_Parameters.push_back(range.defaultValue);
}

Result BuiltInEffect::SetParameter(int index, float value)
{
    if (index < 0 || index >= ParameterCount())
        return ERR_INVALID_PARAM;
    // std::clamp lets NaN through, and a NaN reaching a filter or delay line would stay in its
    // feedback.
    if (!std::isfinite(value))
        return ERR_INVALID_FLOAT;
    m_Parameters[index] = std::clamp(value, m_Ranges[index].min, m_Ranges[index].max);
    return OK;
}

ReverbEffect::ReverbEffect() : m_Properties(kReverbPresetOff) {}

// The cursors can stay where they are, since a line of zeros sounds the same from any position.
void ReverbEffect::Reset()
{
    for (KitVector<float>& line : m_Lines)
        std::fill(line.begin(), line.end(), 0.0f);
}

// Writes only the reverberated signal, without the dry input. in and out must be different
// buffers, because out is cleared before in is read.
void ReverbEffect::Process(const float* in, float* out, unsigned int frames, int channels, int rate)
{
    // Silence is written without running the combs; their lines and cursors stay as they are
    // meanwhile.
    if (IsSilent(m_Properties))
    {
        std::memset(out, 0, sizeof(float) * frames * channels);
        return;
    }
    // Four feedback combs of co-prime lengths, spread over the channels, decaying by 60 dB over
    // the decay time; the room level sets the wet gain.
    static const float kCombSeconds[4] = {0.0297f, 0.0371f, 0.0411f, 0.0437f};
    // The reverb level is capped at 2000 millibels, a gain of 10. The 0.25 shares the sum between
    // the four combs.
    float wet = MillibelsToGain(static_cast<float>(m_Properties.room)) * MillibelsToGain(static_cast<float>(std::min(m_Properties.reverb, 2000))) * 0.25f;
    // A floor of 0.1 s avoids dividing by a zero decay time in the feedback below.
    float decay = std::max(0.1f, m_Properties.decayTime);
    for (int comb = 0; comb < 4; ++comb)
    {
        size_t length = std::max<size_t>(1, static_cast<size_t>(kCombSeconds[comb] * rate));
        KitVector<float>& line = m_Lines[comb];
        if (line.size() != length * channels)
        {
            line.assign(length * channels, 0.0f);
            m_Cursor[comb] = 0;
        }
    }
    std::memset(out, 0, sizeof(float) * frames * channels);
    for (int comb = 0; comb < 4; ++comb)
    {
        KitVector<float>& line = m_Lines[comb];
        size_t length = line.size() / channels;
        // The loss per trip round a comb. For the 0.0297 s comb and a decay of 1 s this is about
        // 0.81, and the 33.7 trips that fit into that second multiply to 0.001, which is -60 dB.
        float feedback = std::pow(10.0f, -3.0f * kCombSeconds[comb] / decay);
        unsigned int cursor = m_Cursor[comb];
        for (unsigned int frame = 0; frame < frames; ++frame)
        {
            for (int c = 0; c < channels; ++c)
            {
                float delayed = line[cursor * channels + c];
                line[cursor * channels + c] = in[frame * channels + c] + delayed * feedback;
                out[frame * channels + c] += delayed * wet;
            }
            cursor = static_cast<unsigned int>((cursor + 1) % length);
        }
        m_Cursor[comb] = cursor;
    }
}

// The caller owns the returned object. Types within the range that have no case of their own still
// get an object, so their parameters can be set and read.
BuiltInEffect* MakeBuiltInEffect(DSPType type)
{
    switch (type)
    {
        case DSP_TYPE_LOWPASS:
        case DSP_TYPE_ITLOWPASS: return new BiquadEffect(false, true);
        case DSP_TYPE_HIGHPASS: return new BiquadEffect(true, true);
        case DSP_TYPE_LOWPASS_SIMPLE: return new BiquadEffect(false, false);
        case DSP_TYPE_HIGHPASS_SIMPLE: return new BiquadEffect(true, false);
        case DSP_TYPE_ECHO:
        case DSP_TYPE_ITECHO:
        case DSP_TYPE_DELAY: return new EchoEffect();
        case DSP_TYPE_DISTORTION: return new DistortionEffect();
        case DSP_TYPE_SFXREVERB: return new ReverbEffect();
        default:
            if (type <= DSP_TYPE_UNKNOWN || type >= DSP_TYPE_MAX)
                return nullptr;
            return new PassThroughEffect();
    }
}
}
