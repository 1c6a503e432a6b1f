/*
 * Checks three ways of moving an object's stored fields: out to a byte array and back, straight
 * from one object to another, and the block writer that fills such an array. The probes supply
 * fields with known values and known bytes, and refusals are checked by the returned flag and the
 * last console message.
 */
#include <gtest/gtest.h>

#include "Runtime/Serialize/Fixtures/ProbeValues.h"
#include "Runtime/Serialize/Transfer/CopyStoredState.h"
#include "Runtime/Serialize/Transfer/MemoryBlockWriter.h"
#include "Runtime/Serialize/Transfer/ObjectBytes.h"
#include "TestSupport/ConsoleCapture.h"

using namespace probes;

TEST(ObjectBytes, WritesAndReadsBackAnObject)
{
    FieldKindsProbe source(kMemBaseObject);
    // The -12 becomes the instance ID that m_Target refers to, and the expected bytes are built
    // from the same number.
    FillFieldKinds(source, -12);
    dynamic_array<uint8_t> bytes;
    bytes.push_back(0xEE); // replaced, not appended to
    WriteObjectToBytes(source, bytes, kTransferNoOptions);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), FieldKindsBytes(-12));
    // The array keeps no spare room once the object is written.
    EXPECT_EQ(bytes.capacity(), bytes.size());

    FieldKindsProbe copy(kMemBaseObject);
    EXPECT_TRUE(ReadObjectFromBytes(copy, bytes, kTransferNoOptions));
    EXPECT_EQ(copy.m_Container, source.m_Container);
    EXPECT_EQ(copy.m_Name, "abc");
}

// Zero bytes are a valid result here: reading them back succeeds and logs nothing, so an empty
// array must not be taken for a failed write.
TEST(ObjectBytes, AnObjectWithoutFieldsLeavesAnEmptyArray)
{
    ConsoleCapture capture;
    Object object(kMemBaseObject);
    dynamic_array<uint8_t> bytes;
    WriteObjectToBytes(object, bytes, kTransferNoOptions);
    EXPECT_TRUE(bytes.empty());
    EXPECT_TRUE(ReadObjectFromBytes(object, bytes, kTransferNoOptions));
    EXPECT_TRUE(capture.Texts().empty());
}

TEST(ObjectBytes, ShortBytesReportAReadError)
{
    ConsoleCapture capture;
    FieldKindsProbe source(kMemBaseObject);
    FillFieldKinds(source, -12);
    dynamic_array<uint8_t> bytes;
    WriteObjectToBytes(source, bytes, kTransferNoOptions);
    // One byte less than the object needs is enough to make the read fail.
    bytes.resize_uninitialized(bytes.size() - 1);
    FieldKindsProbe copy(kMemBaseObject);
    EXPECT_FALSE(ReadObjectFromBytes(copy, bytes, kTransferNoOptions));
    std::vector<std::string> texts = capture.Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_NE(texts.back().find("Error while reading serialized data."), std::string::npos);
}

TEST(CopyStoredState, CopiesFieldsAndKeepsReferences)
{
    FieldKindsProbe source(kMemBaseObject);
    FillFieldKinds(source, -12);
    FieldKindsProbe destination(kMemBaseObject);
    // Copied within the process, the reference keeps its instance ID as it is.
    EXPECT_TRUE(CopyStoredState(source, destination));
    EXPECT_EQ(destination.m_Target.GetInstanceID(), -12);
    EXPECT_EQ(destination.m_Labels, source.m_Labels);
}

// The classes are compared before any field is copied, so the value 5 set beforehand survives the
// refusal.
TEST(CopyStoredState, RefusesDifferentClassesAndLeavesTheDestination)
{
    ConsoleCapture capture;
    FieldKindsProbe source(kMemBaseObject);
    ReferenceProbe destination(kMemBaseObject);
    destination.m_Value = 5;
    EXPECT_FALSE(CopyStoredState(source, destination));
    EXPECT_EQ(destination.m_Value, 5);
    std::vector<std::string> texts = capture.Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_NE(texts.back().find("Source and Destination Types do not match"), std::string::npos);
}

// Both objects are of one class, so comparing classes would not tell them apart; m_HasExtra makes
// the layout differ from instance to instance.
TEST(CopyStoredState, ComparesLayoutsOfPerInstanceClasses)
{
    ConsoleCapture capture;
    PerInstanceLayoutProbe plain(kMemBaseObject);
    plain.m_Value = 3;
    PerInstanceLayoutProbe extended(kMemBaseObject);
    extended.m_HasExtra = true;
    EXPECT_FALSE(CopyStoredState(plain, extended));
    EXPECT_EQ(extended.m_Value, 0);
    // A refused copy does not run the step after loading either, whereas the successful copy below
    // runs it once, with mode 0.
    EXPECT_TRUE(extended.postLoadModes.empty());

    PerInstanceLayoutProbe same(kMemBaseObject);
    EXPECT_TRUE(CopyStoredState(plain, same));
    EXPECT_EQ(same.m_Value, 3);
    EXPECT_EQ(same.postLoadModes, std::vector<int>{0});
}

TEST(MemoryBlockWriter, TrimsTheArrayToTheBytesWritten)
{
    // Lengths just below, at and just above 256, a single byte, and one far larger.
    for (size_t length : {size_t(1), size_t(255), size_t(256), size_t(257), size_t(5000)})
    {
        dynamic_array<uint8_t> bytes;
        MemoryBlockWriter stream(bytes);
        std::vector<uint8_t> source(length, 0x5A);
        stream.Write(source.data(), source.size());
        // The array is examined only after Complete; size and capacity then both equal the length,
        // so 257 bytes leave a capacity of 257.
        EXPECT_TRUE(stream.Complete());
        EXPECT_EQ(bytes.size(), length);
        EXPECT_EQ(bytes.capacity(), length);
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), source);
    }
}
