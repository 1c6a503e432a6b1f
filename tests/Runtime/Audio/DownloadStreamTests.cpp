/*
 * Feeds audio clips from downloads whose arrival the test controls, and checks what can be opened,
 * read and heard at each stage. A fake download reveals its bytes piece by piece; the stream
 * callbacks, or a clip made from it, read through a WWWAudio wrapper that holds a reference to it.
 * The lower tests call the callbacks directly, while the others play the clip through a source and
 * inspect the rendered samples. Clips are destroyed before the test gives up its own reference, so
 * the destroyed flag shows whether anything else still held the download. The last tests make
 * clips from finished bytes, with no download object behind them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <mutex>
#include <vector>

#include "Platform/AudioKit/ToolMadeSounds.h"
#include "SourceTestSupport.h"
#include "Runtime/Audio/DownloadStreamFileCallbacks.h"
#include "Runtime/Audio/SharedDownloadStream.h"
#include "Runtime/Network/WebRequest/DownloadHandlerAudioClip.h"
#include "Runtime/Network/WebRequest/WWWAudio.h"
#include "Runtime/Network/WebRequest/WWW.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Objects/ObjectLookup.h"

namespace
{
// A download the test lets arrive piece by piece. Its bytes never move, so only the received
// count needs the partial-data lock; it records its own destruction.
class ArrivingDownload : public WWW
{
public:
    ArrivingDownload(std::string url, std::vector<uint8_t> bytes, bool* destroyed) : WWW(false, Hash128(), 0), m_Url(std::move(url)), m_Bytes(std::move(bytes)), m_Destroyed(destroyed) {}
    ~ArrivingDownload() override
    {
        if (m_Destroyed != nullptr)
            *m_Destroyed = true;
    }

    // Downloads are made on the heap because they are reference counted: the maker holds one
    // reference, and the last Release destroys the object.
    static ArrivingDownload* Make(std::string url, std::vector<uint8_t> bytes = {}, bool* destroyed = nullptr)
    {
        return QUORL_NEW(ArrivingDownload, kMemWebRequest, std::move(url), std::move(bytes), destroyed);
    }

    void Arrive(size_t count)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Counts past the end are cut off, so a test may keep sending fixed pieces after the last
        // byte. The download is done once this call finds everything received; an empty one stays
        // unfinished until Arrive is called.
        m_Received = std::min(m_Bytes.size(), m_Received + count);
        m_Done = m_Received == m_Bytes.size();
    }
    // A progress of its own instead of received / total (a server that announced no length).
    void ReportProgress(size_t received, float progress)
    {
        // The count is not compared with the bytes held. The size test reports 1000 on an empty
        // download, so its data must not be read.
        m_Received = received;
        m_Progress = progress;
    }
    bool AllArrived() const { return m_Received == m_Bytes.size(); }

    // Gives the whole buffer, including bytes that have not arrived yet; readers have to stop at
    // GetSize.
    const uint8_t* GetData() const override { return m_Bytes.data(); }
    size_t GetSize() const override { return m_Received; }
    void LockPartialData() override { m_Mutex.lock(); }
    void UnlockPartialData() override { m_Mutex.unlock(); }
    double GetRemainingTime() const override { return 0.0; }
    void Cancel() override {}
    bool IsDone() override { return m_Done; }
    float GetProgress() const override
    {
        if (m_Progress >= 0.0f)
            return m_Progress;
        // An empty download reports no progress instead of dividing zero by zero.
        return m_Bytes.empty() ? 0.0f : static_cast<float>(m_Received) / static_cast<float>(m_Bytes.size());
    }
    float GetUploadProgress() const override { return 1.0f; }
    const char* GetUrl() const override { return m_Url.c_str(); }
    std::string GetResponseHeaderText() const override { return ""; }
    bool IsDownloadComplete() const override { return m_Done; }
    void BlockUntilDone() override {}
    bool IsTransferDone() override { return m_Done; }

private:
    std::string m_Url;
    std::vector<uint8_t> m_Bytes;
    bool* m_Destroyed;
    std::mutex m_Mutex;
    size_t m_Received = 0;
    bool m_Done = false;
    // Negative means that no progress was reported and it is computed from the bytes.
    float m_Progress = -1.0f;
};

// The four download callbacks over one shared stream, as a kit sound uses them.
class DownloadCallbackCalls
{
public:
    explicit DownloadCallbackCalls(ArrivingDownload& download) : m_Shared(SharedDownloadStream::Create(QUORL_NEW(WWWAudio, kMemAudio, download))) {}
    ~DownloadCallbackCalls()
    {
        // The handle is closed while this object still holds its reference to the shared stream.
        if (m_Handle != nullptr)
            DownloadStreamClose(m_Handle, nullptr);
        m_Shared->Release();
    }
    AudioKit::Result Open(unsigned int* size)
    {
        // The callback's file name argument carries the pointer to the shared stream, not text.
        return DownloadStreamOpen(reinterpret_cast<const char*>(m_Shared), 0, size, &m_Handle, nullptr);
    }
    AudioKit::Result Read(unsigned int count, unsigned int* got)
    {
        // Zeroing the buffer keeps bytes of an earlier read from passing for new ones.
        m_Buffer.assign(count, 0);
        return DownloadStreamRead(m_Handle, m_Buffer.data(), count, got, nullptr);
    }
    AudioKit::Result Seek(unsigned int position) { return DownloadStreamSeek(m_Handle, position, nullptr); }
    const std::vector<uint8_t>& Buffer() const { return m_Buffer; }

private:
    SharedDownloadStream* m_Shared;
    void* m_Handle = nullptr;
    std::vector<uint8_t> m_Buffer;
};

std::vector<uint8_t> CountingBytes(size_t count)
{
    std::vector<uint8_t> bytes(count);
    // Each byte is its position modulo 256, so a byte read shows where it came from: position 999
    // holds 231.
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>(i);
    return bytes;
}
}

TEST(DownloadStreamCallbacks, ReadOnlyWhatHasArrivedAndWaitForTheRest)
{
    ArrivingDownload* download = ArrivingDownload::Make("http://host/a.mp3", CountingBytes(4000));
    {
        // The inner scope closes the stream and drops its references before the download is
        // released at the end.
        DownloadCallbackCalls calls(*download);
        unsigned int size = 0;
        // With no byte received the open is refused for now, and the same call works after data
        // has come.
        EXPECT_EQ(AudioKit::ERR_NOT_READY, calls.Open(&size));
        download->Arrive(1000);
        ASSERT_EQ(AudioKit::OK, calls.Open(&size));
        // The total is estimated from progress: 1000 bytes at a quarter done make 4000.
        EXPECT_EQ(4000u, size);

        unsigned int got = 0;
        EXPECT_EQ(AudioKit::OK, calls.Read(600, &got));
        EXPECT_EQ(600u, got);
        // Past the bytes received: what is there, then "not ready" while the download runs.
        EXPECT_EQ(AudioKit::ERR_FILE_EOF, calls.Read(600, &got));
        // The first read took bytes 0 to 599, so 400 of the 1000 are left. A short read reports
        // the end of the file together with the bytes it did get.
        EXPECT_EQ(400u, got);
        EXPECT_EQ(static_cast<uint8_t>(999 & 0xff), calls.Buffer()[399]);
        EXPECT_EQ(AudioKit::ERR_NOT_READY, calls.Read(600, &got));
        EXPECT_EQ(0u, got);
        // Seeking stops at what has arrived, although position 1001 lies within the announced 4000
        // bytes.
        EXPECT_EQ(AudioKit::ERR_FILE_COULD_NOT_SEEK, calls.Seek(1001));
        download->Arrive(3000);
        EXPECT_EQ(AudioKit::OK, calls.Seek(3900));
        // The refused seek leaves the position at 3900, which is why the next read gets exactly
        // 100 bytes.
        EXPECT_EQ(AudioKit::ERR_FILE_COULD_NOT_SEEK, calls.Seek(4001));
        // Once the download is done its end is the end of the data.
        EXPECT_EQ(AudioKit::ERR_FILE_EOF, calls.Read(600, &got));
        EXPECT_EQ(100u, got);
        EXPECT_EQ(AudioKit::ERR_FILE_EOF, calls.Read(600, &got));
        EXPECT_EQ(0u, got);
    }
    EXPECT_EQ(AudioKit::ERR_INVALID_PARAM, DownloadStreamOpen(nullptr, 0, nullptr, nullptr, nullptr));
    EXPECT_EQ(AudioKit::ERR_INVALID_PARAM, DownloadStreamClose(nullptr, nullptr));
    unsigned int got = 0;
    EXPECT_EQ(AudioKit::ERR_INVALID_PARAM, DownloadStreamRead(nullptr, nullptr, 1, &got, nullptr));
    EXPECT_EQ(AudioKit::ERR_INVALID_PARAM, DownloadStreamSeek(nullptr, 0, nullptr));
    download->Release();
}

TEST(DownloadStreamCallbacks, TheSizeIsTheBytesReceivedOverTheProgressAndTheBytesWhileThereIsNone)
{
    bool destroyed = false;
    ArrivingDownload* download = ArrivingDownload::Make("http://host/a.mp3", {}, &destroyed);
    WWWAudio* audio = QUORL_NEW(WWWAudio, kMemAudio, *download);
    download->ReportProgress(1000, 0.5f);
    EXPECT_EQ(2000u, audio->GetSize());
    download->ReportProgress(1000, 0.0f);
    EXPECT_EQ(1000u, audio->GetSize());
    // 1000 / 1e-9 is about 1e12, more than 32 bits hold, so the size is limited to the largest
    // value instead of wrapping.
    download->ReportProgress(1000, 1e-9f);
    EXPECT_EQ(UINT32_MAX, audio->GetSize());
    EXPECT_EQ(1000u, audio->GetBytesReceived());

    // The stream holds a reference and is the download's clip link until it goes.
    download->SetUserPointer(download);
    // Deleting the wrapper clears the clip link and drops its reference; the test's own reference
    // keeps the download alive until Release.
    QUORL_DELETE(audio, kMemAudio);
    EXPECT_EQ(nullptr, download->GetUserPointer());
    EXPECT_FALSE(destroyed);
    download->Release();
    EXPECT_TRUE(destroyed);
}

TEST_F(SourceTest, DownloadsOfTypesThatCannotStreamMakeNoClipAndLeaveTheirDownloadAsItWas)
{
    struct Case
    {
        const char* url;
        bool streaming;
        int32_t soundType;
        const char* error;
    };
    // A sound type of 0 leaves the type to the URL's extension. The query is not cut off, so the
    // second row ends in an unknown extension. The last row names its type directly and is still
    // refused, with an empty extension in the message.
    const Case cases[] = {
        {"http://host/music.ogg", true, 0, "Streaming of 'ogg' on this platform is not supported"},
        {"http://host/music.mp3?session=1", true, 0, "Unable to determine the audio type from the URL (http://host/music.mp3?session=1) . Please specify the type."},
        {"http://host/music.xm", true, 0, "Tracker files (XM/IT/MOD/S3M) cannot be streamed in realtime but must be fully downloaded before they can play."},
        {"http://host/music", true, AudioKit::SOUND_TYPE_OGGVORBIS, "Streaming of '' on this platform is not supported"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.url);
        bool destroyed = false;
        ArrivingDownload* download = ArrivingDownload::Make(c.url, {}, &destroyed);
        EXPECT_EQ(nullptr, CreateAudioClipFromWWW(m_Module, *download, c.streaming, false, c.soundType));
        EXPECT_TRUE(Logged(c.error));
        // A refused clip must leave no link and no extra reference behind, so the single Release
        // below destroys the download.
        EXPECT_EQ(nullptr, download->GetUserPointer());
        download->Release();
        EXPECT_TRUE(destroyed);
    }
    EXPECT_EQ("mp3?session=1", ExtensionOfURL("http://host.example/music.mp3?session=1"));
    EXPECT_EQ("", ExtensionOfURL("http://host.example/music"));
    // Extensions come back in lower case, so the type check does not depend on how the URL is
    // written.
    EXPECT_EQ("wav", ExtensionOfURL("sounds/Music.WAV"));
}

TEST_F(SourceTest, AStreamedMP3PlaysAsItsReferenceDecoderDecodesItWhileItArrives)
{
    audiokit_test::ToolMadeSounds tools;
    ASSERT_TRUE(tools.MakeSine("sine.wav", 2.0));
    ASSERT_TRUE(tools.Run("lame --quiet -b 128 sine.wav sine.mp3"));
    ASSERT_TRUE(tools.Run("lame --quiet --decode sine.mp3 reference.wav"));
    const std::vector<float> reference = tools.ReadWithSox("reference.wav");
    ASSERT_GT(reference.size(), 90000u);
    const std::vector<unsigned char> mp3 = tools.ReadBytes("sine.mp3");

    bool destroyed = false;
    ArrivingDownload* download = ArrivingDownload::Make("http://host/sine.mp3", std::vector<uint8_t>(mp3.begin(), mp3.end()), &destroyed);
    AudioClip* clip = static_cast<AudioClip*>(CreateAudioClipFromWWW(m_Module, *download, true, false, 0));
    ASSERT_NE(nullptr, clip);
    EXPECT_EQ(clip, download->GetUserPointer());
    // Before the first byte the kit's open is not ready: no sound yet, and no voice from a play.
    EXPECT_FALSE(clip->GetSound().IsValid());
    EXPECT_EQ(AudioKit::ERR_NOT_READY, GetAudioManager().GetLastErrorCode());
    AudioSource& source = MakeSource(clip);
    source.Play(0.0);
    EXPECT_FALSE(source.GetMainChannel().IsValid());

    // A few frames' worth, then 2 KB per block of 1000 frames: the decoder keeps reaching the end of
    // what has arrived and goes on from there, ahead of the mix.
    download->Arrive(4096);
    // Playing again retries the open that was not ready before, and now there are enough bytes for
    // it to succeed.
    source.Play(0.0);
    ASSERT_TRUE(clip->GetSound().IsValid()) << GetAudioManager().GetLastErrorCode();
    ASSERT_TRUE(clip->GetSound().IsStream());
    FrameUpdate();
    std::vector<float> played;
    // Two seconds at 128 kbit/s are about 32 KB, so the data is complete after some 14 blocks and
    // the remaining ones play from a finished download.
    while (played.size() < reference.size())
    {
        const std::vector<float> block = RenderLeft(Kit().BlockLength());
        played.insert(played.end(), block.begin(), block.end());
        download->Arrive(2048);
    }
    ASSERT_TRUE(download->AllArrived());
    float largest = 0.0f;
    // Samples are compared from the very first one, so a gap while waiting for data would shift
    // the sound and show up as a large difference.
    for (size_t i = 0; i < reference.size(); ++i)
        largest = std::max(largest, std::fabs(played[i] - reference[i]));
    EXPECT_LT(largest, 1e-3f);
    // The tolerance leaves room for the padding an MP3 encoder adds around the sound.
    EXPECT_NEAR(2.0f, clip->GetLength(), 0.1f);

    // Voice, clip and a frame update come before the link is checked. The test's reference is then
    // the last one, and Release destroys the download.
    source.Stop(true);
    DestroyObjectByInstanceID(clip->GetInstanceID());
    FrameUpdate();
    EXPECT_EQ(nullptr, download->GetUserPointer());
    download->Release();
    EXPECT_TRUE(destroyed);
}

TEST_F(SourceTest, ADownloadDecodedWholeWaitsForItsLastByte)
{
    const std::string path = WriteConstantWav("whole.wav", 48000, 4800, 16384);
    std::ifstream file(path, std::ios::binary);
    std::vector<uint8_t> wav((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ArrivingDownload* download = ArrivingDownload::Make("http://host/whole.wav", wav);
    AudioClip* clip = static_cast<AudioClip*>(CreateAudioClipFromWWW(m_Module, *download, false, false, 0));
    ASSERT_NE(nullptr, clip);
    // One byte short of complete: a clip that is not streamed must not open on partial data,
    // however little is missing.
    download->Arrive(wav.size() - 1);
    AudioSource& source = MakeSource(clip);
    source.Play(0.0);
    EXPECT_FALSE(clip->GetSound().IsValid());
    download->Arrive(1);
    source.Play(0.0);
    ASSERT_TRUE(clip->GetSound().IsValid());
    EXPECT_FALSE(clip->GetSound().IsStream());
    EXPECT_EQ(48000, clip->GetFrequency());
    // 4800 frames at 48000 per second.
    EXPECT_FLOAT_EQ(0.1f, clip->GetLength());
    FrameUpdate();
    // The level 16384 is half of 16-bit full scale, and sample 500 lies well inside the block,
    // away from the start of the voice.
    EXPECT_NEAR(0.5f, RenderLeft(Kit().BlockLength())[500], 1e-3f);
    source.Stop(true);
    DestroyObjectByInstanceID(clip->GetInstanceID());
    download->Release();
}

TEST_F(SourceTest, ACompletedDownloadsBytesMakeAClipOfTheirOwn)
{
    const std::string path = WriteConstantWav("bytes.wav", 48000, 4800, 16384);
    std::ifstream file(path, std::ios::binary);
    std::vector<uint8_t> wav((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    AudioClip* clip = CreateClipFromDownloadedBytes(wav.data(), wav.size(), "http://host/sounds/bytes.wav", 0);
    ASSERT_NE(nullptr, clip);
    // The clip keeps its own copy: the download's buffer may go.
    std::fill(wav.begin(), wav.end(), 0);
    ASSERT_TRUE(clip->GetSound().IsValid());
    EXPECT_FLOAT_EQ(0.1f, clip->GetLength());
    AudioSource& source = MakeSource(clip);
    source.Play(0.0);
    FrameUpdate();
    EXPECT_NEAR(0.5f, RenderLeft(Kit().BlockLength())[500], 1e-3f);
    source.Stop(true);
    DestroyObjectByInstanceID(clip->GetInstanceID());

    // The type comes from the URL's extension, and the refusal names it rather than complaining
    // about the bytes.
    EXPECT_EQ(nullptr, CreateClipFromDownloadedBytes(wav.data(), wav.size(), "http://host/sounds/bytes.ogg", 0));
    EXPECT_TRUE(Logged("Streaming of 'ogg' on this platform is not supported"));
}

// The audio-clip download handler asks whichever audio module the build registered; without one
// it makes no clip.
TEST_F(SourceTest, TheDownloadHandlersClipComesFromTheRegisteredAudioModule)
{
    const std::string path = WriteConstantWav("handled.wav", 48000, 4800, 16384);
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> wav((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Plays the part of the transfer: length first, then the data in one piece, then completion.
    // The caller owns the handler and has to release it.
    const auto completedHandler = [&wav] {
        DownloadHandlerAudioClip* handler = QUORL_NEW(DownloadHandlerAudioClip, kMemWebRequest, "http://host/sounds/handled.wav", 0);
        handler->OnContentLength(wav.size());
        handler->ReceiveData(wav.data(), wav.size());
        handler->OnDownloadComplete();
        return handler;
    };
    IAudio* registered = GetAudioModule();

    // Nothing in the handler stands in for the missing module, so a complete download still gives
    // no clip.
    SetAudioModule(nullptr);
    DownloadHandlerAudioClip* withoutAudio = completedHandler();
    EXPECT_EQ(nullptr, withoutAudio->GetAudioClip());
    withoutAudio->Release();

    SetAudioModule(&m_Module);
    DownloadHandlerAudioClip* handler = completedHandler();
    auto* clip = static_cast<AudioClip*>(handler->GetAudioClip());
    // The earlier module is put back before the assertion, because a failed ASSERT returns at once
    // and would leave the slot pointing at this fixture's module.
    SetAudioModule(registered);
    ASSERT_NE(nullptr, clip);
    EXPECT_FLOAT_EQ(0.1f, clip->GetLength());
    EXPECT_EQ(clip, handler->GetAudioClip()) << "later asks give the same clip";
    // The clip is still looked up and destroyed after the handler is gone, so it must not depend
    // on it.
    handler->Release();
    DestroyObjectByInstanceID(clip->GetInstanceID());
}
