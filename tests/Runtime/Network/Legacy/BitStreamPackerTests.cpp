/*
 * Checks the bits that BitStreamPacker puts on the stream and the records it keeps for delta
 * compression. A packer works on a stream in one direction, and one Serialize call serves for
 * writing and reading. With delta compression it also compares each value with a previous record
 * and builds the next one, which becomes the base for a later message. Writer and reader must
 * therefore end with the same record, and must serialize the same types in the same order, as the
 * tests do.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "Platform/NetKit/BitStream.h"
#include "Runtime/Network/Legacy/BitStreamPacker.h"

namespace
{
// Copies the object's raw bytes in the machine's own byte order, the form the packer's records
// use; T must be trivially copyable.
template<class T>
std::vector<uint8_t> RecordOf(const T& value)
{
    std::vector<uint8_t> record(sizeof(T));
    std::memcpy(record.data(), &value, sizeof(T));
    return record;
}

// Writes one float under delta compression against a previous value; the stream and next record.
struct DeltaFloatWrite
{
    NetKit::BitStream stream;
    std::vector<uint8_t> next;
    bool changed = false;

    DeltaFloatWrite(float value, float previous, float maxDelta)
    {
        // The packer is handed a pointer into this vector, so the vector has to live until
        // Serialize is done. Both end with the constructor; the stream, the record and the flag
        // are what remains to check.
        const std::vector<uint8_t> previousRecord = RecordOf(previous);
        BitStreamPacker packer(stream, &next, previousRecord.data(), int32_t(previousRecord.size()), false);
        packer.Serialize(value, maxDelta);
        changed = packer.HasChanged();
    }
    float RecordedValue() const
    {
        float value = 0;
        std::memcpy(&value, next.data(), sizeof(value));
        return value;
    }
};
}

TEST(BitStreamPackerDelta, AnUnchangedIntCostsOneBitAndAChangedOneThirtyThree)
{
    NetKit::BitStream stream;
    std::vector<uint8_t> next;
    // A null previous record of size 0 counts as zero, so the value 0 is unchanged and costs just
    // the change bit, while 7 below costs 1 + 32 = 33 bits.
    BitStreamPacker zero(stream, &next, nullptr, 0, false);
    int32_t value = 0;
    zero.Serialize(value);
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 1u);
    EXPECT_FALSE(zero.HasChanged());
    EXPECT_EQ(next, RecordOf(int32_t(0)));

    NetKit::BitStream changedStream;
    std::vector<uint8_t> changedNext;
    BitStreamPacker seven(changedStream, &changedNext, nullptr, 0, false);
    value = 7;
    seven.Serialize(value);
    EXPECT_EQ(changedStream.GetNumberOfBitsUsed(), 33u);
    EXPECT_TRUE(seven.HasChanged());
    // The change bit 1 comes first, followed by the top seven bits of 7, all zero: 1000 0000 is
    // 0x80.
    EXPECT_EQ(changedStream.GetData()[0], 0x80) << "change bit, then the big-endian value";
    EXPECT_EQ(changedNext, RecordOf(int32_t(7)));
}

TEST(BitStreamPackerDelta, FloatsWithinTheMaximumDeltaKeepTheValueTheReceiverHas)
{
    // The difference of 0.005 is within 0.01, so nothing but a 0 bit is sent. The record keeps
    // 1.005, not 1.0: it has to hold what the receiver has, or small steps could add up unnoticed.
    const DeltaFloatWrite close(1.0f, 1.005f, 0.01f);
    EXPECT_EQ(close.stream.GetNumberOfBitsUsed(), 1u);
    EXPECT_FALSE(close.changed);
    EXPECT_EQ(close.RecordedValue(), 1.005f);

    // Here the difference of 0.02 exceeds 0.01, so the full float is sent and recorded.
    const DeltaFloatWrite far(1.0f, 1.02f, 0.01f);
    EXPECT_EQ(far.stream.GetNumberOfBitsUsed(), 33u);
    EXPECT_TRUE(far.changed);
    EXPECT_EQ(far.RecordedValue(), 1.0f);
}

TEST(BitStreamPackerDelta, ZeroDeltaSendsEveryDifferenceAndNaNAlways)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float value, previous;
        bool sent;
    };
    // Negative zero equals zero in a float comparison, so it is not sent although its bits differ.
    // NaN compares unequal even to itself, and a plain "difference greater than limit" test would
    // be false for it, so it needs to count as changed explicitly.
    const Case cases[] = { { 0.5f, 0.5f, false }, { 0.5f, 0.50001f, true }, { -0.0f, 0.0f, false },
                           { nan, nan, true }, { 1.0f, nan, true }, { nan, 1.0f, true } };
    for (const Case& item : cases)
    {
        const DeltaFloatWrite write(item.value, item.previous, 0.0f);
        EXPECT_EQ(write.changed, item.sent) << item.value << " over " << item.previous;
    }
}

TEST(BitStreamPackerDelta, ABoolIsAlwaysOneBitAndOnlyAChangeCounts)
{
    // A bool is its own single bit with no change bit before it, so the size is the same for true
    // and false, and HasChanged alone tells whether it differs from the previous false.
    const uint8_t previousFalse = 0;
    for (bool value : { true, false })
    {
        NetKit::BitStream stream;
        std::vector<uint8_t> next;
        BitStreamPacker packer(stream, &next, &previousFalse, 1, false);
        bool serialized = value;
        packer.Serialize(serialized);
        EXPECT_EQ(stream.GetNumberOfBitsUsed(), 1u);
        EXPECT_EQ(packer.HasChanged(), value);
        EXPECT_EQ(next, std::vector<uint8_t>({ uint8_t(value) }));
    }
    NetKit::BitStream plain;
    BitStreamPacker withoutDelta(plain, false);
    bool value = false;
    withoutDelta.Serialize(value);
    EXPECT_EQ(plain.GetNumberOfBitsUsed(), 1u);
}

TEST(BitStreamPackerDelta, AMissingChangeBitKeepsThePreviousValueAndFlagsTheError)
{
    // An empty stream makes the read of the change bit itself fail.
    NetKit::BitStream empty;
    std::vector<uint8_t> next;
    const std::vector<uint8_t> previous = RecordOf(int32_t(41));
    BitStreamPacker packer(empty, &next, previous.data(), int32_t(previous.size()), true);
    int32_t value = 0;
    packer.Serialize(value);
    // The variable began as 0, so 41 can only come from the previous record. The next record gets
    // it too, which leaves a usable base for later deltas despite the error.
    EXPECT_EQ(value, 41);
    EXPECT_FALSE(packer.HasNoErrors());
    EXPECT_EQ(next, previous);
}

TEST(BitStreamPackerDelta, AVector3HasThreeIndependentChangeBits)
{
    const Vector3f previous { 1.0f, 2.0f, 3.0f };
    const std::vector<uint8_t> previousRecord = RecordOf(previous);
    NetKit::BitStream stream;
    std::vector<uint8_t> next;
    BitStreamPacker writer(stream, &next, previousRecord.data(), int32_t(previousRecord.size()), false);
    Vector3f value { 1.0f, 5.0f, 3.0f };
    writer.Serialize(value, 0.0f);
    // Only y differs: x and z cost one bit each and y costs 1 + 32, 35 bits in total.
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 1u + 33u + 1u);

    std::vector<uint8_t> received;
    // Reads what the writer just put on the same stream, against the same previous record. Since z
    // was never sent, its 3.0 comes from that record.
    BitStreamPacker reader(stream, &received, previousRecord.data(), int32_t(previousRecord.size()), true);
    Vector3f back {};
    reader.Serialize(back, 0.0f);
    EXPECT_TRUE(reader.HasNoErrors());
    EXPECT_EQ(received, next);
    EXPECT_EQ(back.y, 5.0f);
    EXPECT_EQ(back.z, 3.0f);
}

TEST(BitStreamPackerValues, EveryTypeRoundTripsWithoutDelta)
{
    NetKit::BitStream stream;
    bool flag = true;
    char letter = 'q';
    int16_t shortValue = -300;
    int32_t whole = -123456;
    float real = 2.5f;
    Quaternionf rotation { 0.1f, 0.2f, 0.3f, 0.9f };
    NetworkViewID view { 2, 77, NetworkViewID::kSceneID };
    std::string text = "state";
    // Without delta there are no records, and the reader below gets no type information from the
    // calls' data, so its calls follow exactly this order.
    BitStreamPacker writer(stream, false);
    writer.Serialize(flag);
    writer.Serialize(letter);
    writer.Serialize(shortValue);
    writer.Serialize(whole);
    writer.Serialize(real, 0.0f);
    writer.Serialize(rotation, 0.0f);
    writer.Serialize(view);
    writer.Serialize(text);
    // With no previous record to compare against, written values count as changed.
    EXPECT_TRUE(writer.HasChanged());
    EXPECT_FALSE(writer.HasWriteErrors());

    BitStreamPacker reader(stream, true);
    bool flagBack = false;
    char letterBack = 0;
    int16_t shortBack = 0;
    int32_t wholeBack = 0;
    float realBack = 0;
    Quaternionf rotationBack {};
    NetworkViewID viewBack;
    std::string textBack;
    reader.Serialize(flagBack);
    reader.Serialize(letterBack);
    reader.Serialize(shortBack);
    reader.Serialize(wholeBack);
    reader.Serialize(realBack, 0.0f);
    reader.Serialize(rotationBack, 0.0f);
    reader.Serialize(viewBack);
    reader.Serialize(textBack);
    EXPECT_TRUE(reader.HasNoErrors());
    EXPECT_TRUE(flagBack);
    EXPECT_EQ(letterBack, 'q');
    EXPECT_EQ(shortBack, -300);
    EXPECT_EQ(wholeBack, -123456);
    EXPECT_EQ(realBack, 2.5f);
    EXPECT_EQ(rotationBack.w, 0.9f);
    EXPECT_EQ(viewBack, view);
    EXPECT_EQ(textBack, "state");

    // The stream has been read to its end and, unlike in the delta case, there is no previous
    // record to fall back on.
    int32_t past = 5;
    reader.Serialize(past);
    EXPECT_EQ(past, 5) << "a failed read keeps the variable";
    EXPECT_FALSE(reader.HasNoErrors());
}

TEST(BitStreamPackerValues, AnUnwritableViewIDFailsTheMessage)
{
    NetKit::BitStream stream;
    BitStreamPacker writer(stream, false);
    // The index 1 << 29 does not fit the written form. The check comes before any bit is written,
    // so the stream stays empty instead of holding half an ID.
    NetworkViewID view { 0, 1u << 29, NetworkViewID::kAllocatedID };
    writer.Serialize(view);
    EXPECT_TRUE(writer.HasWriteErrors());
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 0u);
}

TEST(BitStreamPackerStrings, LongStringsAreCutAndRecordsAreReadSafely)
{
    NetKit::BitStream stream;
    BitStreamPacker writer(stream, false);
    std::string text(5000, 'a');
    writer.Serialize(text);
    BitStreamPacker reader(stream, true);
    std::string back;
    reader.Serialize(back);
    // Of the 5000 characters, 4095 arrive; the rest is cut without an error reaching the reader's
    // string.
    EXPECT_EQ(back, std::string(4095, 'a'));

    // A length field past the record's end reads as the empty string.
    const uint8_t shortRecord[2] = { 5, 0 };
    NetKit::BitStream unchanged;
    // A 0 bit means unchanged, so the reader turns to the previous record, whose two bytes are too
    // few for a four-byte length.
    unchanged.Write0();
    std::vector<uint8_t> next;
    BitStreamPacker delta(unchanged, &next, shortRecord, 2, true);
    std::string previous = "x";
    delta.Serialize(previous);
    EXPECT_EQ(previous, "");
    // The next record is rewritten as a valid empty string: a four-byte length of 0 and no
    // characters.
    EXPECT_EQ(next, std::vector<uint8_t>(4, 0));

    // A length inside the record whose bytes run past its end reads as the empty string too.
    std::vector<uint8_t> overlong = RecordOf(int32_t(100));
    // The record claims 100 characters but holds one, five bytes in all.
    overlong.push_back('z');
    NetKit::BitStream unchangedAgain;
    unchangedAgain.Write0();
    std::vector<uint8_t> nextAgain;
    BitStreamPacker deltaAgain(unchangedAgain, &nextAgain, overlong.data(), int32_t(overlong.size()), true);
    std::string value = "x";
    deltaAgain.Serialize(value);
    EXPECT_EQ(value, "");
    EXPECT_TRUE(deltaAgain.HasNoErrors()) << "string failures never count as read errors";
}
