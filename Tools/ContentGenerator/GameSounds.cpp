/*
 * Builds a list of sound recipes, each a resource path, a form and a function that synthesises the
 * samples, and writes them into a resource file as encoded clips. The list is made once, on first
 * use, and holds no samples: a recipe is rendered only when its sound is written. The form decides
 * the encoding, Ogg Vorbis for music and layers and WAV for effects. Noise and loops are seeded
 * from a hash of the sound's path, so a renamed path changes how such a sound comes out.
 */
#include "Tools/ContentGenerator/GameSounds.h"

#include <algorithm>

#include "Game/Content/ContentNames.h"
#include "Tools/ContentGenerator/ResourceFile.h"
#include "Tools/ContentGenerator/SoundEncoding.h"
#include "Tools/ContentGenerator/SoundSynth.h"

namespace
{
namespace A = Content::Audio;
namespace S = SoundSynth;
using Form = GameSound::Form;

double Note(int midi)
{
    return S::NoteFrequency(midi);
}

// A major chord on the note, rising as an arpeggio: fanfares, jingles and stingers.
std::vector<float> Fanfare(int root, double noteSeconds)
{
    // Offsets of 4, 7 and 12 semitones: a root of 60 plays 60, 64, 67 and 72.
    return S::Arpeggio({Note(root), Note(root + 4), Note(root + 7), Note(root + 12)}, noteSeconds, 0.6);
}

// A vowel-like voice: a tone gliding under a formant of noise.
std::vector<float> Voice(int index)
{
    // Each voice starts 3 semitones above the one before and glides up 5: voice 0 goes from 57 to
    // 62, voice 1 from 60 to 65. Tone and noise are given the same 0.45 length, so they end
    // together.
    std::vector<float> voice = S::Sweep(Note(57 + index * 3), Note(62 + index * 3), 0.45, 0.45);
    S::MixInto(voice, S::Noise(0.45, 0.3, 0.2, TextHash(A::VoicePath(index)), 0.1));
    return voice;
}

void AddMusic(std::vector<GameSound>& sounds)
{
    // The full band; the menu and match tracks differ only in their transposition and in the seed
    // taken from their path.
    const uint32_t band = S::kPad | S::kBass | S::kHats | S::kKick | S::kArpeggio | S::kLead;
    const std::pair<const char*, int> music[] = {{A::kMenuMusic, 0},   {A::kMusicDefault, 2}, {A::kMatchMusic, -3}, {A::kMusicMode5, 5},
                                                 {A::kMusicMode11, -5}, {A::kMusicMode12, 4}, {A::kMusicMode13, -2}, {A::kMusicExtra, 7}};
    // The render function runs long after this loop, so it captures its own copies. The named
    // captures are also needed because C++17 does not let a lambda capture a structured binding
    // directly. The last field marks these tracks as streamed.
    for (const auto& [path, transpose] : music)
        sounds.push_back({path, Form::kMusic, [path = std::string(path), transpose = transpose, band] { return S::Loop(band, transpose, TextHash(path)); }, true});
    const std::pair<const char*, uint32_t> props[] = {{A::kPropClipA, S::kArpeggio | S::kHats}, {A::kPropClipB, S::kPad | S::kKick},
                                                      {A::kPropClipC, S::kBass | S::kHats}, {A::kPropClipD, S::kLead | S::kPad}};
    // Untransposed, and the streamed field is left at its default.
    for (const auto& [path, parts] : props)
        sounds.push_back({path, Form::kMusic, [path = std::string(path), parts = parts] { return S::Loop(parts, 0, TextHash(path)); }});
}

// The layers: each list is one part, its four elements the player slots an octave or a voicing
// apart; the lobby and common layers are the quiet pad and the drums.
void AddLayers(std::vector<GameSound>& sounds)
{
    const std::pair<const char*, uint32_t> lists[] = {
        {A::kPlayerClipsX1, S::kBass},     {A::kPlayerClipsY1, S::kArpeggio},         {A::kPlayerClipsX5, S::kPad},
        {A::kPlayerClipsY5, S::kLead},     {A::kPlayerClipsX6, S::kBass | S::kKick},  {A::kPlayerClipsY6, S::kArpeggio | S::kHats},
        {A::kPlayerClipsX1Alt, S::kLead | S::kBass}, {A::kPlayerClipsY1Alt, S::kPad | S::kArpeggio}};
    for (const auto& [list, parts] : lists)
        for (int slot = 0; slot < A::kPlayerListLength; ++slot)
        {
            const std::string path = A::ListElementPath(list, slot);
            // The slot's transposition in semitones: odd slots go up 12, and slots 2 and 3 go down
            // 5, so slots 0 to 3 play at 0, +12, -5 and +7. The path is captured by value, as it
            // is local to the loop.
            sounds.push_back({path, Form::kLayer, [path, parts = parts, slot] { return S::Loop(parts, (slot % 2) * 12 - (slot / 2) * 5, TextHash(path)); }});
        }
    sounds.push_back({A::kLobbyLayerClip, Form::kLayer, [] { return S::Loop(S::kPad, 0, TextHash(A::kLobbyLayerClip)); }});
    sounds.push_back({A::kLayerCommonClip, Form::kLayer, [] { return S::Loop(S::kKick | S::kHats, 0, TextHash(A::kLayerCommonClip)); }});
}

// Stores the render function without calling it. What it captures has to outlive the call, so the
// callers capture by value.
void AddEffect(std::vector<GameSound>& sounds, const std::string& path, std::function<std::vector<float>()> render)
{
    sounds.push_back({path, Form::kEffect, std::move(render)});
}

// Per-player cue lists: each slot a note of its own.
void AddPlayerCues(std::vector<GameSound>& sounds)
{
    const std::pair<const char*, int> lists[] = {{A::kPlayerClipsX2, 72}, {A::kPlayerClipsY2, 67}, {A::kPlayerClipsX3, 76},
                                                 {A::kPlayerClipsY3, 64}, {A::kPlayerClipsX4, 79}, {A::kPlayerClipsY4, 60}};
    // Each slot plays a note and the fifth above it, two semitones higher per slot: from a base of
    // 72, slot 0 plays 72 and 79, and slot 1 plays 74 and 81.
    for (const auto& [list, base] : lists)
        for (int slot = 0; slot < A::kPlayerListLength; ++slot)
            AddEffect(sounds, A::ListElementPath(list, slot), [note = base + slot * 2] { return S::Chord({Note(note), Note(note + 7)}, 0.25); });
}

void AddEffects(std::vector<GameSound>& sounds)
{
    AddEffect(sounds, A::kModeTweenClip, [] { return S::Sweep(Note(60), Note(72), 0.3); });
    AddEffect(sounds, A::kStingerA, [] { return Fanfare(60, 0.12); });
    AddEffect(sounds, A::kStingerB, [] { return Fanfare(65, 0.12); });
    AddEffect(sounds, A::kModeClipA, [] { return S::Chord({Note(60), Note(64), Note(67)}, 0.6); });
    // A minor chord (3 then 4 semitones), where the one before is major (4 then 3).
    AddEffect(sounds, A::kModeClipB, [] { return S::Chord({Note(62), Note(65), Note(69)}, 0.6); });
    AddEffect(sounds, A::kModeClipC, [] { return S::Sweep(Note(72), Note(60), 0.35); });
    AddEffect(sounds, A::kModeClipD, [] { return S::Tone(Note(84), 0.12); });
    AddEffect(sounds, A::kModeClipE, [] { return Fanfare(67, 0.1); });
    AddEffect(sounds, A::kModeClipF, [] { return S::Noise(0.4, 0.7, 0.0, TextHash(A::kModeClipF)); });
    // The round countdown: two beeps and the go.
    AddEffect(sounds, A::kModeClipG, [] { return S::Tone(880.0, 0.18); });
    AddEffect(sounds, A::kModeClipH, [] { return S::Tone(880.0, 0.18); });
    // Twice the beeps' frequency, so an octave higher, and more than twice as long.
    AddEffect(sounds, A::kModeClipI, [] { return S::Tone(1760.0, 0.4); });
    AddEffect(sounds, A::kModeClipJ, [] { return S::Sweep(Note(55), Note(79), 0.5); });
    // The sweep before it run backwards; the flip and the boost and shrink pairs below are
    // mirrored the same way.
    AddEffect(sounds, A::kModeClipK, [] { return S::Sweep(Note(79), Note(55), 0.5); });
    AddEffect(sounds, A::kModeClipL, [] { return Fanfare(72, 0.09); });
    AddEffect(sounds, A::kModeClipM, [] { return S::Chord({Note(57), Note(60), Note(64)}, 0.8); });
    AddEffect(sounds, A::kFlipClipA, [] { return S::Sweep(Note(67), Note(74), 0.15); });
    AddEffect(sounds, A::kFlipClipB, [] { return S::Sweep(Note(74), Note(67), 0.15); });
    AddEffect(sounds, A::kLeaveClip, [] { return S::Sweep(Note(64), Note(52), 0.4); });
    AddEffect(sounds, A::kCharacterClip, [] { return S::Impact(2, TextHash(A::kCharacterClip)); });
    // The three cues differ only in their root, and the roots 64, 67 and 71 themselves spell a
    // minor chord.
    AddEffect(sounds, A::kCueTrioA, [] { return Fanfare(64, 0.1); });
    AddEffect(sounds, A::kCueTrioB, [] { return Fanfare(67, 0.1); });
    AddEffect(sounds, A::kCueTrioC, [] { return Fanfare(71, 0.1); });
    for (int index = 0; index < A::kVoiceCount; ++index)
        AddEffect(sounds, A::VoicePath(index), [index] { return Voice(index); });
    // Later cheers get larger first and second noise arguments, index 0 taking 1.4 and 0.35 and
    // index 1 taking 1.6 and 0.45. The path is built again inside the function, so only the index
    // is captured.
    for (int index = 0; index < A::kCheerCount; ++index)
        AddEffect(sounds, A::ListElementPath(A::kCheerClips, index),
                  [index] { return S::Noise(1.4 + 0.2 * index, 0.35 + 0.1 * index, 0.35, TextHash(A::ListElementPath(A::kCheerClips, index)), 0.6); });
    AddEffect(sounds, A::kStartClip, [] { return Fanfare(60, 0.15); });
    AddEffect(sounds, A::kPlayerClip, [] { return S::Tone(Note(76), 0.2); });
    // A player joins: two notes rising together.
    AddEffect(sounds, A::kJoinClip, [] { return S::Arpeggio({Note(67), Note(72)}, 0.08); });
    // The three theme clips are the same fanfare on roots 62, 57 and 69.
    AddEffect(sounds, A::kThemeClipDefault, [] { return Fanfare(62, 0.14); });
    AddEffect(sounds, A::kThemeClipAlt1, [] { return Fanfare(57, 0.14); });
    AddEffect(sounds, A::kThemeClipAlt2, [] { return Fanfare(69, 0.14); });
    AddEffect(sounds, A::kBoostClip, [] { return S::Sweep(Note(48), Note(72), 0.6); });
    AddEffect(sounds, A::kShrinkClip, [] { return S::Sweep(Note(72), Note(48), 0.6); });
    // Impacts by hit level.
    for (int level = 1; level <= A::kCharacterRandomCount; ++level)
        AddEffect(sounds, A::ListElementPath(A::kCharacterRandomClips, level - 1),
                  [level] { return S::Impact(level, TextHash(A::ListElementPath(A::kCharacterRandomClips, level - 1))); });
    // Called in the middle of the effects, so the cues' place in the list, and so in the written
    // resources, is here.
    AddPlayerCues(sounds);
    // The fuse's tick: a short bright click.
    AddEffect(sounds, A::kTickClip, [] { return S::Tone(Note(96), 0.04, 0.6); });
    AddEffect(sounds, Content::Flow::kPickupClip, [] { return S::Arpeggio({Note(72), Note(76), Note(79)}, 0.05); });
    // The pager's page turn: a soft swish.
    AddEffect(sounds, Content::Flow::kPagerClip, [] { return S::Noise(0.18, 0.6, 0.4, TextHash(Content::Flow::kPagerClip), 0.4); });
}

// The sound groups: each group a chord of its own, each take a voicing of it (clicks, pops and
// ticks of the pop-ups, buttons and standings).
void AddGroups(std::vector<GameSound>& sounds)
{
    // Groups and takes count from 1, unlike the list elements above, which count from 0.
    for (int group = 1; group <= A::kGroupCount; ++group)
        for (int take = 1; take <= A::kTakesPerGroup; ++take)
            AddEffect(sounds, A::GroupClipPath(group, take), [group, take] {
                // Two semitones per group and one per take, so group 1 starts at 60 and group 2 at
                // 62.
                const int root = 58 + group * 2 + (take - 1);
                // Odd takes raise the middle note from a major third to a fourth. Group 1, take 1
                // plays 60, 65 and 67 for 0.14; take 2 plays 61, 65 and 68 for 0.16.
                return S::Chord({Note(root), Note(root + 4 + (take % 2)), Note(root + 7)}, 0.12 + 0.02 * take);
            });
}

// The order of these calls is the order in which the sounds are written. Nothing here checks for
// duplicates, so each path has to be added once.
std::vector<GameSound> MakeSounds()
{
    std::vector<GameSound> sounds;
    AddMusic(sounds);
    AddLayers(sounds);
    AddEffects(sounds);
    AddGroups(sounds);
    return sounds;
}
}

const std::vector<GameSound>& GameSounds()
{
    // A local static is initialised on the first call, even with several threads calling, and the
    // returned reference stays good until the program ends.
    static const std::vector<GameSound> sounds = MakeSounds();
    return sounds;
}

namespace
{
void AddSound(ResourceFile& resources, const GameSound& sound)
{
    // Rendered here and freed on return, so the raw samples of only one sound are held at a time
    // in a writing loop.
    const std::vector<float> samples = sound.render();
    // This flag both picks the encoder and tells AddClip the format, so the two cannot disagree. A
    // form added to the enum would be encoded as Vorbis unless it is handled here.
    const bool vorbis = sound.form != GameSound::Form::kEffect;
    resources.AddClip(sound.path, vorbis ? EncodeOggVorbis(samples, S::kRate, TextHash(sound.path)) : EncodeWav(samples, S::kRate), vorbis,
                      S::kRate, samples.size(), sound.streamed);
}
}

void DescribeGameSounds(ResourceFile& resources)
{
    for (const GameSound& sound : GameSounds())
        AddSound(resources, sound);
}

// Goes through the recipes, not the paths, so clips are written in list order whatever order the
// caller gives. A path listed twice is written once, one that matches no recipe is passed over
// silently, and an empty list writes nothing.
void DescribeGameSoundsOf(ResourceFile& resources, const std::vector<std::string>& paths)
{
    for (const GameSound& sound : GameSounds())
        if (std::find(paths.begin(), paths.end(), sound.path) != paths.end())
            AddSound(resources, sound);
}
