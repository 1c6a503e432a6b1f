/*
 * Tests the binary form that StreamWriteTransfer produces and that StreamReadTransfer and
 * SwappedStreamReadTransfer take in. Write and Read push a whole probe through its VirtualTransfer
 * into and out of a byte vector, and the tests compare the bytes with hand-built ones or the
 * fields with those of the first probe. Further tests cut or damage the bytes to see how a read
 * ends, and the last group covers gradients, curves, streamed resources and their type tree nodes.
 * A memory writer is completed before its bytes are examined.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>
#include <string>
#include <cstring>

#include "Runtime/Objects/PersistentObjectProvider.h"
#include "Runtime/Serialize/Fixtures/ProbeValues.h"
#include "Runtime/Serialize/Transfer/MemoryBlockReader.h"
#include "Runtime/Serialize/Transfer/MemoryBlockWriter.h"
#include "Runtime/Serialize/Transfer/StreamReadTransfer.h"
#include "Runtime/Serialize/Transfer/StreamWriteTransfer.h"
#include "Runtime/Serialize/Transfer/SwappedStreamReadTransfer.h"
#include "Runtime/Serialize/TypeTree/TypeTree.h"
#include "Runtime/Serialize/TypeTree/TypeTreeBuilder.h"
#include "TestSupport/ConsoleCapture.h"

using namespace probes;

namespace
{
constexpr InstanceID kTarget = -12;

// The stream writes into the local array, so the array has to outlive it, and the copy is taken
// only after Complete.
std::vector<uint8_t> Write(Object& object, TransferOptions options = kTransferNoOptions)
{
    dynamic_array<uint8_t> bytes;
    MemoryBlockWriter stream(bytes);
    StreamWriteTransfer transfer(stream, options);
    object.VirtualTransfer(transfer);
    EXPECT_TRUE(stream.Complete());
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// True only if the read did not fail and used up the data exactly, so bytes left over count
// against it just like bytes missing. Reader selects the plain or the swapping transfer.
template<class Reader = StreamReadTransfer>
bool Read(Object& object, const std::vector<uint8_t>& bytes, TransferOptions options = kTransferNoOptions)
{
    MemoryBlockReader stream(bytes.data(), bytes.size());
    Reader transfer(stream, options, kMemBaseObject);
    object.VirtualTransfer(transfer);
    return !stream.HasFailed() && stream.GetPosition() == bytes.size();
}

void ExpectSameFields(const FieldKindsProbe& a, const FieldKindsProbe& b)
{
    EXPECT_EQ(a.m_Enabled, b.m_Enabled);
    EXPECT_EQ(a.m_Layer, b.m_Layer);
    EXPECT_EQ(a.m_Depth, b.m_Depth);
    EXPECT_EQ(a.m_Bias, b.m_Bias);
    EXPECT_EQ(a.m_Letter, b.m_Letter);
    EXPECT_EQ(a.m_Count, b.m_Count);
    EXPECT_EQ(a.m_Mask, b.m_Mask);
    EXPECT_EQ(a.m_Flags16, b.m_Flags16);
    EXPECT_EQ(a.m_Big, b.m_Big);
    EXPECT_EQ(a.m_Huge, b.m_Huge);
    EXPECT_EQ(a.m_Ratio, b.m_Ratio);
    EXPECT_EQ(a.m_Precise, b.m_Precise);
    EXPECT_EQ(a.m_Name, b.m_Name);
    EXPECT_EQ(a.m_Tag.view(), b.m_Tag.view());
    // Copied into vectors, whose comparison covers the length as well as the elements.
    EXPECT_EQ(std::vector<float>(a.m_Weights.begin(), a.m_Weights.end()),
              std::vector<float>(b.m_Weights.begin(), b.m_Weights.end()));
    EXPECT_EQ(a.m_Labels, b.m_Labels);
    EXPECT_EQ(a.m_Ids, b.m_Ids);
    EXPECT_EQ(a.m_Container, b.m_Container);
    EXPECT_EQ(a.m_Pair, b.m_Pair);
    EXPECT_EQ(a.m_Target.GetInstanceID(), b.m_Target.GetInstanceID());
    EXPECT_EQ(a.m_Links.size(), b.m_Links.size());
    EXPECT_EQ(a.m_StreamData.offset, b.m_StreamData.offset);
    EXPECT_EQ(a.m_StreamData.size, b.m_StreamData.size);
    EXPECT_EQ(a.m_StreamData.path, b.m_StreamData.path);
    EXPECT_EQ(std::vector<uint8_t>(a.m_Blob.begin(), a.m_Blob.end()), std::vector<uint8_t>(b.m_Blob.begin(), b.m_Blob.end()));
}

// Objects of one file: id 2 is local identifier 7 of the same file.
class OneFileProvider : public PersistentObjectProvider
{
public:
    // Nothing can be loaded from here. Only the two ID translations below give an answer, so a
    // test with this provider exercises translation alone.
    Object* LoadObject(InstanceID) override { return nullptr; }
    Object* FindOrReserveObject(InstanceID) override { return nullptr; }
    Object* FindPendingObject(InstanceID) override { return nullptr; }
    bool IsObjectLoadable(InstanceID) override { return false; }
    void ForgetPersistentObject(InstanceID, int) override {}
    // The two translations are inverses for the pair 2 and {0, 7}. Any other ID gives a default
    // LocalObjectRef, and any other reference gives 0.
    LocalObjectRef InstanceIDToLocalRef(InstanceID id) override { return id == 2 ? LocalObjectRef{0, 7} : LocalObjectRef{}; }
    InstanceID LocalRefToInstanceID(const LocalObjectRef& ref) override { return ref == LocalObjectRef{0, 7} ? 2 : 0; }
};
}

TEST(StreamWriteTransfer, WritesEveryFieldKindInStoredForm)
{
    FieldKindsProbe probe(kMemBaseObject);
    FillFieldKinds(probe, kTarget);
    EXPECT_EQ(Write(probe), FieldKindsBytes(kTarget));
}

TEST(StreamWriteTransfer, StringsArraysAndReferencesTakeTheirDocumentedSizes)
{
    struct Case
    {
        const char* text;
        std::vector<uint8_t> bytes;
    };
    // A string is its 32-bit length, its characters and zeros up to a multiple of four: the empty
    // one takes 4 bytes, and "z" takes 4 + 1 + 3 = 8.
    for (const Case& c : {Case{"", {0, 0, 0, 0}}, Case{"z", {1, 0, 0, 0, 'z', 0, 0, 0}}})
    {
        dynamic_array<uint8_t> bytes;
        MemoryBlockWriter stream(bytes);
        StreamWriteTransfer transfer(stream, kTransferNoOptions);
        EngineString text(c.text);
        transfer.Transfer(text, "text");
        stream.Complete();
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), c.bytes) << c.text;
    }

    dynamic_array<uint8_t> bytes;
    MemoryBlockWriter stream(bytes);
    StreamWriteTransfer transfer(stream, kTransferNoOptions);
    std::vector<PPtr<Object>> references(3, PPtr<Object>(-14));
    transfer.Transfer(references, "references");
    stream.Complete();
    // A 4-byte count, then 12 bytes for each reference (a 32-bit and a 64-bit part), which makes
    // 40 bytes for three.
    EXPECT_EQ(bytes.size(), 4u + 12u * 3u);
}

TEST(StreamWriteTransfer, FileReferencesGoThroughThePersistentManager)
{
    OneFileProvider provider;
    SetPersistentObjectProvider(&provider);
    std::map<EngineString, AssetInfo> container = {{EngineString("ab"), AssetInfo{2, 3, PPtr<Object>(2)}}};
    dynamic_array<uint8_t> bytes;
    MemoryBlockWriter stream(bytes);
    // With this option references are translated by the provider; with kTransferNoOptions the
    // instance ID itself would be written.
    StreamWriteTransfer transfer(stream, kTransferReadWriteFromSerializedFile);
    transfer.Transfer(container, "m_Container");
    stream.Complete();

    // Count 1; length 2, 'a', 'b' and two zeros of padding; the integers 2 and 3; then the
    // reference as a 32-bit 0 and a 64-bit 7, which is what the provider gives for instance ID 2.
    std::vector<uint8_t> expected = {1, 0, 0, 0, 2, 0, 0, 0, 0x61, 0x62, 0, 0,
                                     2, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), expected);

    std::map<EngineString, AssetInfo> read;
    MemoryBlockReader input(bytes.data(), bytes.size());
    StreamReadTransfer reader(input, kTransferReadWriteFromSerializedFile, kMemBaseObject);
    reader.Transfer(read, "m_Container");
    EXPECT_EQ(read, container);
    // The provider lives on this test's stack, so the global pointer must be reset before the test
    // returns. The checks above are EXPECTs, which do not return early, so a mismatch still
    // reaches this line.
    SetPersistentObjectProvider(nullptr);
}

TEST(StreamReadTransfer, RoundTripsEveryFieldKind)
{
    FieldKindsProbe written(kMemBaseObject);
    FillFieldKinds(written, kTarget);
    written.m_Links = {PPtr<Object>(-20), PPtr<Object>(-22)};
    FieldKindsProbe read(kMemBaseObject);
    read.m_Weights = {9, 9, 9, 9}; // surplus elements go
    ASSERT_TRUE(Read(read, Write(written)));
    ExpectSameFields(written, read);
    EXPECT_TRUE(read.m_Tag.IsStatic()); // a common name reads back as the static copy
}

TEST(SwappedStreamReadTransfer, ReversedBytesReadAsTheSameObject)
{
    FieldKindsProbe expected(kMemBaseObject);
    FillFieldKinds(expected, kTarget);
    FieldKindsProbe swapped(kMemBaseObject);
    // The second argument yields the data in reversed byte order, and the swapping reader has to
    // arrive at the same field values as the filled probe.
    ASSERT_TRUE(Read<SwappedStreamReadTransfer>(swapped, FieldKindsBytes(kTarget, true)));
    ExpectSameFields(expected, swapped);
}

TEST(StreamReadTransfer, EveryTruncatedPrefixFailsCleanly)
{
    ConsoleCapture quiet;
    std::vector<uint8_t> bytes = FieldKindsBytes(kTarget);
    // The full length is left out because it reads successfully. Length 0 is included, so an empty
    // buffer has to fail as well.
    for (size_t length = 0; length < bytes.size(); ++length)
    {
        // Each prefix gets a buffer of its own, so a read past its end leaves the buffer instead
        // of finding the remaining valid bytes.
        std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(length));
        FieldKindsProbe probe(kMemBaseObject);
        EXPECT_FALSE(Read(probe, prefix)) << length;
    }
}

TEST(StreamReadTransfer, CorruptCountsAreRefusedWithoutAllocating)
{
    ConsoleCapture capture;
    std::vector<uint8_t> bytes = FieldKindsBytes(kTarget);
    const size_t weightsCount = 64; // m_Weights' count follows m_Name and m_Tag
    // The first count would need almost 8 GiB of floats, the second is negative, and the third is
    // plausible but finds only 8 of its 12 bytes.
    for (int32_t count : {0x7FFFFFFF, -1, 3})
    {
        std::vector<uint8_t> corrupt = bytes;
        std::memcpy(corrupt.data() + weightsCount, &count, sizeof(count));
        if (count == 3)
            corrupt.resize(weightsCount + 4 + 8); // one float short
        FieldKindsProbe probe(kMemBaseObject);
        EXPECT_FALSE(Read(probe, corrupt)) << count;
        EXPECT_TRUE(probe.m_Weights.empty()) << count;
        // Zero capacity shows that the count was refused before memory was reserved; a reserve
        // followed by a failed read would leave capacity behind.
        EXPECT_EQ(probe.m_Weights.capacity(), 0u) << count;
        EXPECT_TRUE(probe.m_Labels.empty()) << count; // everything after reads as zeros
    }
    // Guards the access to the first text, which has to name the stream and give the reason.
    ASSERT_FALSE(capture.Texts().empty());
    EXPECT_NE(capture.Texts()[0].find("The file 'MemoryStream' is corrupted! Remove it and launch quorl again!\n[Position out of bounds!]"),
              std::string::npos);
}

TEST(StreamReadTransfer, RandomByteFlipsNeverReadOutsideTheData)
{
    ConsoleCapture quiet;
    std::vector<uint8_t> bytes = FieldKindsBytes(kTarget);
    // The fixed seed gives the same sequence on each run, so a failing round can be repeated.
    std::mt19937 random(1234);
    for (int round = 0; round < 2000; ++round)
    {
        std::vector<uint8_t> corrupt = bytes;
        // One to four flips per round. The XOR value lies between 1 and 255, so no single flip
        // leaves its byte unchanged.
        for (int flip = 0; flip < 1 + round % 4; ++flip)
            corrupt[random() % corrupt.size()] ^= static_cast<uint8_t>(1 + random() % 255);
        FieldKindsProbe probe(kMemBaseObject);
        MemoryBlockReader stream(corrupt.data(), corrupt.size());
        StreamReadTransfer transfer(stream, kTransferNoOptions, kMemBaseObject);
        // Success is not checked, since a flipped byte inside a plain value still reads without
        // error. What must hold is the bound on the position and on the array size.
        probe.VirtualTransfer(transfer);
        EXPECT_LE(stream.GetPosition(), corrupt.size() + 4); // at most an alignment step past a failed read
        // A damaged count may not produce more floats than the data could hold.
        EXPECT_LE(probe.m_Weights.size() * sizeof(float), corrupt.size());
    }
}

TEST(StreamReadTransfer, ReferencesOutsideFilesTravelAsInstanceIDs)
{
    PPtr<Object> written(-40);
    dynamic_array<uint8_t> bytes;
    MemoryBlockWriter stream(bytes);
    StreamWriteTransfer writer(stream, kTransferNoOptions);
    writer.Transfer(written, "m_Target");
    stream.Complete();
    // Without the file option the reference is the instance ID in 32 bits followed by a 64-bit 0,
    // so it takes the same 12 bytes as a file reference.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()),
              ByteBuilder().Value<int32_t>(-40).Value<int64_t>(0).Bytes());

    PPtr<Object> read;
    MemoryBlockReader input(bytes.data(), bytes.size());
    StreamReadTransfer reader(input, kTransferNoOptions, kMemBaseObject);
    reader.Transfer(read, "m_Target");
    EXPECT_EQ(read.GetInstanceID(), -40);
}

TEST(StreamReadTransfer, TypelessBytesAreSkippedWhenNoDestinationIsGiven)
{
    // Size 5, five characters, three bytes of padding, then a value at byte 12. The 42 is found
    // only if the skip covers the padding as well.
    std::vector<uint8_t> bytes = ByteBuilder().Value<int32_t>(5).Text("hello").Zeros(3).Value<int32_t>(42).Bytes();
    MemoryBlockReader stream(bytes.data(), bytes.size());
    StreamReadTransfer reader(stream, kTransferNoOptions, kMemBaseObject);
    int32_t count = 0;
    // The size has to be read first, because the call for the bytes takes it as its length.
    reader.TransferTypelessSize(count, "m_Blob");
    reader.TransferTypelessBytes(count, nullptr);
    int32_t after = 0;
    reader.Transfer(after, "after");
    EXPECT_EQ(count, 5);
    EXPECT_EQ(after, 42);
    EXPECT_FALSE(stream.HasFailed());
}

namespace
{
// Gradient: 8 packed colours, 16 key times, 2 counts, aligned: 68 bytes.
constexpr size_t kGradientBytes = 68;

// Appends a value's bytes in big-endian order.
template<class T>
void PutBig(std::vector<uint8_t>& bytes, T value)
{
    uint8_t raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    // Walks the raw bytes from last to first, which gives big-endian order on a little-endian
    // host: 32768 (0x8000) is held as 00 80 and appended as 80 00. Testing before the decrement
    // takes effect ends the loop at 0, although the index is unsigned.
    for (size_t i = sizeof(T); i-- > 0;)
        bytes.push_back(raw[i]);
}

void FillValues(CoreValuesProbe& probe)
{
    // With both counts set to 3 below, index 2 is the last key in use.
    probe.m_Gradient.m_Keys[2] = ColorRGBA32(10, 20, 30, 40);
    probe.m_Gradient.m_ColorTimes[2] = 32768;
    probe.m_Gradient.m_AlphaTimes[2] = 100;
    probe.m_Gradient.m_NumColorKeys = 3;
    probe.m_Gradient.m_NumAlphaKeys = 3;
    probe.m_Curve.AddKey(Keyframe(0.0f, 1.0f, 0.5f, 0.25f));
    probe.m_Curve.AddKey(Keyframe(2.0f, 3.0f));
    probe.m_Curve.SetPreInfinity(kCurveWrapRepeat);
    probe.m_Curve.SetRotationOrder(2);
    probe.m_Resource.m_Source = "sharedassets0.resource";
    // Needs more than 32 bits, so a transfer that kept only the low half would give back 16.
    probe.m_Resource.m_Offset = 0x100000000ull + 16;
    probe.m_Resource.m_Size = 4096;
}

void ExpectSameValues(const CoreValuesProbe& a, const CoreValuesProbe& b)
{
    // Compares the whole struct, so keys and times beyond the counts have to match as well.
    EXPECT_EQ(std::memcmp(&a.m_Gradient, &b.m_Gradient, sizeof(Gradient)), 0);
    // ASSERT leaves only this helper, not the calling test. It keeps the GetKey calls below within
    // the range of both curves.
    ASSERT_EQ(a.m_Curve.GetKeyCount(), b.m_Curve.GetKeyCount());
    for (int i = 0; i < a.m_Curve.GetKeyCount(); ++i)
    {
        EXPECT_EQ(a.m_Curve.GetKey(i).time, b.m_Curve.GetKey(i).time);
        EXPECT_EQ(a.m_Curve.GetKey(i).value, b.m_Curve.GetKey(i).value);
        EXPECT_EQ(a.m_Curve.GetKey(i).inSlope, b.m_Curve.GetKey(i).inSlope);
        EXPECT_EQ(a.m_Curve.GetKey(i).outSlope, b.m_Curve.GetKey(i).outSlope);
    }
    EXPECT_EQ(a.m_Curve.GetPreInfinity(), b.m_Curve.GetPreInfinity());
    EXPECT_EQ(a.m_Curve.GetPostInfinity(), b.m_Curve.GetPostInfinity());
    EXPECT_EQ(a.m_Curve.GetRotationOrder(), b.m_Curve.GetRotationOrder());
    EXPECT_EQ(a.m_Resource, b.m_Resource);
}

TEST(CoreValueTransfer, GradientAndCurveRoundTripInTheirStoredSizes)
{
    CoreValuesProbe written(kMemBaseObject);
    FillValues(written);
    // The sum below follows the stored order: gradient 68, key count 4, two keys of four floats
    // 32, two wrap modes and the rotation order 12, path length 4, padded path 24, offset and size
    // 16, together 160 bytes.
    const std::vector<uint8_t> bytes = Write(written);
    // The resource path of 22 characters is padded to 24.
    EXPECT_EQ(bytes.size(), kGradientBytes + 4 + 2 * 16 + 3 * 4 + 4 + 24 + 2 * 8);
    // The gradient comes first and each packed key takes 4 bytes, so key 2 starts at byte 8.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 8, bytes.begin() + 12), (std::vector<uint8_t> {10, 20, 30, 40}))
        << "key2's bytes are r, g, b, a";
    CoreValuesProbe read(kMemBaseObject);
    ASSERT_TRUE(Read(read, bytes));
    ExpectSameValues(written, read);
    EXPECT_FLOAT_EQ(read.m_Curve.Evaluate(1.0f), written.m_Curve.Evaluate(1.0f));
}

TEST(CoreValueTransfer, AGradientReadWithTooFewKeysIsRepaired)
{
    CoreValuesProbe written(kMemBaseObject);
    written.m_Gradient.m_Keys[0] = ColorRGBA32(1, 2, 3, 4);
    written.m_Gradient.m_Keys[1] = ColorRGBA32(9, 9, 9, 9);
    // Both counts are below the 2 that the gradient has after reading, yet the read itself
    // succeeds. Key 1 is rebuilt from key 0, so the 9s set above do not survive, and its times
    // become 65535, the largest 16-bit value.
    written.m_Gradient.m_NumColorKeys = 0;
    written.m_Gradient.m_NumAlphaKeys = 1;
    CoreValuesProbe read(kMemBaseObject);
    ASSERT_TRUE(Read(read, Write(written)));
    const Gradient& gradient = read.m_Gradient;
    EXPECT_EQ(gradient.m_NumColorKeys, 2);
    EXPECT_EQ(gradient.m_NumAlphaKeys, 2);
    EXPECT_EQ(gradient.m_Keys[1], ColorRGBA32(1, 2, 3, 4)) << "both keys take key 0's colour and alpha";
    EXPECT_EQ(gradient.m_ColorTimes[1], 65535);
    EXPECT_EQ(gradient.m_AlphaTimes[1], 65535);
}

// Data of the other byte order: every scalar reversed (64-bit ones as a whole) except the packed
// colours, whose bytes keep their stored order.
TEST(CoreValueTransfer, SwappedReadKeepsPackedColoursInStoredOrder)
{
    CoreValuesProbe expected(kMemBaseObject);
    FillValues(expected);
    std::vector<uint8_t> bytes;
    for (const ColorRGBA32& key : expected.m_Gradient.m_Keys)
        bytes.insert(bytes.end(), {key.r, key.g, key.b, key.a});
    for (uint16_t time : expected.m_Gradient.m_ColorTimes)
        PutBig(bytes, time);
    for (uint16_t time : expected.m_Gradient.m_AlphaTimes)
        PutBig(bytes, time);
    // Single bytes have no order to reverse. The two zeros pad the gradient from 66 to 68 bytes.
    bytes.insert(bytes.end(), {expected.m_Gradient.m_NumColorKeys, expected.m_Gradient.m_NumAlphaKeys, 0, 0});
    PutBig(bytes, static_cast<uint32_t>(expected.m_Curve.GetKeyCount()));
    for (int i = 0; i < expected.m_Curve.GetKeyCount(); ++i)
    {
        const Keyframe& key = expected.m_Curve.GetKey(i);
        for (float value : {key.time, key.value, key.inSlope, key.outSlope})
            PutBig(bytes, value);
    }
    for (int32_t value : {expected.m_Curve.GetPreInfinity(), expected.m_Curve.GetPostInfinity(), expected.m_Curve.GetRotationOrder()})
        PutBig(bytes, value);
    const std::string source = expected.m_Resource.m_Source.c_str();
    PutBig(bytes, static_cast<uint32_t>(source.size()));
    bytes.insert(bytes.end(), source.begin(), source.end());
    // Rounds up to a multiple of four with zeros: the 22 characters end at byte 142, and (142 + 3)
    // / 4 * 4 gives 144.
    bytes.resize((bytes.size() + 3) / 4 * 4, 0);
    PutBig(bytes, expected.m_Resource.m_Offset); // 64-bit values reverse as a whole
    PutBig(bytes, expected.m_Resource.m_Size);

    CoreValuesProbe swapped(kMemBaseObject);
    ASSERT_TRUE(Read<SwappedStreamReadTransfer>(swapped, bytes));
    ExpectSameValues(expected, swapped);
}

TEST(CoreValueTransfer, TypeTreesCarryTheStoredTypeNamesAndVersions)
{
    CoreValuesProbe probe(kMemBaseObject);
    TypeTree tree;
    BuildTypeTree(probe, tree, kTransferNoOptions);
    // One node to look for, by name and type, with the version and the lowest flag bit it has to
    // carry.
    struct Expected
    {
        const char* name;
        const char* type;
        int version;
        uint32_t flags;
    };
    for (const Expected& node : {Expected {"m_Gradient", "GradientNEW", 1, 0}, Expected {"key0", "ColorRGBA", 2, 0},
                                 Expected {"rgba", "unsigned int", 1, 0}, Expected {"ctime7", "UInt16", 1, 0},
                                 Expected {"m_NumAlphaKeys", "UInt8", 1, 0}, Expected {"m_Curve", "AnimationCurve", 2, 0},
                                 Expected {"data", "Keyframe", 1, 0x1}, Expected {"outSlope", "float", 1, 0x1},
                                 Expected {"m_RotationOrder", "int", 1, 0x1}, Expected {"m_Resource", "StreamedResource", 1, 0},
                                 Expected {"m_Offset", "UInt64", 1, 0}})
    {
        size_t index = 0;
        // Finds the first node with both this name and this type, since a name alone could hit an
        // unrelated node. Without a match the index ends at the node count.
        while (index < tree.GetNodeCount() &&
               !(std::string(tree.GetNameText(index)) == node.name && std::string(tree.GetTypeText(index)) == node.type))
            ++index;
        // Leaves the test before GetNode is called with an index past the end.
        ASSERT_LT(index, tree.GetNodeCount()) << node.name;
        EXPECT_EQ(tree.GetNode(index).m_Version, node.version) << node.name;
        // Only the lowest flag bit is compared. In this list the nodes inside the curve carry it,
        // while the curve node itself and the gradient and resource nodes do not.
        EXPECT_EQ(tree.GetNode(index).m_MetaFlag & 0x1, node.flags) << node.name;
    }
}
}
