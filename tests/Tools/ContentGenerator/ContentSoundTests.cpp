/*
 * Splits the built sound bank file into its one-sound banks and checks them against the
 * generator's list of sounds. ClipBanks keeps the file's order, so index i names the same clip in
 * the banks and in GameSounds(), and the tests compare the two counts before they rely on that.
 * From there a clip is either opened through an offline kit, written out for ffprobe, or read
 * directly as samples. The last two tests look at the list's paths alone and need no built file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>

#include "Game/Content/ContentNames.h"
#include "Platform/AudioKit/AudioKit.h"
#include "Platform/AudioKit/SampleBank.h"
#include "Tools/ContentGenerator/GameSounds.h"
#include "Tools/ContentGenerator/ResourceFile.h"
#include "Tools/ContentGenerator/SoundSynth.h"
#include "tests/TestSupport/PcmTestSignals.h"
#include "tests/TestSupport/PlayerProcess.h"

namespace
{
// A file that cannot be opened gives an empty vector, hence no banks, and the tests then fail at
// their first check of the bank count or index.
std::vector<unsigned char> BuiltSoundBank()
{
    std::ifstream file(ToolsFolder() / "GameBundle/Data" / ResourceFile::kSoundBankFileName, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// A clip's bank (of its one sound) within the built file: where it starts, how long it is, and
// its sound's entry, whose offset counts from the bank's start.
struct ClipBank
{
    size_t start = 0;
    size_t length = 0;
    AudioKit::SampleBankEntry entry;
};

// The file's banks one after the other, in the clips' order; empty when one cannot be read.
std::vector<ClipBank> ClipBanks(const std::vector<unsigned char>& file)
{
    // Nothing in the file lists where the banks start, so each start follows from the bank before
    // it. A bank ends where its sound's data ends: with an entry offset of 100 and a size of 900
    // it is 1000 bytes long, and the next is read 1000 bytes further on. The banks must therefore
    // lie without gaps.
    std::vector<ClipBank> banks;
    for (size_t at = 0; at < file.size();)
    {
        std::vector<AudioKit::SampleBankEntry> entries;
        const size_t left = file.size() - at;
        // One bad table, or a bank with no sound or several, discards the banks already found too,
        // so a caller never works with part of a file.
        if (AudioKit::ReadSampleBankTable(file.data() + at, left, left, entries) != AudioKit::OK || entries.size() != 1)
            return {};
        const ClipBank bank{at, static_cast<size_t>(entries[0].offset + entries[0].size), entries[0]};
        banks.push_back(bank);
        at += bank.length;
    }
    return banks;
}

// A clip's file bytes: its bank's one sound.
const unsigned char* ClipData(const std::vector<unsigned char>& file, const ClipBank& bank) { return file.data() + bank.start + bank.entry.offset; }

// An offline kit that opens one clip's bank from the built file and frees it at the end.
class BankKit
{
public:
    // The checks here are EXPECT because ASSERT returns from its function, which a constructor
    // does not allow. The result of opening the bank is kept instead, for the test to assert
    // before it uses Bank().
    BankKit(const std::vector<unsigned char>& file, const ClipBank& clip)
    {
        EXPECT_EQ(AudioKit::OK, AudioKit::System_Create(&m_System));
        EXPECT_EQ(AudioKit::OK, m_System->setOutput(AudioKit::OUTPUTTYPE_OFFLINE));
        EXPECT_EQ(AudioKit::OK, m_System->init(32, 0, nullptr));
        AudioKit::CreateSoundExInfo info = {};
        info.cbSize = sizeof(info);
        // A memory pointer carries no size. This one limits the kit to the clip's own bank, though
        // the buffer goes on with the banks after it.
        info.length = static_cast<unsigned int>(clip.length);
        info.suggestedSoundType = AudioKit::SOUND_TYPE_SAMPLEBANK;
        m_Result = m_System->createSound(reinterpret_cast<const char*>(file.data() + clip.start), AudioKit::MODE_OPENMEMORY | AudioKit::MODE_CREATESAMPLE, &info,
                                         &m_Bank);
    }
    ~BankKit()
    {
        // The bank stays null when opening failed. It is released before the system that created
        // it.
        if (m_Bank != nullptr)
            m_Bank->release();
        m_System->release();
    }
    AudioKit::Result OpenResult() const { return m_Result; }
    AudioKit::Sound* Bank() const { return m_Bank; }

private:
    AudioKit::System* m_System = nullptr;
    AudioKit::Sound* m_Bank = nullptr;
    AudioKit::Result m_Result = AudioKit::OK;
};

// The 16-bit samples of a plain PCM WAV file (its data chunk after the 44-byte header).
std::vector<float> WavSamples(const unsigned char* file, size_t size)
{
    std::vector<float> samples;
    // Samples are little-endian, and the cast to int16_t gives them their sign: bytes 00 80 make
    // 0x8000, which becomes -32768 and so -1.0. An odd last byte is left out, and a file of 45
    // bytes or less gives no samples.
    for (size_t at = 44; at + 1 < size; at += 2)
        samples.push_back(static_cast<int16_t>(file[at] | (file[at + 1] << 8)) / 32768.0f);
    return samples;
}

// The sound's index, which is also its bank's. An unknown path gives the list's size, one past the
// last valid index.
size_t IndexOf(const std::string& path)
{
    const std::vector<GameSound>& sounds = GameSounds();
    for (size_t i = 0; i < sounds.size(); ++i)
        if (sounds[i].path == path)
            return i;
    return sounds.size();
}
}

TEST(ContentSoundTest, EveryClipDecodesThroughTheEnginesDecoderAndLayersShareOneLength)
{
    const std::vector<unsigned char> file = BuiltSoundBank();
    const std::vector<ClipBank> banks = ClipBanks(file);
    const std::vector<GameSound>& sounds = GameSounds();
    // Fatal, because the loop uses a bank's index to read the sounds as well.
    ASSERT_EQ(banks.size(), sounds.size());
    for (size_t i = 0; i < banks.size(); ++i)
    {
        // Each clip opens a bank of its own sound alone.
        BankKit kit(file, banks[i]);
        ASSERT_EQ(kit.OpenResult(), AudioKit::OK) << sounds[i].path;
        int count = 0;
        kit.Bank()->getNumSubSounds(&count);
        ASSERT_EQ(count, 1) << sounds[i].path;
        AudioKit::Sound* clip = nullptr;
        ASSERT_EQ(kit.Bank()->getSubSound(0, &clip), AudioKit::OK) << sounds[i].path;
        unsigned int length = 0;
        EXPECT_EQ(clip->getLength(&length, AudioKit::TIMEUNIT_PCM), AudioKit::OK) << sounds[i].path;
        EXPECT_GT(length, 0u) << sounds[i].path;
        // The length is counted in samples, so every sound that is not an effect must decode to
        // exactly kLoopSamples, with no tolerance.
        if (sounds[i].form != GameSound::Form::kEffect)
        {
            EXPECT_EQ(length, static_cast<unsigned int>(SoundSynth::kLoopSamples)) << sounds[i].path;
        }
    }
}

TEST(ContentSoundTest, ClipFilesOfEachFormAreReadByFFprobeInTheirFormat)
{
    // One clip of each form: a probe costs about 140 ms of start-up, too much for all of them.
    const std::vector<unsigned char> file = BuiltSoundBank();
    const std::vector<ClipBank> banks = ClipBanks(file);
    const std::vector<GameSound>& sounds = GameSounds();
    ASSERT_EQ(banks.size(), sounds.size());
    std::map<GameSound::Form, size_t> firstOfForm;
    // emplace leaves an existing key alone, so each form keeps the index of its first clip.
    for (size_t i = 0; i < sounds.size(); ++i)
        firstOfForm.emplace(sounds[i].form, i);
    ASSERT_EQ(firstOfForm.size(), 3u);
    TemporaryFolder folder;
    for (const auto& [form, index] : firstOfForm)
    {
        const std::string clipFile = folder.Path() + "/" + std::to_string(index);
        // The stream is a temporary that closes at the end of this statement, so the whole clip is
        // on disk before ffprobe opens it.
        std::ofstream(clipFile, std::ios::binary)
            .write(reinterpret_cast<const char*>(ClipData(file, banks[index])), static_cast<std::streamsize>(banks[index].entry.size));
        const ProcessResult probe = RunCommand("ffprobe -v error -select_streams a:0 -show_entries stream=codec_name,channels,sample_rate -of csv=p=0 '" + clipFile + "'");
        // ffprobe prints the fields in its own order, not in the order asked for: the sample rate
        // comes before the channel count.
        const std::string codec = form == GameSound::Form::kEffect ? "pcm_s16le" : "vorbis";
        EXPECT_EQ(probe.output, codec + ",22050,1\n") << sounds[index].path;
    }
}

TEST(ContentSoundTest, TheCountdownBeepSoundsAtItsPitch)
{
    const std::vector<unsigned char> file = BuiltSoundBank();
    const std::vector<ClipBank> banks = ClipBanks(file);
    const size_t beep = IndexOf(Content::Audio::kModeClipG);
    ASSERT_LT(beep, banks.size());
    // Reading the clip as WAV samples relies on the beep being stored as PCM, not as Vorbis.
    const std::vector<float> samples = WavSamples(ClipData(file, banks[beep]), banks[beep].entry.size);
    const double at880 = pcmsignals::PowerAt(samples, 880.0, SoundSynth::kRate);
    // Twenty times the power is about 13 dB. The list holds the octaves below and above, so a beep
    // an octave off fails too.
    for (double other : {440.0, 660.0, 1100.0, 1760.0})
        EXPECT_GT(at880, 20.0 * pcmsignals::PowerAt(samples, other, SoundSynth::kRate)) << other;
}

TEST(ContentSoundTest, EverySoundGroupClipFollowsTheNamingRuleAndEachGroupHasTwoTakesOrMore)
{
    namespace A = Content::Audio;
    // Neither number may start with a zero, so 01 is refused and cannot stand beside 1 as the same
    // take.
    const std::regex rule(std::string(A::kGroupPrefix) + "([1-9][0-9]*)" + A::kGroupSeparator + "([1-9][0-9]*)");
    const std::string folder = std::string(A::kGroupFolder) + "/";
    std::map<int, std::set<int>> takes;
    for (const GameSound& sound : GameSounds())
    {
        // rfind from position 0 can match only at the start, which makes this a prefix test.
        if (sound.path.rfind(folder, 0) != 0)
            continue;
        std::smatch match;
        const std::string name = sound.path.substr(folder.size());
        ASSERT_TRUE(std::regex_match(name, match, rule)) << name;
        takes[std::stoi(match[1])].insert(std::stoi(match[2]));
    }
    // Ten distinct keys, each checked below to lie from 1 to 10, mean that no group number is
    // skipped.
    ASSERT_EQ(takes.size(), 10u);
    for (const auto& [group, groupTakes] : takes)
    {
        EXPECT_TRUE(group >= 1 && group <= 10) << group;
        EXPECT_GE(groupTakes.size(), 2u) << group;
    }
}

TEST(ContentSoundTest, EveryClipHasAPathOfItsOwn)
{
    // The registry's 14 music and long clips and 139 sound loads (40 of them the sound groups'),
    // the fuse's tick, the pickup clip and the pager clip.
    EXPECT_EQ(GameSounds().size(), 14u + 139u + 3u);
    std::set<std::string> paths;
    for (const GameSound& sound : GameSounds())
        EXPECT_TRUE(paths.insert(sound.path).second) << sound.path;
}
