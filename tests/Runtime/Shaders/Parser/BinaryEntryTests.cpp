/*
 * Builds binary program entries word by word and checks how ReadBinaryEntry turns them into
 * sub-program records. A small writer appends words and padded strings, and FullEntry uses it to
 * make one entry with something in each list. The first test compares that entry's record with
 * what was written, and the second cuts the same bytes at each shorter length. The later tests
 * cover bare headers, stored channel bindings out of range, the platform and tier filter, and the
 * channel pair check.
 */
#include "tests/Runtime/Shaders/Parser/ParserTestSupport.h"

namespace parsertest
{
using BinaryEntryTest = ParserTest;

namespace
{
// Writes entries in the stored layout: little-endian words, strings padded to 4 bytes.
struct EntryWriter
{
    std::vector<uint8_t> bytes;

    EntryWriter& Word(uint32_t value)
    {
        // Low byte first whatever the host's byte order: 0x304 goes out as 04 03 00 00.
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(uint8_t(value >> shift));
        return *this;
    }
    EntryWriter& String(const std::string& text)
    {
        // The stored length leaves out the padding, so a reader has to step to the next multiple
        // of 4 itself.
        Word(uint32_t(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
        // Padding by the size of the whole buffer works because words and padded strings keep it a
        // multiple of 4 between calls. "code!" adds 4 + 5 bytes, then three zeros.
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
        return *this;
    }
};

std::vector<uint8_t> FullEntry()
{
    EntryWriter entry;
    entry.Word(0x0C02CD60).Word(9).Word(0).Word(0).Word(0);
    entry.Word(2).String("KW_ONE").String("");
    entry.String("code!");
    // The source mask 0x80, a count of 3, then source and slot pairs: 0 to 0, 1 to 2 and 99 to 5.
    // The last pair is dropped, so the slot mask has bits 0 and 2 and the source mask gains bits 0
    // and 1.
    entry.Word(0x80).Word(3).Word(0).Word(0).Word(1).Word(2).Word(99).Word(5);
    entry.Word(2);
    entry.String("Globals").Word(0).Word(2);
    entry.String("_Color").Word(0).Word(1).Word(4).Word(0).Word(0).Word(0);
    // The fifth number after the name is the array size, here 2, and the sixth is the index.
    entry.String("_Matrix").Word(3).Word(4).Word(4).Word(1).Word(2).Word(4);
    entry.String("CB").Word(48).Word(1);
    entry.String("_InCB").Word(0).Word(1).Word(2).Word(0).Word(0).Word(1);
    entry.Word(4);
    // The last word holds the dimension in its low byte and the signed sampler index above it:
    // 0xFFFFFF02 is sampler -1 with dimension 2, and 0x304 is sampler 3 with dimension 4.
    entry.String("_Tex").Word(0).Word(1).Word(0xFFFFFF02);
    entry.String("_Cube").Word(0).Word(2).Word(0x304);
    // The first word after the name picks the list: 0 for textures, 1 for constant buffer
    // bindings, 2 for buffers. The index follows it.
    entry.String("CB").Word(1).Word(6).Word(0);
    entry.String("_Buf").Word(2).Word(7).Word(0);
    return entry.bytes;
}
}

TEST_F(BinaryEntryTest, AFullEntryFillsEveryList)
{
    const std::vector<uint8_t> bytes = FullEntry();
    EXPECT_EQ(9, PeekBinaryEntryProgramType(bytes.data(), bytes.size()));
    std::unique_ptr<ParserSubProgram> record(ReadBinaryEntry(bytes.data(), bytes.size()));
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(9, record->programType);
    EXPECT_EQ(-1, record->binaryIndex);
    EXPECT_TRUE(record->keywords.IsEnabled(ShaderKeywordMap::GetOrCreate("KW_ONE")));
    EXPECT_EQ("code!", std::string(record->data.begin(), record->data.end()));
    EXPECT_EQ(uint32_t(1 << 0 | 1 << 2), record->channelBindings.slotMask);
    EXPECT_EQ(uint32_t(0x80 | 1 << 0 | 1 << 1), record->channelBindings.sourceMask);
    ASSERT_EQ(1u, record->valueParams.size());
    EXPECT_EQ("_Color", record->valueParams[0].name);
    EXPECT_EQ(4, record->valueParams[0].dimension);
    ASSERT_EQ(1u, record->matrixParams.size());
    EXPECT_EQ(kParserValueHalf, record->matrixParams[0].type);
    EXPECT_EQ(2, record->matrixParams[0].arraySize);
    ASSERT_EQ(1u, record->constantBuffers.size());
    EXPECT_EQ(48, record->constantBuffers[0].size);
    EXPECT_EQ(1, record->constantBuffers[0].valueParams.at(0).index);
    ASSERT_EQ(2u, record->textures.size());
    EXPECT_EQ(-1, record->textures[0].samplerIndex);
    EXPECT_EQ(2, record->textures[0].dimension);
    EXPECT_EQ(3, record->textures[1].samplerIndex);
    EXPECT_EQ(4, record->textures[1].dimension);
    EXPECT_EQ(6, record->constantBufferBindings.at(0).index);
    EXPECT_EQ(7, record->buffers.at(0).index);
}

// The lengths run from 0 to one byte short of the whole, so a cut inside a count, a string or the
// last word must give null and not a half-filled record.
TEST_F(BinaryEntryTest, EveryTruncationGivesNoRecord)
{
    const std::vector<uint8_t> bytes = FullEntry();
    for (size_t size = 0; size < bytes.size(); ++size)
        EXPECT_EQ(nullptr, ReadBinaryEntry(bytes.data(), size)) << size;
}

TEST_F(BinaryEntryTest, ShortEntriesPeekButDoNotRead)
{
    EntryWriter entry;
    entry.Word(0x0C02CD60).Word(5);
    EXPECT_EQ(5, PeekBinaryEntryProgramType(entry.bytes.data(), entry.bytes.size()));
    EXPECT_EQ(nullptr, ReadBinaryEntry(entry.bytes.data(), entry.bytes.size()));
    // The peek needs both leading words, 8 bytes; with 7, or with a changed first word, it answers
    // 0.
    EXPECT_EQ(0, PeekBinaryEntryProgramType(entry.bytes.data(), 7));
    entry.bytes[0] ^= 1;
    EXPECT_EQ(0, PeekBinaryEntryProgramType(entry.bytes.data(), entry.bytes.size()));
}

TEST_F(BinaryEntryTest, StoredBindingsOutOfRangeAreIgnored)
{
    EntryWriter entry;
    entry.Word(0x0C02CD60).Word(1).Word(0).Word(0).Word(0).Word(0).Word(0);
    // Of the pairs 2 to 40, -1 to 12 and 1 to 2, the last alone is kept. A slot of 40 would have
    // no bit in a 32-bit mask.
    entry.Word(0).Word(3).Word(2).Word(40).Word(0xFFFFFFFF).Word(12).Word(1).Word(2);
    entry.Word(0).Word(0);
    std::unique_ptr<ParserSubProgram> record(ReadBinaryEntry(entry.bytes.data(), entry.bytes.size()));
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(uint32_t(1 << 2), record->channelBindings.slotMask);
    EXPECT_EQ(uint32_t(1 << 1), record->channelBindings.sourceMask);
}

TEST_F(BinaryEntryTest, ThePlatformFilterMatchesNamesAndTiers)
{
    // The trailing space is part of the match: without it "gles" would also accept "gles3 ".
    const std::vector<std::string> gles { "gles " };
    EXPECT_FALSE(SkipSubProgram(8, "gles hw_tier02 ", gles, 1));
    EXPECT_TRUE(SkipSubProgram(8, "gles hw_tier02 ", gles, 0));
    EXPECT_TRUE(SkipSubProgram(11, "gles3 ", gles, 0));
    EXPECT_FALSE(SkipSubProgram(11, "gles3 ", { "gles3 " }, 0));
    // With an empty platform list the renderer kind decides, so kind 2 keeps "d3d11 " and skips
    // "d3d9 ". Kind 16 accepts any name here, yet a tier in the name still has to match: hw_tier03
    // is skipped for tier 0, as hw_tier02 belongs to tier 1.
    EXPECT_FALSE(SkipSubProgram(2, "d3d11 ", {}, 0));
    EXPECT_TRUE(SkipSubProgram(2, "d3d9 ", {}, 0));
    EXPECT_FALSE(SkipSubProgram(16, "anything", {}, 0));
    EXPECT_TRUE(SkipSubProgram(16, "hw_tier03", {}, 0));
}

TEST(ParserChannelBindingsTest, ValidityFollowsTheFixedFunctionPairs)
{
    EXPECT_TRUE(ParserChannelBindings::IsValid(0, 0));
    EXPECT_TRUE(ParserChannelBindings::IsValid(1, 2));
    // The numbers of a valid pair need not be equal: 1 goes with 2 and 2 with 1, while 1 with 1 is
    // refused.
    EXPECT_TRUE(ParserChannelBindings::IsValid(2, 1));
    EXPECT_TRUE(ParserChannelBindings::IsValid(7, 11));
    EXPECT_TRUE(ParserChannelBindings::IsValid(-1, 20));
    EXPECT_FALSE(ParserChannelBindings::IsValid(1, 1));
    EXPECT_FALSE(ParserChannelBindings::IsValid(0, 3));
}
}
