// Damaged sound bytes give an error result or a playable sound, never a crash.
#include <fstream>
#include <iterator>
#include <random>

#include "OfflineKit.h"
#include "Platform/AudioKit/SampleBank.h"
#include "Platform/AudioKit/SampleBankFuzzEntry.h"
#include "ToolMadeSounds.h"

using namespace audiokit_test;

namespace
{
// Opens the bytes from memory and, if that works, plays and renders four blocks, so that damage
// which shows only while decoding is reached too. The result of the open is returned, and a
// refused sound is neither played nor released.
AudioKit::Result OpenAndPlay(OfflineKit& kit, const std::vector<unsigned char>& bytes, AudioKit::Mode mode = AudioKit::MODE_CREATESAMPLE)
{
    AudioKit::CreateSoundExInfo info = {};
    info.cbSize = sizeof(info);
    // With MODE_OPENMEMORY the name argument carries the bytes themselves, so their count has to
    // be given here.
    info.length = static_cast<unsigned int>(bytes.size());
    AudioKit::Sound* sound = nullptr;
    AudioKit::Result result = kit.system->createSound(reinterpret_cast<const char*>(bytes.data()), AudioKit::MODE_OPENMEMORY | AudioKit::MODE_LOOP_OFF | mode, &info, &sound);
    if (result != AudioKit::OK)
        return result;
    kit.Play(sound);
    kit.Render(4 * kBlock);
    EXPECT_EQ(AudioKit::OK, sound->release());
    return result;
}
}

TEST(AudioKitBadInput, TruncatedAndCorruptFilesNeverCrash)
{
    ToolMadeSounds tools;
    ASSERT_TRUE(tools.MakeSine("sine.wav", 0.2));
    ASSERT_TRUE(tools.Run("oggenc -Q -o sine.ogg sine.wav"));
    ASSERT_TRUE(tools.Run("lame --quiet -b 128 sine.wav sine.mp3"));
    OfflineKit kit;
    // The fixed seed gives the same file bytes the same damage in each run, so a crash can be
    // repeated. The three files share one generator, so changing their order changes the damage.
    std::mt19937 random(20261217);
    for (const char* name : {"sine.wav", "sine.ogg", "sine.mp3"})
    {
        std::vector<unsigned char> whole = tools.ReadBytes(name);
        // Keeps the fixed cuts inside the file: with 201 bytes a third is 67, still more than the
        // longest fixed cut of 60.
        ASSERT_GT(whole.size(), 200u);
        for (size_t length : {size_t(1), size_t(4), size_t(12), size_t(30), size_t(60), whole.size() / 3, whole.size() - 1})
        {
            std::vector<unsigned char> cut(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(length));
            AudioKit::Result result = OpenAndPlay(kit, cut);
            // Twelve bytes or fewer must be refused. A longer cut may open or fail, as long as
            // nothing crashes.
            if (length <= 12)
            {
                EXPECT_NE(AudioKit::OK, result) << name << " cut to " << length;
            }
            // The same cut is opened again as a stream, with either result accepted.
            OpenAndPlay(kit, cut, AudioKit::MODE_CREATESTREAM);
        }
        for (int round = 0; round < 40; ++round)
        {
            std::vector<unsigned char> corrupt = whole;
            // Even rounds put all eight writes in the first 64 bytes, where the headers are; odd
            // rounds spread them over the whole file.
            for (int i = 0; i < 8; ++i)
                corrupt[random() % std::min<size_t>(corrupt.size(), round % 2 == 0 ? 64 : corrupt.size())] = static_cast<unsigned char>(random());
            OpenAndPlay(kit, corrupt, round % 3 == 0 ? AudioKit::MODE_CREATECOMPRESSEDSAMPLE : AudioKit::MODE_CREATESAMPLE);
        }
    }
}

TEST(AudioKitBadInput, DamagedBankTablesAreRefused)
{
    std::vector<unsigned char> bank = AudioKit::MakeSampleBankFuzzSeed();
    std::vector<AudioKit::SampleBankEntry> entries;
    ASSERT_EQ(AudioKit::OK, AudioKit::ReadSampleBankTable(bank.data(), bank.size(), bank.size(), entries));
    ASSERT_EQ(2u, entries.size());
    // Cut inside the table, data past the end, a count larger than the table, a wrong version.
    EXPECT_EQ(AudioKit::ERR_FILE_BAD, AudioKit::ReadSampleBankTable(bank.data(), 30, 30, entries));
    // The table is complete, but the total size is given one byte short, so the entries' data no
    // longer fits.
    EXPECT_EQ(AudioKit::ERR_FILE_BAD, AudioKit::ReadSampleBankTable(bank.data(), bank.size(), bank.size() - 1, entries));
    std::vector<unsigned char> counted = bank;
    // One changed byte in an otherwise good copy, so the refusal can come from the count alone.
    counted[8] = 200;
    EXPECT_EQ(AudioKit::ERR_FILE_BAD, AudioKit::ReadSampleBankTable(counted.data(), counted.size(), counted.size(), entries));
    std::vector<unsigned char> versioned = bank;
    versioned[4] = 9;
    EXPECT_EQ(AudioKit::ERR_FILE_BAD, AudioKit::ReadSampleBankTable(versioned.data(), versioned.size(), versioned.size(), entries));
    // Bytes that do not start like a bank give ERR_FORMAT, while a damaged bank gives
    // ERR_FILE_BAD.
    EXPECT_EQ(AudioKit::ERR_FORMAT, AudioKit::ReadSampleBankTable(reinterpret_cast<const unsigned char*>("RIFF...."), 8, 8, entries));
    // The good read above filled this list with two entries, so a refused read must not leave old
    // ones behind.
    EXPECT_TRUE(entries.empty());
}

// A bank's entry whose bytes are a bank again: once the fuzzer's input whose first entry is the
// bank's own head (it opened itself until the stack ran out), once a well-formed bank inside another.
TEST(AudioKitBadInput, BanksInsideBanksAreRefused)
{
    std::ifstream file(std::string(QUORL_TEST_SOURCE_DIR) + "/tests/data/fuzz/SampleBankFuzzer/sample-bank-whose-entry-is-its-own-head",
                       std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<unsigned char> selfNested((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A file that could not be opened reads as an empty vector; this stops the test there instead
    // of trying the wrong input.
    ASSERT_EQ(419u, selfNested.size());

    std::vector<AudioKit::SampleBankSound> outer(1);
    // The single entry claims to hold a whole sound file, and the file it holds is a complete
    // bank.
    outer[0].entry.codec = AudioKit::BANK_CODEC_FILE;
    outer[0].data = AudioKit::MakeSampleBankFuzzSeed();
    const std::vector<unsigned char> wellNested = AudioKit::WriteSampleBank(outer);

    OfflineKit kit;
    for (const std::vector<unsigned char>* bank : {&selfNested, &wellNested})
        for (AudioKit::Mode mode : {AudioKit::MODE_CREATESAMPLE, AudioKit::MODE_CREATESTREAM, AudioKit::MODE_CREATECOMPRESSEDSAMPLE})
            EXPECT_EQ(AudioKit::ERR_FILE_BAD, OpenAndPlay(kit, *bank, mode)) << bank->size() << " bytes, mode " << mode;
    // The inner bank on its own opens with its two sounds.
    AudioKit::CreateSoundExInfo info = {};
    info.cbSize = sizeof(info);
    info.length = static_cast<unsigned int>(outer[0].data.size());
    AudioKit::Sound* bank = nullptr;
    // Opening here shows that the refusals above are due to the nesting and not to a fault in the
    // inner bank.
    ASSERT_EQ(AudioKit::OK, kit.system->createSound(reinterpret_cast<const char*>(outer[0].data.data()), AudioKit::MODE_OPENMEMORY, &info, &bank));
    int count = 0;
    EXPECT_EQ(AudioKit::OK, bank->getNumSubSounds(&count));
    EXPECT_EQ(2, count);
    EXPECT_EQ(AudioKit::OK, bank->release());
}

// The fuzz target's body over the seed, its every prefix and seeded random mutations.
TEST(AudioKitBadInput, SampleBankFuzzEntrySurvivesMutations)
{
    std::vector<unsigned char> seed = AudioKit::MakeSampleBankFuzzSeed();
    AudioKit::FuzzSampleBank(seed.data(), seed.size());
    // Starts with no bytes at all and ends one byte short of the seed, whose full length ran just
    // before.
    for (size_t length = 0; length < seed.size(); ++length)
        AudioKit::FuzzSampleBank(seed.data(), length);
    std::mt19937 random(20261218);
    for (int round = 0; round < 5000; ++round)
    {
        std::vector<unsigned char> input = seed;
        // One to four changes, each applied on top of the ones before it.
        int mutations = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < mutations; ++i)
        {
            size_t at = random() % input.size();
            switch (random() % 3)
            {
                // Flips exactly one bit, so the byte is sure to change.
                case 0: input[at] ^= static_cast<unsigned char>(1u << (random() % 8)); break;
                case 1: input[at] = static_cast<unsigned char>(random()); break;
                // Cuts the input after the chosen byte. At least one byte stays, even for at == 0,
                // so the next random() % input.size() never divides by zero.
                default: input.resize(at + 1); break;
            }
        }
        AudioKit::FuzzSampleBank(input.data(), input.size());
    }
}
