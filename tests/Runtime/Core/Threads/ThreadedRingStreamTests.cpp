/*
 * Checks a byte stream in its three forms: a ring shared by a writer and a reader thread, a buffer
 * that grows, and a plain reader over memory owned by someone else. The writer reserves room,
 * fills it and publishes; the reader reserves the same sizes in the same order and releases them
 * to make room again. Neither side is told where a record lies, so the two stay in step only while
 * their sizes and chunk lengths agree. Large payloads travel as chunks, each followed by a marker.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Threads/ThreadedRingStream.h"

namespace
{
// The i / 251 term keeps the pattern from repeating every 256 bytes: byte 0 is 0, byte 256 is 1
// and byte 4096 is 16. A chunk copied to the wrong place therefore shows.
std::vector<uint8_t> Pattern(size_t length)
{
    std::vector<uint8_t> bytes(length);
    for (size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
    return bytes;
}

uint32_t ReadWordAt(const ThreadedRingStream& stream, uint32_t offset)
{
    uint32_t value;
    std::memcpy(&value, stream.GetBuffer() + offset, sizeof(value));
    return value;
}

TEST(ThreadedRingStream, HasDataToReadOnlyAfterAPublish)
{
    ThreadedRingStream stream;
    stream.Create(ThreadedRingStream::kModeThreadedRing, 256);
    EXPECT_FALSE(stream.HasDataToRead());
    stream.WriteValue<uint32_t>(7);
    EXPECT_FALSE(stream.HasDataToRead());
    stream.PublishWrites();
    EXPECT_TRUE(stream.HasDataToRead());
    EXPECT_EQ(stream.ReadValue<uint32_t>(), 7u);
    EXPECT_FALSE(stream.HasDataToRead());
}

TEST(ThreadedRingStream, ARecordThatWouldCrossTheEndStartsTheNextLapOnBothSides)
{
    ThreadedRingStream stream;
    stream.Create(ThreadedRingStream::kModeThreadedRing, 64);
    uint8_t* first = static_cast<uint8_t*>(stream.ReserveWrite(40));
    std::memset(first, 1, 40);
    stream.PublishWrites();
    EXPECT_EQ(stream.ReserveRead(40), first);
    // Frees the first 40 bytes. The next record reuses them, and with no second thread here nobody
    // else could make that room.
    stream.ReleaseReadData();

    // Only 24 of the 64 bytes remain after the first record, so these 32 start again at offset 0.
    uint8_t* second = static_cast<uint8_t*>(stream.ReserveWrite(32));
    EXPECT_EQ(second, stream.GetBuffer());
    std::memset(second, 2, 32);
    stream.PublishWrites();
    // The reader skips the same 24 bytes, because it asks for the same size from the same
    // position.
    const uint8_t* read = static_cast<const uint8_t*>(stream.ReserveRead(32));
    EXPECT_EQ(read, stream.GetBuffer());
    EXPECT_EQ(read[31], 2);
}

TEST(ThreadedRingStream, StreamsLargePayloadsInChunksWithMarkers)
{
    ThreadedRingStream stream;
    stream.Create(ThreadedRingStream::kModeGrowable, 0);
    std::vector<uint8_t> payload = Pattern(10000);
    // 10000 bytes in chunks of 4096 make 4096 + 4096 + 1808. With the length in front and a 4-byte
    // marker after each chunk, the markers lie at offsets 4100, 8200 and 10012.
    stream.WriteStreamingData(payload.data(), 10000, 4, 4096);

    // Length record, then each chunk followed by the marker.
    EXPECT_EQ(stream.GetUsedSize(), 4u + (4096 + 4) + (4096 + 4) + (1808 + 4));
    EXPECT_EQ(ReadWordAt(stream, 0), 10000u);
    EXPECT_EQ(ReadWordAt(stream, 4 + 4096), ThreadedRingStream::kStreamingMarker);
    EXPECT_EQ(ReadWordAt(stream, 4 + 4100 + 4096), 1234u);
    EXPECT_EQ(ReadWordAt(stream, 4 + 8200 + 1808), 1234u);

    ThreadedRingStream playback;
    // Reads the first stream's bytes in place, so that stream must outlive this one.
    playback.CreateOverBuffer(stream.GetBuffer(), stream.GetUsedSize());
    std::vector<uint8_t> copy(10000);
    playback.ReadStreamingData(copy.data(), 10000, 4, 4096);
    EXPECT_EQ(copy, payload);
    EXPECT_FALSE(playback.HasDataToRead());
}

TEST(ThreadedRingStream, GrowableStreamGrowsByTheStepOrTheRecord)
{
    ThreadedRingStream stream;
    stream.Create(ThreadedRingStream::kModeGrowable, 0);
    // The 10 bytes take 12 after rounding up to 4. The next 8180 then fill the 8192 exactly, so
    // the buffer does not grow, while 20000 exceeds the step and is added as it is.
    stream.ReserveWrite(10);
    EXPECT_EQ(stream.GetSize(), 8192u);
    stream.ReserveWrite(8180);
    EXPECT_EQ(stream.GetSize(), 8192u);
    stream.ReserveWrite(20000);
    EXPECT_EQ(stream.GetSize(), 8192u + 20000u);
    EXPECT_EQ(stream.GetUsedSize(), 12u + 8180u + 20000u);
}

TEST(ThreadedRingStream, PlainStreamReadsItsWholeBufferAndRewinds)
{
    std::vector<uint8_t> buffer = Pattern(100);
    ThreadedRingStream stream;
    stream.CreateOverBuffer(buffer.data(), 100);
    EXPECT_TRUE(stream.HasDataToRead());
    const void* all = stream.ReserveRead(100);
    ASSERT_EQ(all, buffer.data());
    // A plain stream has no writer to wait for, so reading past the end returns null.
    EXPECT_EQ(stream.ReserveRead(4), nullptr);
    stream.Rewind();
    EXPECT_EQ(stream.ReserveRead(100), buffer.data());
    stream.Destroy();
    EXPECT_EQ(buffer, Pattern(100)); // the stream never owned nor touched it
}

// Kept at file scope because the callback is a plain function that receives nothing but the begin
// flag.
std::atomic<int> g_WriterWaitBegins { 0 };
std::atomic<int> g_WriterWaitEnds { 0 };
void CountWriterWaits(bool begin) { ++(begin ? g_WriterWaitBegins : g_WriterWaitEnds); }

// A small ring between two threads: the writer fills it, blocks until the reader catches up,
// wraps many times, and every byte arrives in order.
TEST(ThreadedRingStream, WriterAndReaderThreadsStreamThroughASmallRing)
{
    const uint32_t kRecords = 20000;
    ThreadedRingStream stream;
    stream.Create(ThreadedRingStream::kModeThreadedRing, 1024);
    stream.SetSpinTime(std::chrono::microseconds(5));
    stream.SetWriterWaitCallback(&CountWriterWaits);
    std::vector<uint8_t> payload = Pattern(5000);
    std::vector<uint8_t> received(payload.size());
    int badRecords = 0;

    std::thread reader([&] {
        for (uint32_t i = 0; i < kRecords; ++i)
        {
            // Sizes run from 5 to 65 bytes. Five is the least that holds the 4-byte index and a
            // separate tail byte, and both threads derive the size from i.
            uint32_t size = 5 + i % 61;
            const uint8_t* record = static_cast<const uint8_t*>(stream.ReserveRead(size));
            uint32_t index;
            std::memcpy(&index, record, 4);
            badRecords += index != i || record[size - 1] != static_cast<uint8_t>(i);
            stream.ReleaseReadData();
            if (i == 100)
                Thread::Sleep(0.05); // stall: the writer must wait for room
        }
        // The payload is larger than the ring, so it passes in pieces; both sides must use the
        // same chunk length.
        stream.ReadStreamingData(received.data(), static_cast<uint32_t>(received.size()), 4, stream.HalfSize());
    });
    for (uint32_t i = 0; i < kRecords; ++i)
    {
        uint32_t size = 5 + i % 61;
        uint8_t* record = static_cast<uint8_t*>(stream.ReserveWrite(size));
        std::memcpy(record, &i, 4);
        record[size - 1] = static_cast<uint8_t>(i);
        stream.PublishWrites();
    }
    stream.WriteStreamingData(payload.data(), static_cast<uint32_t>(payload.size()), 4, stream.HalfSize());
    reader.join();

    EXPECT_EQ(badRecords, 0);
    EXPECT_EQ(received, payload);
    // The reader stalls for 50 ms, and the limit of 20 ms leaves room for the writer filling the
    // ring before it waits.
    EXPECT_GT(stream.GetWriterWaitTime(), 0.02);
    EXPECT_GT(g_WriterWaitBegins.load(), 0);
    EXPECT_EQ(g_WriterWaitBegins.load(), g_WriterWaitEnds.load());
}
}
