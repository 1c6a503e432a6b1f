/*
 * Checks the handlers that feed a web request's upload and collect its download. An upload handler
 * is a cursor over a fixed body, while a download handler takes an announced length, then chunks,
 * then a completion call, and bases its progress on these. The audio handler adds a clip maker, a
 * process-wide function that gets the whole body once the download is complete. Every handler is
 * created with QUORL_NEW and given back with Release.
 */
#include <gtest/gtest.h>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Network/WebRequest/DownloadHandler.h"
#include "Runtime/Network/WebRequest/DownloadHandlerAudioClip.h"
#include "Runtime/Network/WebRequest/UploadHandler.h"

namespace
{
TEST(UploadHandlerRawTest, ReadsWhatIsLeftThenZeroAndReportsNoDataWhenEmpty)
{
    // With no body there is nothing left to send, so progress is 1 from the start and Read answers
    // kNoData, not the 0 that marks the end of a body.
    UploadHandlerRaw* empty = QUORL_NEW(UploadHandlerRaw, kMemWebRequest, nullptr, 0);
    uint8_t buffer[8];
    EXPECT_EQ(empty->GetBytesRemaining(), 0u);
    EXPECT_FLOAT_EQ(empty->GetProgress(), 1.0f);
    EXPECT_EQ(empty->Read(buffer, 1, sizeof(buffer)), UploadHandler::kNoData);
    empty->Release();

    const char text[] = "abcde";
    // The length 5 leaves out the string's closing zero. After 3 bytes progress is 3 / 5 = 0.6,
    // and a read of 8 then gets only the 2 that are left.
    UploadHandlerRaw* raw = QUORL_NEW(UploadHandlerRaw, kMemWebRequest, text, 5);
    EXPECT_EQ(raw->Read(buffer, 1, 3), 3u);
    EXPECT_FLOAT_EQ(raw->GetProgress(), 0.6f);
    EXPECT_EQ(raw->Read(buffer, 1, 8), 2u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 2), "de");
    EXPECT_EQ(raw->Read(buffer, 1, 8), 0u);
    // Puts the cursor back at the start, so the full body can be read again.
    raw->ResetPosition();
    EXPECT_EQ(raw->GetBytesRemaining(), 5u);
    raw->Release();
}

TEST(DownloadHandlerBufferTest, ProgressFollowsTheAnnouncedLengthAndCompletion)
{
    DownloadHandlerBuffer* buffer = QUORL_NEW(DownloadHandlerBuffer, kMemWebRequest);
    EXPECT_FLOAT_EQ(buffer->GetProgress(), 0.0f);
    buffer->OnContentLength(1000);
    const std::vector<uint8_t> half(500, 7);
    // 500 of the announced 1000 bytes gives a progress of 0.5.
    buffer->ReceiveData(half.data(), half.size());
    EXPECT_FLOAT_EQ(buffer->GetProgress(), 0.5f);
    buffer->ReceiveData(half.data(), half.size());
    buffer->OnDownloadComplete();
    EXPECT_FLOAT_EQ(buffer->GetProgress(), 1.0f);
    EXPECT_EQ(buffer->GetDataSize(), 1000u);
    EXPECT_EQ(buffer->GetReceivedBytes(), 1000u);
    buffer->Release();
}

TEST(DownloadHandlerBufferTest, AHugeAnnouncedLengthReservesOnlyAheadOfTheData)
{
    DownloadHandlerBuffer* buffer = QUORL_NEW(DownloadHandlerBuffer, kMemWebRequest);
    const uint64_t terabyte = 1000000000000ull;
    // The announced length comes from the other side and may be far more than memory can hold, so
    // it must not be reserved in full. Progress still uses it: 4096 of 10^12 bytes is close to 0.
    buffer->OnContentLength(terabyte);
    EXPECT_EQ(buffer->GetExpectedSize(), terabyte);
    const std::vector<uint8_t> chunk(4096, 1);
    // Announcing the same length again must not add to the first; the expected size stays one
    // terabyte.
    buffer->OnContentLength(terabyte);
    buffer->ReceiveData(chunk.data(), chunk.size());
    EXPECT_EQ(buffer->GetExpectedSize(), terabyte);
    EXPECT_LT(buffer->GetProgress(), 0.001f);
    EXPECT_EQ(buffer->GetDataSize(), chunk.size());
    buffer->Release();
}

// What the clip maker was handed.
struct ClipMakerCall
{
    int calls = 0;
    std::string bytes;
    std::string url;
    int32_t audioType = 0;
};
// The maker is a plain function with no context argument, so its record has to be global. The test
// clears it before counting calls.
ClipMakerCall s_ClipMakerCall;

Object* RecordClipMakerCall(const uint8_t* bytes, size_t length, const std::string& url, int32_t audioType)
{
    ++s_ClipMakerCall.calls;
    // Copies the body, so the record can be compared whatever later becomes of the handler's
    // buffer.
    s_ClipMakerCall.bytes.assign(reinterpret_cast<const char*>(bytes), length);
    s_ClipMakerCall.url = url;
    s_ClipMakerCall.audioType = audioType;
    // Makes no clip, so a test has to tell from the call count, and not from GetAudioClip's
    // result, whether the maker ran.
    return nullptr;
}

const uint8_t kOggBody[] = { 'O', 'g', 'g', 'S' };

// The whole body is announced and received in both cases; the flag decides only whether completion
// is signalled. The caller must Release the handler.
DownloadHandlerAudioClip* MakeHandlerWithBody(bool complete)
{
    DownloadHandlerAudioClip* handler = QUORL_NEW(DownloadHandlerAudioClip, kMemWebRequest, "http://host/sound.ogg", 14);
    handler->OnContentLength(sizeof(kOggBody));
    handler->ReceiveData(kOggBody, sizeof(kOggBody));
    if (complete)
        handler->OnDownloadComplete();
    return handler;
}

TEST(DownloadHandlerAudioClipTest, TheClipIsAskedOfTheMakerOnlyOnceTheBodyIsComplete)
{
    // The setter returns the maker it replaces. It is kept and put back at the end, because the
    // setting is shared by all handlers.
    const DownloadHandlerAudioClip::ClipMaker previous = DownloadHandlerAudioClip::SetClipMaker(nullptr);
    DownloadHandlerAudioClip* unmade = MakeHandlerWithBody(true);
    EXPECT_EQ(unmade->GetAudioClip(), nullptr) << "no maker installed";
    unmade->Release();

    EXPECT_EQ(DownloadHandlerAudioClip::SetClipMaker(&RecordClipMakerCall), nullptr);
    s_ClipMakerCall = {};
    DownloadHandlerAudioClip* handler = MakeHandlerWithBody(false);
    // All announced bytes are in, so progress is already 1. Only OnDownloadComplete opens the way
    // to the maker, not the progress.
    EXPECT_FLOAT_EQ(handler->GetProgress(), 1.0f);
    EXPECT_EQ(handler->GetAudioClip(), nullptr);
    EXPECT_EQ(s_ClipMakerCall.calls, 0) << "not before the download completed";
    handler->OnDownloadComplete();
    handler->GetAudioClip();
    EXPECT_EQ(s_ClipMakerCall.calls, 1);
    EXPECT_EQ(s_ClipMakerCall.bytes, "OggS");
    EXPECT_EQ(s_ClipMakerCall.url, "http://host/sound.ogg");
    EXPECT_EQ(s_ClipMakerCall.audioType, 14);
    EXPECT_EQ(DownloadHandlerAudioClip::SetClipMaker(previous), &RecordClipMakerCall);
    handler->Release();
}
}
