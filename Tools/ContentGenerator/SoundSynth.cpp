/*
 * Builds buffers of float samples by adding notes, noise and swept sines into them. Loop starts
 * from silence of kLoopSamples, lets the requested parts add themselves, mostly through AddNote,
 * and scales the sum last, so the parts may exceed the peak on the way. The effects size their
 * buffers from a duration with Samples and share the same pieces: Tone is a Chord of one note, and
 * Impact mixes Noise over a Sweep. Random numbers come from a generator local to the call, so
 * equal arguments give equal sound.
 */
#include "Tools/ContentGenerator/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace SoundSynth
{
namespace
{
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr int kSamplesPerBeat = kLoopSamples / kBeatsPerLoop;
constexpr int kRootNote = 60;   // middle C
// The loop's chords, a bar each, as semitones above the root.
constexpr int kChords[4][3] = {{0, 4, 7}, {7, 11, 14}, {9, 12, 16}, {5, 9, 12}};

// A small deterministic generator (xorshift32).
struct Random
{
    uint32_t state;
    // Xorshift never leaves a zero state, so a zero seed is replaced by a fixed nonzero one.
    explicit Random(uint32_t seed) : state(seed != 0 ? seed : 0x9e3779b9u) {}
    uint32_t Next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // Uses the low 24 bits, which a float holds exactly: 0 gives -1.0, 0x800000 gives 0.0 and the
    // largest value stays just below 1.0.
    float Signed() { return static_cast<float>(Next() & 0xffffff) / static_cast<float>(0x800000) - 1.0f; }
};

size_t Samples(double seconds)
{
    return static_cast<size_t>(std::max(1.0, std::round(seconds * kRate)));
}

// A voice with a few harmonics, brighter with more of them.
double Voice(double phase, int harmonics)
{
    double value = 0.0;
    for (int h = 1; h <= harmonics; ++h)
        value += std::sin(phase * h) / h;
    return value * 0.6;
}

// Adds one plucked or held note at a sample offset, wrapping round the loop's end so the loop
// joins at sample 0.
void AddNote(std::vector<float>& out, size_t start, size_t length, double frequency, double level, int harmonics, double decay)
{
    const size_t size = out.size();
    for (size_t i = 0; i < length; ++i)
    {
        const double t = static_cast<double>(i) / kRate;
        const double attack = std::min(1.0, t / 0.005);
        const double release = std::min(1.0, static_cast<double>(length - i) / (0.01 * kRate));
        const double envelope = attack * release * std::exp(-t * decay);
        // The wrap is needed by the arpeggio: its last note starts at sample 173643 and lasts
        // 5512, so its final 2755 samples land at the start of the loop.
        out[(start + i) % size] += static_cast<float>(level * envelope * Voice(kTwoPi * frequency * t, harmonics));
    }
}

void AddPad(std::vector<float>& out, int transpose)
{
    for (int bar = 0; bar < 4; ++bar)
        for (int tone : kChords[bar])
            AddNote(out, static_cast<size_t>(bar) * 4 * kSamplesPerBeat, 4 * kSamplesPerBeat, NoteFrequency(kRootNote + transpose + tone), 0.09, 4, 0.4);
}

void AddBass(std::vector<float>& out, int transpose)
{
    for (int beat = 0; beat < kBeatsPerLoop; ++beat)
        AddNote(out, static_cast<size_t>(beat) * kSamplesPerBeat, kSamplesPerBeat, NoteFrequency(kRootNote - 24 + transpose + kChords[beat / 4][0]), 0.3, 2, 3.0);
}

void AddHats(std::vector<float>& out, uint32_t seed)
{
    Random random(seed ^ 0x51u);
    const size_t length = Samples(0.04);
    for (int eighth = 1; eighth < 2 * kBeatsPerLoop; eighth += 2)
    {
        float previous = 0.0f;
        for (size_t i = 0; i < length; ++i)
        {
            const float noise = random.Signed();
            const double envelope = std::exp(-static_cast<double>(i) / kRate * 90.0);
            // Multiplying before halving keeps the odd beat length of 11025 from being rounded
            // early: eighth 3 lands at 16537, not 16536. Subtracting the previous sample thins out
            // the low end of the noise.
            out[(static_cast<size_t>(eighth) * kSamplesPerBeat / 2 + i) % out.size()] += static_cast<float>(0.12 * envelope * (noise - previous));
            previous = noise;
        }
    }
}

void AddKick(std::vector<float>& out)
{
    const size_t length = Samples(0.18);
    for (int beat = 0; beat < kBeatsPerLoop; beat += 2)
    {
        double phase = 0.0;
        for (size_t i = 0; i < length; ++i)
        {
            const double t = static_cast<double>(i) / kRate;
            // The pitch falls from 120 Hz towards 50 Hz, so the phase is summed sample by sample;
            // the current frequency times t would give the wrong pitch.
            phase += kTwoPi * (50.0 + 70.0 * std::exp(-t * 30.0)) / kRate;
            out[(static_cast<size_t>(beat) * kSamplesPerBeat + i) % out.size()] += static_cast<float>(0.45 * std::exp(-t * 18.0) * std::sin(phase));
        }
    }
}

void AddArpeggio(std::vector<float>& out, int transpose)
{
    for (int sixteenth = 0; sixteenth < 4 * kBeatsPerLoop; ++sixteenth)
    {
        const int* chord = kChords[sixteenth / 16];
        // Cycles through the three chord tones, with the second four of every eight steps an
        // octave up: sixteenth 21 takes tone 0 of chord 1, which is 7, and adds 12 to give 19.
        const int tone = chord[sixteenth % 3] + (sixteenth % 8 >= 4 ? 12 : 0);
        AddNote(out, static_cast<size_t>(sixteenth) * kSamplesPerBeat / 4, kSamplesPerBeat / 2, NoteFrequency(kRootNote + 12 + transpose + tone), 0.12, 3, 9.0);
    }
}

void AddLead(std::vector<float>& out, int transpose, uint32_t seed)
{
    Random random(seed ^ 0xa5u);
    for (int beat = 0; beat < kBeatsPerLoop; ++beat)
    {
        if (random.Next() % 4 == 0)
            continue;
        // A rest uses one random draw and a note two, so adding or reordering draws changes the
        // melody that a seed gives.
        const int tone = kChords[beat / 4][random.Next() % 3] + 12;
        AddNote(out, static_cast<size_t>(beat) * kSamplesPerBeat, kSamplesPerBeat, NoteFrequency(kRootNote + transpose + tone), 0.14, 5, 2.0);
    }
}

void Normalise(std::vector<float>& samples, double peak)
{
    float loudest = 0.0f;
    for (float sample : samples)
        loudest = std::max(loudest, std::fabs(sample));
    // Silence is left as it is, which avoids dividing by zero when Loop is asked for no parts.
    if (loudest > 0.0f)
        for (float& sample : samples)
            sample = static_cast<float>(sample * peak / loudest);
}
}

double NoteFrequency(int midiNote)
{
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

std::vector<float> Loop(uint32_t parts, int transpose, uint32_t seed)
{
    std::vector<float> out(kLoopSamples, 0.0f);
    if (parts & kPad)
        AddPad(out, transpose);
    if (parts & kBass)
        AddBass(out, transpose);
    if (parts & kHats)
        AddHats(out, seed);
    if (parts & kKick)
        AddKick(out);
    if (parts & kArpeggio)
        AddArpeggio(out, transpose);
    if (parts & kLead)
        AddLead(out, transpose, seed);
    Normalise(out, 0.7);
    return out;
}

std::vector<float> Tone(double frequency, double seconds, double level)
{
    return Chord({frequency}, seconds, level);
}

std::vector<float> Chord(const std::vector<double>& frequencies, double seconds, double level)
{
    std::vector<float> out(Samples(seconds), 0.0f);
    // The notes share the level, so a bigger chord does not peak higher, and the decay follows the
    // length: a chord has fallen to about 5 % (e^-3) by its end.
    for (double frequency : frequencies)
        AddNote(out, 0, out.size(), frequency, level / frequencies.size(), 1, 3.0 / seconds);
    return out;
}

std::vector<float> Arpeggio(const std::vector<double>& frequencies, double noteSeconds, double level)
{
    const size_t step = Samples(noteSeconds);
    // Three extra steps let the last note ring for four: three notes make six steps, and the third
    // runs from step 2 to the end.
    std::vector<float> out(step * (frequencies.size() + 3), 0.0f);
    for (size_t i = 0; i < frequencies.size(); ++i)
        AddNote(out, i * step, out.size() - i * step, frequencies[i], level * 0.6, 3, 2.5);
    Normalise(out, level);
    return out;
}

std::vector<float> Sweep(double fromFrequency, double toFrequency, double seconds, double level)
{
    std::vector<float> out(Samples(seconds), 0.0f);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = static_cast<double>(i) / out.size();
        phase += kTwoPi * (fromFrequency + (toFrequency - fromFrequency) * t) / kRate;
        const double envelope = std::min(1.0, t * 20.0) * std::min(1.0, (1.0 - t) * 10.0);
        out[i] = static_cast<float>(level * envelope * Voice(phase, 3));
    }
    return out;
}

std::vector<float> Noise(double seconds, double brightness, double swell, uint32_t seed, double level)
{
    Random random(seed);
    std::vector<float> out(Samples(seconds), 0.0f);
    double low = 0.0;
    const double smoothing = 0.05 + 0.9 * brightness;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = static_cast<double>(i) / out.size();
        // A one-pole low-pass: a factor of 0.05 (brightness 0) follows the noise slowly and sounds
        // dull, 0.95 (brightness 1) follows it almost at once.
        low += (random.Signed() - low) * smoothing;
        // The swell is a fraction of the length. The squared fall below already acts during it, so
        // a swell of 0.5 is loudest a third of the way through.
        const double rise = swell > 0.0 ? std::min(1.0, t / swell) : std::min(1.0, t * 200.0);
        out[i] = static_cast<float>(level * rise * std::pow(1.0 - t, 2.0) * low * 2.0);
    }
    return out;
}

std::vector<float> Impact(int level, uint32_t seed)
{
    const int clamped = std::clamp(level, 1, 5);
    // Level 1 lasts 0.18 s and starts at 128 Hz; level 5 lasts 0.42 s and starts at 80 Hz. The
    // noise takes 60 % of that time, so mixing it in does not lengthen the sound.
    const double seconds = 0.12 + 0.06 * clamped;
    std::vector<float> out = Sweep(140.0 - 12.0 * clamped, 45.0, seconds, 0.25 + 0.12 * clamped);
    MixInto(out, Noise(seconds * 0.6, 0.5, 0.0, seed, 0.1 + 0.06 * clamped));
    return out;
}

void MixInto(std::vector<float>& a, const std::vector<float>& b, double gain)
{
    if (a.size() < b.size())
        a.resize(b.size(), 0.0f);
    for (size_t i = 0; i < b.size(); ++i)
        a[i] += static_cast<float>(b[i] * gain);
}
}
