#pragma once
#include <cstdint>
#include <vector>

// The game's sounds, synthesised at one rate. Music is a four-bar chord loop (C, G, A minor, F)
// at one tempo, so every loop and layer lasts exactly kLoopSamples and layers started together
// stay in step; effects are enveloped tones, chords, sweeps and noise bursts.
namespace SoundSynth
{
constexpr int kRate = 22050;
constexpr int kBeatsPerLoop = 16;
constexpr double kBeatsPerMinute = 120.0;
constexpr int kLoopSamples = static_cast<int>(kBeatsPerLoop * 60.0 / kBeatsPerMinute * kRate);

// The parts of a loop; music plays several, a layer one.
enum Part : uint32_t
{
    kPad = 1,
    kBass = 2,
    kHats = 4,
    kKick = 8,
    kArpeggio = 16,
    kLead = 32,
};

// A loop of the parts, transposed by semitones; the seed chooses the lead's notes.
std::vector<float> Loop(uint32_t parts, int transpose, uint32_t seed);

std::vector<float> Tone(double frequency, double seconds, double level = 0.5);
std::vector<float> Chord(const std::vector<double>& frequencies, double seconds, double level = 0.5);
// Notes one after another, each ringing on under the next.
std::vector<float> Arpeggio(const std::vector<double>& frequencies, double noteSeconds, double level = 0.5);
std::vector<float> Sweep(double fromFrequency, double toFrequency, double seconds, double level = 0.5);
// Filtered noise: brightness 0 (dull) to 1 (hiss); swell > 0 rises before it falls.
std::vector<float> Noise(double seconds, double brightness, double swell, uint32_t seed, double level = 0.5);
// A thump and a crack whose loudness and length grow with the level (1 to 5).
std::vector<float> Impact(int level, uint32_t seed);
// Mixes b into a (a grows to fit).
void MixInto(std::vector<float>& a, const std::vector<float>& b, double gain = 1.0);

double NoteFrequency(int midiNote);
}
