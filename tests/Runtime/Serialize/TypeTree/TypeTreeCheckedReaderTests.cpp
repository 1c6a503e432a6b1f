/*
 * Writes values with a stored layout, then reads them back through TypeTreeCheckedReader into the
 * same or a different declaration. Store and StoreObject produce a tree and the matching bytes;
 * the reader gets the tree through SetStoredLayout, and its transfers look fields up there by
 * name. Scalar converters and former field names come from global registries, which the fixture
 * fills or clears around each test. Tests that drive the reader by hand must set the layout first,
 * then open "Base" before asking for fields and close it afterwards.
 */
#include <gtest/gtest.h>

#include "Runtime/Serialize/Fixtures/ProbeValues.h"
#include "Runtime/Serialize/Transfer/MemoryBlockWriter.h"
#include "Runtime/Serialize/Transfer/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTree/TypeTreeBuilder.h"
#include "Runtime/Serialize/TypeTree/TypeTreeCheckedReader.h"

using namespace probes;

namespace
{
// The tree describes the layout of bytes, so the two belong together. A test may pair the tree
// with other bytes only if they follow the same layout.
struct StoredData
{
    TypeTree tree;
    std::vector<uint8_t> bytes;
};

// The tree and bytes of whatever the function transfers inside a root of the given type.
template<class Fields>
StoredData Store(const char* type, Fields fields)
{
    StoredData stored;
    // The same generic callable runs twice, once on the builder and once on the writer, so tree
    // and bytes list the same fields in the same order. The root is opened only for the tree; the
    // writer adds nothing for it, and the first field starts at byte 0.
    TypeTreeBuilder builder(stored.tree, kTransferNoOptions);
    builder.BeginField("Base", type, nullptr, kNoTransferFlags);
    fields(builder);
    builder.EndField();
    dynamic_array<uint8_t> bytes;
    MemoryBlockWriter stream(bytes);
    StreamWriteTransfer writer(stream, kTransferNoOptions);
    fields(writer);
    // The stream is completed before its contents are copied into the result.
    stream.Complete();
    stored.bytes.assign(bytes.begin(), bytes.end());
    return stored;
}

StoredData StoreObject(Object& object)
{
    StoredData stored;
    // BuildTypeTree makes the root itself, so unlike in Store no field is opened by hand here.
    BuildTypeTree(object, stored.tree, kTransferNoOptions);
    dynamic_array<uint8_t> bytes;
    MemoryBlockWriter stream(bytes);
    StreamWriteTransfer writer(stream, kTransferNoOptions);
    object.VirtualTransfer(writer);
    stream.Complete();
    stored.bytes.assign(bytes.begin(), bytes.end());
    return stored;
}

// Reads object through a stored tree over bytes; false when the data was found corrupt.
bool ReadChecked(Object& object, const TypeTree& tree, const std::vector<uint8_t>& bytes,
                 TransferOptions options = kTransferNoOptions, const RenamedFieldRegistry* ownNames = nullptr)
{
    MemoryBlockReader stream(bytes.data(), bytes.size());
    TypeTreeCheckedReader reader(stream, options, kMemBaseObject);
    // The layout has to be in place before the object transfers, because its fields are found in
    // it. Node 0 makes the tree's root the starting point. With a null ownNames, former names can
    // still come from the global registry.
    reader.SetStoredLayout(tree, 0);
    reader.SetRenamedFieldTable(ownNames);
    object.VirtualTransfer(reader);
    return !stream.HasFailed();
}

// The stored layout probe's bytes in either byte order.
std::vector<uint8_t> StoredLayoutBytes(bool bigEndian)
{
    // The zero bytes keep the following value on a multiple of four: 4 + 4 + 2 bytes and 2 of
    // padding reach offset 12, where a count of 2 and two length-prefixed texts follow, "old"
    // padded by one byte and an empty one. The 64-bit value starts at 28, the title's length at
    // 36, and the last padding ends the block at 48. Byte order affects the numbers, not the text.
    ByteBuilder b(bigEndian);
    b.Value<float>(2.5f).Value<int32_t>(0x1234).Value<int16_t>(-7).Zeros(2);
    b.Value<int32_t>(2).Value<int32_t>(3).Text("old").Zeros(1).Value<int32_t>(0);
    b.Value<int64_t>(1ll << 40).Value<int32_t>(5).Text("title").Zeros(3);
    return b.Bytes();
}

// Both registries are global. Clearing them after each test keeps a rename registered in one test
// from changing what the next one reads.
class CheckedReaderTest : public ::testing::Test
{
protected:
    void SetUp() override { GetScalarConverterRegistry().RegisterStandardConverters(); }
    void TearDown() override
    {
        GetScalarConverterRegistry().Clear();
        GetRenamedFieldRegistry().Clear();
    }
};
}

TEST_F(CheckedReaderTest, TheStandardConvertersCoverSeventyFivePairs)
{
    EXPECT_EQ(GetScalarConverterRegistry().GetCount(), 75u);
    // The stored type comes first and the expected type second, and a pair does not imply its
    // reverse: widening from bool to SInt64 exists, narrowing from SInt64 to int does not.
    EXPECT_NE(GetScalarConverterRegistry().Find("bool", "SInt64"), nullptr);
    EXPECT_EQ(GetScalarConverterRegistry().Find("SInt64", "int"), nullptr);
    EXPECT_EQ(GetScalarConverterRegistry().Find("float", "int"), nullptr);
    EXPECT_EQ(GetScalarConverterRegistry().Find("int", "double"), nullptr);
}

TEST_F(CheckedReaderTest, ReadsTheSameLayoutLikeTheStreamReaderInBothByteOrders)
{
    FieldKindsProbe written(kMemBaseObject);
    FillFieldKinds(written, -12);
    StoredData stored = StoreObject(written);
    // Ties the written bytes to the fixture builder, so that the big-endian bytes made by the same
    // builder can be trusted to have this layout.
    ASSERT_EQ(stored.bytes, FieldKindsBytes(-12));
    for (bool bigEndian : {false, true})
    {
        FieldKindsProbe read(kMemBaseObject);
        // The one stored tree serves both byte orders. Only the data differs, and the option tells
        // the reader to swap it.
        ASSERT_TRUE(ReadChecked(read, stored.tree, FieldKindsBytes(-12, bigEndian), bigEndian ? kTransferSwapEndianess : kTransferNoOptions));
        EXPECT_EQ(read.m_Name, "abc");
        EXPECT_EQ(read.m_Tag.view(), "Base");
        EXPECT_EQ(read.m_Huge, written.m_Huge);
        EXPECT_EQ(read.m_Flags16, written.m_Flags16);
        EXPECT_EQ(read.m_Depth, written.m_Depth);
        EXPECT_EQ(std::vector<float>(read.m_Weights.begin(), read.m_Weights.end()), (std::vector<float>{0.5f, -1.0f}));
        EXPECT_EQ(read.m_Labels, written.m_Labels);
        EXPECT_EQ(read.m_Ids, written.m_Ids);
        EXPECT_EQ(read.m_Container, written.m_Container);
        EXPECT_EQ(read.m_Pair, written.m_Pair);
        EXPECT_EQ(read.m_Target.GetInstanceID(), -12);
        EXPECT_EQ(read.m_StreamData.path, "res");
        EXPECT_EQ(read.m_StreamData.size, 32u);
        EXPECT_EQ(std::vector<uint8_t>(read.m_Blob.begin(), read.m_Blob.end()), (std::vector<uint8_t>{1, 2, 3}));
    }
}

TEST_F(CheckedReaderTest, ReadsRenamedRetypedReorderedAndRemovedFields)
{
    // The arguments are the class, the former name and the present name. Without the entry m_Speed
    // would find no stored field, since the data calls it m_Velocity.
    GetRenamedFieldRegistry().RegisterRenamedField("CurrentLayoutProbe", "m_Velocity", "m_Speed");
    StoredLayoutProbe old(kMemBaseObject);
    // Only the tree of this probe is used, so its values do not matter; the bytes come from
    // StoredLayoutBytes in the wanted order.
    StoredData stored = StoreObject(old);
    for (bool bigEndian : {false, true})
    {
        CurrentLayoutProbe current(kMemBaseObject);
        // A value that is not in the data, so that a skipped field can be told from one that was
        // read.
        current.m_Serial = 55;
        ASSERT_TRUE(ReadChecked(current, stored.tree, StoredLayoutBytes(bigEndian), bigEndian ? kTransferSwapEndianess : kTransferNoOptions));
        EXPECT_EQ(current.m_Title, "title") << bigEndian; // stored last, read first
        EXPECT_EQ(current.m_Speed, 2.5f) << bigEndian;    // former name
        // 0x1234 must become 0x34 for both byte orders, so the low byte is taken from the number
        // after swapping and not from a fixed position in the data.
        EXPECT_EQ(current.m_Level, 0x34) << bigEndian;    // int to UInt8 keeps the low bits
        EXPECT_EQ(current.m_Offset, -7) << bigEndian;     // SInt16 to int keeps the sign
        EXPECT_EQ(current.m_Serial, 55) << bigEndian;     // SInt64 to int has no converter
        EXPECT_EQ(current.m_Added, 99) << bigEndian;      // absent: keeps its value
    }
}

TEST_F(CheckedReaderTest, FormerNamesCountOnlyForTheirOwnClass)
{
    StoredLayoutProbe old(kMemBaseObject);
    StoredData stored = StoreObject(old);
    std::vector<uint8_t> bytes = StoredLayoutBytes(false);

    // The rename is registered for the class that wrote the data, but the lookup goes by the class
    // being read. CurrentLayoutProbe therefore misses m_Velocity, and m_Speed stays 0.
    GetRenamedFieldRegistry().RegisterRenamedField("StoredLayoutProbe", "m_Velocity", "m_Speed");
    CurrentLayoutProbe other(kMemBaseObject);
    ASSERT_TRUE(ReadChecked(other, stored.tree, bytes));
    EXPECT_EQ(other.m_Speed, 0.0f);

    // A table handed to the reader adds names for this read alone. The global registry still holds
    // just the entry for the other class, so 2.5 can only be found through ownNames.
    RenamedFieldRegistry ownNames;
    ownNames.RegisterRenamedField("CurrentLayoutProbe", "m_Velocity", "m_Speed");
    CurrentLayoutProbe own(kMemBaseObject);
    ASSERT_TRUE(ReadChecked(own, stored.tree, bytes, kTransferNoOptions, &ownNames));
    EXPECT_EQ(own.m_Speed, 2.5f);
}

TEST_F(CheckedReaderTest, TellsWhetherTheLastFieldWasStored)
{
    int32_t value = 4;
    StoredData stored = Store("Thing", [&](auto& transfer) { transfer.Transfer(value, "m_Value"); });
    MemoryBlockReader stream(stored.bytes.data(), stored.bytes.size());
    TypeTreeCheckedReader reader(stream, kTransferNoOptions, kMemBaseObject);
    reader.SetStoredLayout(stored.tree, 0);
    ASSERT_EQ(reader.BeginField("Base", "Thing", nullptr, true), TypeTreeCheckedReader::kFieldPresent);
    int32_t missing = 8, read = 0;
    reader.Transfer(missing, "m_Missing");
    // The answer belongs to the latest transfer and has to be asked for before the next one. A
    // missing field is no failure: the variable keeps its 8 and the next field reads normally.
    EXPECT_FALSE(reader.DidReadLastField());
    EXPECT_EQ(missing, 8);
    reader.Transfer(read, "m_Value");
    EXPECT_TRUE(reader.DidReadLastField());
    EXPECT_EQ(read, 4);
    reader.EndField();
}

TEST_F(CheckedReaderTest, FindsVariableElementsByIndex)
{
    // Lengths from 0 to 6 give the elements different stored sizes, so an element's position
    // cannot be computed from its index alone. Each string takes a 4-byte length plus text padded
    // to four: "a" takes 8 bytes, the empty one 4 and "eeeee" 12. With the leading count the array
    // fills 72 bytes.
    std::vector<EngineString> names;
    for (const char* text : {"a", "bb", "", "dddd", "eeeee", "ffffff", "g", "hh"})
        names.push_back(EngineString(text));
    std::vector<std::pair<EngineString, int16_t>> pairs = {{EngineString("x"), 1}, {EngineString("yyyyy"), -2}};
    int32_t after = 77;
    StoredData stored = Store("Thing", [&](auto& transfer) {
        transfer.Transfer(names, "m_Names");
        transfer.Transfer(pairs, "m_Pairs");
        transfer.Transfer(after, "m_After");
    });
    std::vector<EngineString> readNames;
    std::vector<std::pair<EngineString, int16_t>> readPairs;
    int32_t readAfter = 0;
    MemoryBlockReader stream(stored.bytes.data(), stored.bytes.size());
    TypeTreeCheckedReader reader(stream, kTransferNoOptions, kMemBaseObject);
    reader.SetStoredLayout(stored.tree, 0);
    reader.BeginField("Base", "Thing", nullptr, true);
    reader.Transfer(readAfter, "m_After"); // found after skipping both arrays
    // Goes back to a field stored before the one just read, so reading order is free of storage
    // order.
    reader.Transfer(readNames, "m_Names");
    reader.Transfer(readPairs, "m_Pairs");
    reader.EndField();
    EXPECT_EQ(readNames, names);
    EXPECT_EQ(readPairs, pairs);
    EXPECT_EQ(readAfter, 77);
}

TEST_F(CheckedReaderTest, AnswersVersionQuestionsFromTheStoredLayout)
{
    int32_t old = 6;
    // The version is set inside the callable, while the root is open, and so lands on the root's
    // node in the tree.
    StoredData stored = Store("Thing", [&](auto& transfer) {
        transfer.SetVersion(1);
        transfer.Transfer(old, "m_Old");
    });
    MemoryBlockReader stream(stored.bytes.data(), stored.bytes.size());
    TypeTreeCheckedReader reader(stream, kTransferNoOptions, kMemBaseObject);
    reader.SetStoredLayout(stored.tree, 0);
    reader.BeginField("Base", "Thing", nullptr, true);
    // States the version the reading code is at. The questions below are answered from the stored
    // version 1: it equals 1, is at most 2 and is not the current 3.
    reader.SetVersion(3);
    EXPECT_TRUE(reader.IsOldVersion(1));
    EXPECT_TRUE(reader.IsVersionAtMost(2));
    EXPECT_FALSE(reader.IsCurrentVersion());
    // A class repairs old data: the old field, converted.
    int32_t current = 0;
    if (reader.IsOldVersion(1))
    {
        reader.Transfer(current, "m_Old");
        // The stored 6 is read under its old name and becomes 60.
        current *= 10;
    }
    reader.EndField();
    EXPECT_EQ(current, 60);
}

TEST_F(CheckedReaderTest, CorruptCountsFailTheReadWithoutAllocating)
{
    std::vector<EngineString> names = {EngineString("a"), EngineString("b")};
    dynamic_array<float> weights = {1.0f};
    StoredData stored = Store("Thing", [&](auto& transfer) {
        transfer.Transfer(names, "m_Names");
        transfer.Transfer(weights, "m_Weights");
    });
    // Byte offset of the m_Weights count: 4 bytes for the m_Names count, then two strings of 8
    // bytes each, a 4-byte length and one character padded to four. That makes 20.
    const size_t weightsCount = 4 + 2 * 8;
    for (size_t at : {size_t(0), weightsCount})
    {
        std::vector<uint8_t> corrupt = stored.bytes;
        // Claims 2147483647 elements, far more than the few bytes left could hold.
        int32_t huge = 0x7FFFFFFF;
        std::memcpy(corrupt.data() + at, &huge, sizeof(huge));
        std::vector<EngineString> readNames = {EngineString("kept")};
        dynamic_array<float> readWeights;
        MemoryBlockReader stream(corrupt.data(), corrupt.size());
        TypeTreeCheckedReader reader(stream, kTransferNoOptions, kMemBaseObject);
        reader.SetStoredLayout(stored.tree, 0);
        reader.BeginField("Base", "Thing", nullptr, true);
        // With the bad count at offset 0 the failure comes while stepping over m_Names; with it at
        // 20 it comes in m_Weights itself.
        reader.Transfer(readWeights, "m_Weights"); // found by skipping m_Names first
        reader.Transfer(readNames, "m_Names");
        reader.EndField();
        EXPECT_TRUE(stream.HasFailed()) << at;
        EXPECT_EQ(readWeights.capacity(), 0u) << at;
        // For the second offset the stored names are intact and number two, yet at most the one
        // initial element may be there: after a failure, later transfers add nothing.
        EXPECT_LE(readNames.size(), 1u) << at;
    }
}

namespace
{
// Stores one field of type Stored and reads it back declared as Expected, starting from initial.
template<class Stored, class Expected>
Expected ReadAs(Stored stored, Expected initial, uint8_t patchFirstByte = 0)
{
    StoredData data = Store("Thing", [&](auto& transfer) { transfer.Transfer(stored, "m_V"); });
    // Zero means no patch. The value is the only field, so its first byte is byte 0 of the data.
    if (patchFirstByte != 0)
        data.bytes[0] = patchFirstByte;
    // Comes back unchanged when there is no converter for the pair, which is how the callers
    // recognise a skipped field.
    Expected read = initial;
    MemoryBlockReader stream(data.bytes.data(), data.bytes.size());
    TypeTreeCheckedReader reader(stream, kTransferNoOptions, kMemBaseObject);
    reader.SetStoredLayout(data.tree, 0);
    reader.BeginField("Base", "Thing", nullptr, true);
    reader.Transfer(read, "m_V");
    reader.EndField();
    return read;
}
}

TEST_F(CheckedReaderTest, ConvertsBetweenScalarTypes)
{
    EXPECT_EQ((ReadAs<int32_t, uint8_t>(0x1234, 0)), 0x34);
    EXPECT_EQ((ReadAs<int16_t, int32_t>(-7, 0)), -7);
    // The byte 200 is kept and read as signed: 200 - 256 = -56.
    EXPECT_EQ((ReadAs<uint8_t, int8_t>(200, 0)), -56);
    // Widening follows the sign of the stored type: int -1 fills all 64 bits with ones, while the
    // unsigned 0xFFFFFFFF on the next line stays 4294967295.
    EXPECT_EQ((ReadAs<int32_t, uint64_t>(-1, 0)), ~0ull);
    EXPECT_EQ((ReadAs<uint32_t, int64_t>(0xFFFFFFFFu, 0)), 0xFFFFFFFFll);
    // The low byte of 0x100 is zero, so the whole number must be tested, not its first byte.
    EXPECT_EQ((ReadAs<uint64_t, bool>(0x100, false)), true);
    EXPECT_EQ((ReadAs<bool, uint16_t>(true, 0, 3)), 3); // the stored byte, whatever it holds
    EXPECT_EQ((ReadAs<float, double>(1.5f, 0.0)), 1.5);
    EXPECT_EQ((ReadAs<double, float>(0.1, 0.0f)), 0.1f);
    EXPECT_EQ((ReadAs<int32_t, float>(7, 0.0f)), 7.0f);
    EXPECT_EQ((ReadAs<int64_t, int32_t>(5, 42)), 42);   // no converter: skipped
    EXPECT_EQ((ReadAs<float, int32_t>(2.0f, 42)), 42);
    EXPECT_EQ((ReadAs<int32_t, double>(2, 4.0)), 4.0);
}
