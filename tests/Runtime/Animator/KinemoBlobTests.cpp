/*
 * Tests blobs, trees of records whose links are stored as relative offsets, so that a whole tree
 * can be copied as bytes and used at another address. The early tests cover the allocators, the
 * math values and reads with empty, null or unallocatable parts. The last one takes a muscle clip
 * through the full circle: read through TransferBlobRoot, laid out by BlobWriteTransfer, stored
 * again and read into a block of exactly the measured size. Arrays and linked records read from a
 * stream live in the given allocator, so an arena has to outlive the records read into it.
 */
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "MuscleClipFixture.h"
#include "Runtime/Kinemo/ClipMuscleConstant.h"
#include "Runtime/Serialize/Blob/BlobRoot.h"
#include "Runtime/Serialize/Blob/BlobWriteTransfer.h"
#include "Runtime/Serialize/Blob/ChainedAllocator.h"
#include "Runtime/Serialize/Blob/KinemoAllocator.h"
#include "TestSupport/ObjectStreams.h"
#include "TestSupport/StreamAssembler.h"

using kinemo::memory::ChainedAllocator;
using namespace kinemo;

namespace
{
// An allocator with no memory to give.
class EmptyAllocator final : public kinemo::memory::Allocator
{
public:
    // Refuses each request, whatever its size, so that a reader meets an allocation failure at its
    // first array.
    void* Allocate(size_t, size_t) override { return nullptr; }
    void Deallocate(void*) override {}
};

struct BlobBuffer
{
    // The buffers come from std::aligned_alloc, so they have to be released with free and not with
    // delete.
    void operator()(void* memory) const { std::free(memory); }
};

TEST(KinemoBlob, TreeCopiedByteForByteKeepsEveryLink)
{
    ChainedAllocator arena;
    // Reserving enough for all records keeps them in one block, without which a single memcpy
    // could not take the whole tree.
    ASSERT_TRUE(arena.Reserve(8192));
    // The clip is allocated before its owner, so the owner's link to it is negative.
    Clip* clip = arena.Construct<Clip>();
    ClipMuscleConstant* root = arena.Construct<ClipMuscleConstant>();
    ValueArrayConstant* bindings = arena.Construct<ValueArrayConstant>();
    auto* values = static_cast<ValueConstant*>(arena.Allocate(3 * sizeof(ValueConstant), alignof(ValueConstant)));
    for (uint32_t i = 0; i < 3; ++i)
        values[i] = ValueConstant{100 + i, 7, 1, i};
    bindings->m_Count = 3;
    bindings->m_ValueArray = values;
    clip->m_Binding = bindings;
    root->m_Clip = clip;
    ASSERT_LT(root->m_Clip.GetOffset(), 0);
    ASSERT_EQ(arena.GetBlockCount(), 1u);

    const uint8_t* first = reinterpret_cast<const uint8_t*>(clip);
    // The clip was allocated first and the values last, so these two pointers enclose all four
    // allocations.
    const uint8_t* end = reinterpret_cast<const uint8_t*>(values + 3);
    const size_t length = size_t(end - first);
    // The size passed to aligned_alloc is rounded up to a multiple of the alignment: a length of
    // 100 would ask for 112.
    std::unique_ptr<uint8_t, BlobBuffer> copy(static_cast<uint8_t*>(std::aligned_alloc(16, (length + 15) / 16 * 16)));
    std::memcpy(copy.get(), first, length);
    std::memset(const_cast<uint8_t*>(first), 0, length); // the original is gone

    // The root is not the first record in the copy, so its distance from the clip has to be added.
    const auto* moved = reinterpret_cast<const ClipMuscleConstant*>(copy.get() + (reinterpret_cast<const uint8_t*>(root) - first));
    ASSERT_FALSE(moved->m_Clip.IsNull());
    const ValueArrayConstant& movedBindings = *moved->m_Clip->m_Binding;
    ASSERT_EQ(movedBindings.m_Count, 3u);
    // The third value got the ID 100 + 2. A link that still led to the original would find the
    // zeros written there.
    EXPECT_EQ(movedBindings.m_ValueArray[2].m_ID, 102u);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&movedBindings.m_ValueArray[0]) - copy.get(), reinterpret_cast<const uint8_t*>(values) - first);
}

struct ArenaCase
{
    const char* name;
    size_t reserve;
    std::vector<std::pair<size_t, size_t>> requests; // size, alignment
    size_t blocks;
    // Compared as a lower bound, so a block may be larger than the case asks for.
    size_t tailCapacityAtLeast;
};

TEST(KinemoBlob, ChainedAllocatorBlocks)
{
    // Alignment decides whether the pieces fit: 100 and 92 bytes end at 192, a multiple of 16, so
    // the last 64 fill the 256 without padding. The 15 added to 10000 is the most that aligning to
    // 16 can cost.
    const ArenaCase cases[] = {
        {"reserve n then n bytes", 256, {{256, 16}}, 1, 256},
        {"reserve n then pieces of n", 256, {{100, 4}, {92, 4}, {64, 16}}, 1, 256},
        {"reserve 0 does nothing", 0, {}, 0, 0},
        {"small requests share the default block", 0, {{100, 16}, {200, 8}}, 1, 4096},
        {"a request above the block size gets its own block", 0, {{16, 16}, {10000, 16}}, 2, 10000 + 15},
        {"the next small request fits in the big block's room", 0, {{10000, 16}, {8, 4}}, 2, 10000 + 15},
        {"a request past the reserved room starts a block", 64, {{64, 16}, {4, 4}}, 2, 4096},
    };
    for (const ArenaCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        ChainedAllocator arena;
        ASSERT_TRUE(arena.Reserve(test.reserve));
        for (auto [size, alignment] : test.requests)
        {
            void* memory = arena.Allocate(size, alignment);
            ASSERT_NE(memory, nullptr);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(memory) % alignment, 0u);
        }
        EXPECT_EQ(arena.GetBlockCount(), test.blocks);
        EXPECT_GE(arena.GetTailCapacity(), test.tailCapacityAtLeast);
        arena.Release();
        EXPECT_EQ(arena.GetBlockCount(), 0u);
    }
}

TEST(KinemoBlob, LabelledAllocatorFreesWhatItGave)
{
    kinemo::memory::KinemoAllocator allocator(kMemAnimation);
    void* memory = allocator.Allocate(64, 16);
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(memory) % 16, 0u);
    allocator.Deallocate(memory);
    // Null has to be accepted, as it is by free.
    allocator.Deallocate(nullptr);
}

// Writes a value once and reads it by four routes: directly, with swapped bytes, and checked
// against its type tree in both byte orders. The stream size and the memory size are given apart,
// because padding takes room in memory but is not stored.
template<class Value>
void ExpectMathValueInEveryBackend(Value value, size_t streamBytes, size_t memoryBytes, const char* typeName)
{
    SCOPED_TRACE(typeName);
    EXPECT_EQ(sizeof(Value), memoryBytes);
    EXPECT_EQ(alignof(Value), 16u);
    const std::vector<uint8_t> bytes = objectstreams::WriteRecord(value, nullptr);
    ASSERT_EQ(bytes.size(), streamBytes);

    const TypeTree tree = objectstreams::BuildRecordTree(value);
    EXPECT_STREQ(tree.GetTypeText(0), typeName);
    EXPECT_EQ(tree.GetNode(0).m_ByteSize, int32_t(streamBytes));
    // Node 0 is the value itself, so the search for its floats starts below it.
    for (size_t i = 1; i < tree.GetNodeCount(); ++i)
        if (tree.GetNode(i).m_ByteSize == 4)
        {
            EXPECT_STREQ(tree.GetTypeText(i), "float");
        }

    Value native, swapped, checked, checkedBig;
    EXPECT_TRUE(objectstreams::ReadRecord<StreamReadTransfer>(native, bytes, nullptr));
    std::vector<uint8_t> reversed = bytes;
    // The stream holds nothing but four-byte floats, so reversing each group of four gives the
    // same record in the other byte order.
    for (size_t i = 0; i < reversed.size(); i += 4)
        std::reverse(reversed.begin() + i, reversed.begin() + i + 4);
    EXPECT_TRUE(objectstreams::ReadRecord<SwappedStreamReadTransfer>(swapped, reversed, nullptr));
    EXPECT_TRUE(objectstreams::ReadRecordChecked(checked, tree, bytes, nullptr));
    EXPECT_TRUE(objectstreams::ReadRecordChecked(checkedBig, tree, reversed, nullptr, true));
    EXPECT_EQ(native, value);
    EXPECT_EQ(swapped, value);
    EXPECT_EQ(checked, value);
    EXPECT_EQ(checkedBig, value);
}

TEST(KinemoBlob, MathValuesKeepOnlyTheirFloatsInTheStream)
{
    ExpectMathValueInEveryBackend(math::float3(1.0f, -2.0f, 3.5f), 12, 16, "float3");
    ExpectMathValueInEveryBackend(math::float4(1.0f, 2.0f, 3.0f, -4.0f), 16, 16, "float4");
    math::xform transform;
    transform.t = math::float3(1.0f, 2.0f, 3.0f);
    transform.q = math::float4(0.0f, 0.7071068f, 0.0f, 0.7071068f);
    transform.s = math::float3(2.0f, 2.0f, 0.5f);
    // Three, four and three floats make 10, or 40 bytes in the stream; in memory each of the three
    // parts takes 16 bytes, which makes 48.
    ExpectMathValueInEveryBackend(transform, 40, 48, "xform");
}

TEST(KinemoBlob, EmptyBlobArrayIsOneZeroCountAndNoLink)
{
    ChainedAllocator arena;
    ValueArrayConstant empty;
    const std::vector<uint8_t> bytes = objectstreams::WriteRecord(empty, &arena);
    EXPECT_EQ(bytes, std::vector<uint8_t>(4, 0));
    ValueArrayConstant read;
    // A wrong count beforehand shows that the read really stores the zero.
    read.m_Count = 9;
    ASSERT_TRUE(objectstreams::ReadRecord<StreamReadTransfer>(read, bytes, &arena));
    EXPECT_EQ(read.m_Count, 0u);
    EXPECT_TRUE(read.m_ValueArray.IsNull());
}

TEST(KinemoBlob, NullLinkIsWrittenAsItsDefaultTarget)
{
    ChainedAllocator arena;
    Clip clip;
    // The record comes to nine words, 2 streamed, 5 dense, 1 constant and 1 for the bindings, so
    // 36 bytes.
    const std::vector<uint8_t> bytes = objectstreams::WriteRecord(clip, &arena);
    // Streamed (count, curves), dense (four numbers, count), constant (count), then the bindings'
    // count: the default value array, though the clip had none.
    EXPECT_EQ(bytes, std::vector<uint8_t>(36, 0));
    // Writing has changed the clip itself: its null link now leads to a default value array.
    EXPECT_FALSE(clip.m_Binding.IsNull());

    Clip read;
    ASSERT_TRUE(objectstreams::ReadRecord<StreamReadTransfer>(read, bytes, &arena));
    EXPECT_FALSE(read.m_Binding.IsNull());
    EXPECT_EQ(read.m_Binding->m_Count, 0u);
}

TEST(KinemoBlob, ArrayWithoutMemoryKeepsCountZeroAndTheStreamInStep)
{
    // Streamed data of two words, 7 curves, then an empty dense clip whose frame count is 5.
    StreamAssembler stream;
    // The two data words must be consumed even though they cannot be kept. Otherwise 0xAAAAAAAA
    // would be read as the curve count in place of 7.
    stream.U32(2).U32(0xAAAAAAAA).U32(0xBBBBBBBB).U32(7);
    stream.I32(5).U32(0).F32(30.0f).F32(0.0f).U32(0);
    stream.U32(0).U32(0);
    EmptyAllocator noMemory;
    Clip clip;
    // Running out of memory is not a stream error, so the read still reports success.
    ASSERT_TRUE(objectstreams::ReadRecord<StreamReadTransfer>(clip, stream.Bytes(), &noMemory));
    // Count and link have to agree: with a count of 0, a loop over the data never follows the null
    // link.
    EXPECT_EQ(clip.m_StreamedClip.dataSize, 0u);
    EXPECT_TRUE(clip.m_StreamedClip.data.IsNull());
    EXPECT_EQ(clip.m_StreamedClip.curveCount, 7u);
    EXPECT_EQ(clip.m_DenseClip.m_FrameCount, 5);
    EXPECT_EQ(clip.m_DenseClip.m_SampleRate, 30.0f);
    // The record behind this link could not be allocated either, so here even the default target
    // is absent.
    EXPECT_TRUE(clip.m_Binding.IsNull());
}

// A muscle clip read from stored bytes through the blob root, into an arena that reserves size.
ClipMuscleConstant* ReadClipBlob(ChainedAllocator& arena, const std::vector<uint8_t>& bytes, uint32_t size)
{
    MemoryBlockReader stream(bytes.data(), bytes.size());
    StreamReadTransfer reader(stream, kTransferNoOptions, kMemBaseObject);
    ClipMuscleConstant* root = nullptr;
    // The root and all it links to belong to the arena. A size of 0 reserves nothing and leaves
    // the blocks to be made on demand.
    TransferBlobRoot(reader, arena, root, size, "m_MuscleClip");
    EXPECT_FALSE(stream.HasFailed());
    return root;
}

// A blob laid out from its root, at an address of its own.
struct LaidOutBlob
{
    std::unique_ptr<uint8_t, BlobBuffer> bytes;
    // The length of the image itself, without the rounding to 16 that its buffer has.
    size_t size = 0;
};

LaidOutBlob LayOut(ClipMuscleConstant& root)
{
    dynamic_array<uint8_t> image(kMemTempAlloc);
    BlobWriteTransfer layout(image);
    layout.TransferRoot(root);
    // The math values need 16-byte alignment, so the image moves from the temporary array into an
    // aligned buffer before it is used as records.
    LaidOutBlob placed{std::unique_ptr<uint8_t, BlobBuffer>(static_cast<uint8_t*>(std::aligned_alloc(16, (image.size() + 15) / 16 * 16))),
                       image.size()};
    std::memcpy(placed.bytes.get(), image.data(), image.size());
    return placed;
}

TEST(KinemoBlob, LaidOutClipIsTheBlobAReaderBuildsInExactlyItsSize)
{
    muscleclipfixture::Options distinct;
    const std::vector<uint8_t> fixture = muscleclipfixture::ClipMuscleConstant(distinct).Bytes();
    // Has to live to the end of the test, because the source is laid out a second time after the
    // loop.
    ChainedAllocator sourceArena;
    ClipMuscleConstant* source = ReadClipBlob(sourceArena, fixture, 0);
    ASSERT_NE(source, nullptr);
    ClipMuscleConstant fresh; // a new clip's blob: its curves' link is null
    struct Case
    {
        const char* name;
        ClipMuscleConstant* root;
    } cases[] = {{"read from a stored clip", source}, {"new, with a null link", &fresh}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        const LaidOutBlob image = LayOut(*test.root);
        // The measured size is only useful for reserving if it equals the length really laid out.
        EXPECT_EQ(MeasureBlob(*test.root), image.size);
        // The image is a blob by itself, at an address of its own: every link holds, and it
        // stores what its source stores, field for field.
        auto* laidOut = reinterpret_cast<ClipMuscleConstant*>(image.bytes.get());
        // This holds for the new clip too: where its link is null, the image has a default clip.
        ASSERT_FALSE(laidOut->m_Clip.IsNull());
        const std::vector<uint8_t> stored = objectstreams::WriteRecord(*test.root, nullptr);
        EXPECT_EQ(objectstreams::WriteRecord(*laidOut, nullptr), stored);

        // Reserving the image's size reads the stored clip into one block that it fills to the
        // byte, with every record where the image has it; a byte less takes a second block.
        ChainedAllocator arena;
        ClipMuscleConstant* read = ReadClipBlob(arena, stored, uint32_t(image.size));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(arena.GetBlockCount(), 1u);
        EXPECT_EQ(arena.GetTailCapacity(), image.size);
        EXPECT_EQ(objectstreams::WriteRecord(*read, nullptr), stored);
        // Offsets count from the link, so equal ones mean the same layout although the two blobs
        // lie at different addresses.
        EXPECT_EQ(read->m_Clip.GetOffset(), laidOut->m_Clip.GetOffset());
        EXPECT_EQ(read->m_Clip->m_Binding.GetOffset(), laidOut->m_Clip->m_Binding.GetOffset());
        EXPECT_EQ(read->m_Clip->m_Binding->m_ValueArray.GetOffset(), laidOut->m_Clip->m_Binding->m_ValueArray.GetOffset());
        EXPECT_EQ(read->m_ValueArrayReferencePose.GetOffset(), laidOut->m_ValueArrayReferencePose.GetOffset());
        ChainedAllocator tight;
        // The reserved size is no limit: with a byte less the read still gives a clip, spread over
        // two blocks.
        ASSERT_NE(ReadClipBlob(tight, stored, uint32_t(image.size - 1)), nullptr);
        EXPECT_EQ(tight.GetBlockCount(), 2u);
    }
    // The stored clip's fields as the fixture laid them down, read through the image's links.
    const LaidOutBlob image = LayOut(*source);
    const auto* laidOut = reinterpret_cast<const ClipMuscleConstant*>(image.bytes.get());
    EXPECT_EQ(laidOut->m_DeltaPose.m_GoalArray[3].m_WeightT, 0.4f);
    EXPECT_EQ(laidOut->m_StartX.t.x, 300.0f);
    // Counts are asserted before the elements are read, so that a short array ends the test
    // instead of being indexed past its end.
    ASSERT_EQ(laidOut->m_Clip->m_StreamedClip.dataSize, 2u);
    EXPECT_EQ(laidOut->m_Clip->m_StreamedClip.data[1], 0x55667788u);
    ASSERT_EQ(laidOut->m_Clip->m_DenseClip.m_SampleArraySize, 4u);
    EXPECT_EQ(laidOut->m_Clip->m_DenseClip.m_SampleArray[3], 4.0f);
    EXPECT_EQ(laidOut->m_Clip->m_ConstantClip.data[0], 9.5f);
    ASSERT_EQ(laidOut->m_Clip->m_Binding->m_Count, 2u);
    EXPECT_EQ(laidOut->m_Clip->m_Binding->m_ValueArray[1].m_ID, 0xBEEFu);
    EXPECT_EQ(laidOut->m_IndexArray[3], 3);
    EXPECT_EQ(laidOut->m_IndexArray[4], -1);
    ASSERT_EQ(laidOut->m_ValueArrayReferencePoseCount, 2u);
    EXPECT_EQ(laidOut->m_ValueArrayReferencePose[1], 0.75f);
    EXPECT_TRUE(laidOut->m_LoopTime);
    EXPECT_TRUE(laidOut->m_HeightFromFeet);
}
}
