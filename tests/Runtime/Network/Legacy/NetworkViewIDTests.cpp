/*
 * Pins down the bits a network view ID takes on the wire, its text form, and how the allocator
 * hands out IDs and finds their owners. An ID is written in 16 bits when its values fit and
 * otherwise in 32, and one that fits neither form writes nothing. The allocator deals in batches
 * of equal size, so dividing an ID by the batch size gives its batch. A client knows only the
 * batches given to it, while the server keeps a table with one owner per batch.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/NetKit/BitStream.h"
#include "Runtime/Network/Legacy/NetworkViewID.h"
#include "Runtime/Network/Legacy/NetworkViewIDAllocator.h"

namespace
{
// Lists the bits in stream order, highest bit of each byte first: index 0 is bit 7 of byte 0 and
// index 9 is bit 6 of byte 1.
std::string BitsOf(const NetKit::BitStream& stream)
{
    std::string bits;
    for (uint32_t index = 0; index < stream.GetNumberOfBitsUsed(); ++index)
        bits += ((stream.GetData()[index / 8] >> (7 - index % 8)) & 1) ? '1' : '0';
    return bits;
}

NetworkViewID SceneViewID(uint32_t id, uint32_t prefix)
{
    // The struct takes the prefix before the ID, the reverse of this helper's parameters.
    return NetworkViewID { prefix, id, NetworkViewID::kSceneID };
}

NetworkViewID AllocatedViewID(uint32_t id)
{
    return NetworkViewID { 0, id, NetworkViewID::kAllocatedID };
}
}

TEST(NetworkViewIDEncoding, TheUnassignedIDIsTheShortAllocatedFormOfZero)
{
    NetKit::BitStream stream;
    ASSERT_TRUE(NetworkViewID::GetUnassigned().Write(stream));
    EXPECT_EQ(BitsOf(stream), "01" + std::string(14, '0'));
    // Starts as a different ID, so the comparison after Read shows that the target was really
    // overwritten.
    NetworkViewID back = AllocatedViewID(9);
    ASSERT_TRUE(back.Read(stream));
    EXPECT_EQ(back, NetworkViewID::GetUnassigned());
}

TEST(NetworkViewIDEncoding, EachIDTakesTheFirstFormThatHoldsIt)
{
    struct Case
    {
        NetworkViewID id;
        uint32_t bits;
    };
    // The values sit on the limits of each form. The short scene form holds a 10-bit ID and a
    // 4-bit prefix, which with the 2-bit header makes 16 bits, so ID 1024 or prefix 16 needs the
    // long form. That one reaches 14 bits of ID and 15 of prefix. Allocated IDs get 14 bits in the
    // short form and 29 in the long one.
    const Case cases[] = {
        { SceneViewID(1023, 15), 16 }, { SceneViewID(1024, 0), 32 }, { SceneViewID(5, 16), 32 },
        { SceneViewID(16383, 32767), 32 }, { AllocatedViewID(16383), 16 }, { AllocatedViewID(16384), 32 },
        { AllocatedViewID((1u << 29) - 1), 32 },
    };
    for (const Case& item : cases)
    {
        NetKit::BitStream stream;
        ASSERT_TRUE(item.id.Write(stream)) << item.id.ToString();
        EXPECT_EQ(stream.GetNumberOfBitsUsed(), item.bits) << item.id.ToString();
        NetworkViewID back;
        ASSERT_TRUE(back.Read(stream));
        EXPECT_EQ(back, item.id) << item.id.ToString();
    }
}

TEST(NetworkViewIDEncoding, FieldsTravelLowBytesFirst)
{
    NetKit::BitStream stream;
    ASSERT_TRUE(AllocatedViewID(0x2ABC).Write(stream)); // 14 bits: 0xBC then the low 6 bits of 0x2A
    EXPECT_EQ(BitsOf(stream), "01" "10111100" "101010");
}

TEST(NetworkViewIDEncoding, IDsNoFormHoldsWriteNothingAndFail)
{
    // Each value is one past a limit of the long form: 2^29 for an allocated ID, 2^14 for a scene
    // ID and 2^15 for a level prefix.
    const NetworkViewID unwritable[] = { AllocatedViewID(1u << 29), SceneViewID(16384, 0), SceneViewID(3, 32768) };
    for (const NetworkViewID& id : unwritable)
    {
        NetKit::BitStream stream;
        EXPECT_FALSE(id.Write(stream)) << id.ToString();
        EXPECT_EQ(stream.GetNumberOfBitsUsed(), 0u) << id.ToString();
    }
}

TEST(NetworkViewIDEncoding, ShortStreamsFailAndLeaveTheTargetUnassigned)
{
    const uint8_t bytes[4] = { 0xFF, 0xFF, 0xFF, 0xFF };
    NetKit::BitStream fifteenBits(bytes, 4, true);
    // Leaves 32 - 17 = 15 bits, one fewer than the shortest form needs.
    fifteenBits.IgnoreBits(17);
    NetworkViewID target = SceneViewID(7, 1);
    EXPECT_FALSE(target.Read(fifteenBits));
    EXPECT_EQ(target, NetworkViewID::GetUnassigned());

    NetKit::BitStream longForm;
    // 20000 is above 16383, so this takes the 32-bit form, which the cut below then shortens to 3
    // bytes.
    ASSERT_TRUE(AllocatedViewID(20000).Write(longForm));
    NetKit::BitStream cut(longForm.GetData(), 3, true); // 24 bits: fewer than 30 after the header
    EXPECT_FALSE(target.Read(cut));
    EXPECT_EQ(target, NetworkViewID::GetUnassigned());
}

TEST(NetworkViewIDText, SceneAndAllocatedForms)
{
    EXPECT_EQ(SceneViewID(3, 2).ToString(), "SceneID: 3 Level Prefix: 2");
    EXPECT_EQ(AllocatedViewID(120).ToString(), "AllocatedID: 120");
}

TEST(NetworkViewIDAllocatorOwners, AClientKnowsItsOwnBatchesAndGivesTheRestToTheServer)
{
    NetworkViewIDAllocator allocator;
    // Batches of 50 for player 7. Batch 5 covers 250 to 299, so 260 is the client's own while 300
    // falls to the server, player 0.
    allocator.Clear(50, 100, 0, 7);
    allocator.AddBatch(2);
    allocator.AddBatch(5);
    EXPECT_EQ(allocator.FindOwner(AllocatedViewID(260)), 7);
    EXPECT_EQ(allocator.FindOwner(AllocatedViewID(300)), 0);
    // The number 260 lies in an own batch, but batches hold allocated IDs only, so a scene ID goes
    // to the server.
    EXPECT_EQ(allocator.FindOwner(SceneViewID(260, 0)), 0);
    ASSERT_EQ(allocator.GetAvailableRanges().size(), 2u);
    EXPECT_EQ(allocator.GetAvailableRanges()[1], std::make_pair(250u, 50u));
}

TEST(NetworkViewIDAllocatorOwners, TheServerLooksBatchOwnersUp)
{
    NetworkViewIDAllocator allocator;
    EXPECT_EQ(allocator.AddBatchOwner(3), 0u);
    EXPECT_EQ(allocator.AddBatchOwner(4), 1u);
    // With the default batch size 60 falls into batch 1, while 100 falls past the two entries of
    // the table.
    EXPECT_EQ(allocator.FindOwner(AllocatedViewID(60)), 4);
    EXPECT_EQ(allocator.FindOwner(AllocatedViewID(100)), -1) << "beyond the table";
    // Clear also empties the owner table, so the owner added next gets batch 0 again.
    allocator.Clear(0, 100, 0, -1);
    allocator.AddBatchOwner(9);
    EXPECT_EQ(allocator.FindOwner(AllocatedViewID(12345)), 9) << "a batch size of 0 puts every ID into batch 0";
}

TEST(NetworkViewIDAllocatorAllocation, AClientHandsOutItsBatchesInOrderUntilTheyRunOut)
{
    NetworkViewIDAllocator allocator;
    // With a batch size of 2, batch 0 holds IDs 0 and 1 and batch 3 holds 6 and 7. Without ID 0
    // that leaves three IDs before the allocator answers unassigned.
    allocator.Clear(2, 100, 0, 7);
    allocator.AddBatch(0);
    allocator.AddBatch(3);
    const NetworkViewID expected[] = { AllocatedViewID(1), AllocatedViewID(6), AllocatedViewID(7), NetworkViewID::GetUnassigned() };
    for (const NetworkViewID& viewID : expected)
        EXPECT_EQ(allocator.AllocateViewID(false), viewID) << "ID 0 reads as unassigned and is skipped";
}

TEST(NetworkViewIDAllocatorAllocation, AServerGivesItselfANewBatchWhenItsOwnRunOut)
{
    NetworkViewIDAllocator allocator;
    allocator.Clear(2, 100, 0, 0);
    // Player 5 takes batch 0, IDs 0 and 1. The server's first allocation therefore opens batch 1
    // with IDs 2 and 3, and its third opens batch 2 at ID 4.
    EXPECT_EQ(allocator.AddBatchOwner(5), 0u);
    EXPECT_EQ(allocator.AllocateViewID(true), AllocatedViewID(2));
    EXPECT_EQ(allocator.AllocateViewID(true), AllocatedViewID(3));
    EXPECT_EQ(allocator.AllocateViewID(true), AllocatedViewID(4));
    EXPECT_EQ(allocator.FindOwner(AllocatedViewID(4)), 0) << "the server's own batch";
    EXPECT_EQ(allocator.FindOwner(AllocatedViewID(1)), 5);
}

TEST(NetworkViewIDAllocatorAllocation, AClientAsksForAnotherBatchWhileItsFreeAndAskedForIDsAreBelowTheMinimum)
{
    NetworkViewIDAllocator allocator;
    // Batch size 2, minimum 3. Two free IDs are too few; with a requested batch they count as 4,
    // which is enough. Once that batch arrives 4 are free, and two allocations bring the count
    // back to 2.
    allocator.Clear(2, 3, 0, 7);
    allocator.AddBatch(1);
    EXPECT_TRUE(allocator.NeedsAnotherBatch()) << "2 free of 3";
    allocator.NoteBatchRequested();
    EXPECT_FALSE(allocator.NeedsAnotherBatch()) << "2 free and 2 asked for";
    allocator.AddBatch(4);
    EXPECT_EQ(allocator.GetRequestedBatches(), 0) << "the batch answered the request";
    EXPECT_FALSE(allocator.NeedsAnotherBatch());
    allocator.AllocateViewID(false);
    allocator.AllocateViewID(false);
    EXPECT_TRUE(allocator.NeedsAnotherBatch()) << "2 free again";
}
