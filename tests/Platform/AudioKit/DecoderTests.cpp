// Decoders checked against standard tools' decodings of the same files.
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

#include "OfflineKit.h"
#include "ToolMadeSounds.h"

using namespace audiokit_test;

namespace
{
// Plays the sound once, centred at the output rate, and returns its left channel: the samples
// as the kit decoded them.
std::vector<float> DecodeThroughMixer(OfflineKit& kit, AudioKit::Sound* sound)
{
    // Rendering exactly this many frames gives the whole sound only if it runs at the output rate,
    // where one source frame becomes one output frame.
    unsigned int frames = 0;
    EXPECT_EQ(AudioKit::OK, sound->getLength(&frames, AudioKit::TIMEUNIT_PCM));
    kit.Play(sound);
    std::vector<float> out = kit.Render(frames);
    std::vector<float> left(frames);
    for (unsigned int i = 0; i < frames; ++i)
        left[i] = Left(out, i);
    return left;
}

// Passing no extra info leaves the kit to find the format from the file. A failed open is recorded
// but does not stop the test, so callers that go on to use the sound check it for null first.
AudioKit::Sound* OpenFile(OfflineKit& kit, const std::string& path, AudioKit::Mode mode = AudioKit::MODE_CREATESAMPLE)
{
    AudioKit::Sound* sound = nullptr;
    EXPECT_EQ(AudioKit::OK, kit.system->createSound(path.c_str(), mode | AudioKit::MODE_LOOP_OFF, nullptr, &sound)) << path;
    return sound;
}

// Compares the two decodings sample by sample and reports only the largest difference. A tolerance
// of 0 asks for exact equality.
void ExpectSamplesNear(const std::vector<float>& expected, const std::vector<float>& actual, float tolerance)
{
    // The loop indexes both vectors by the length of the first, so unequal lengths must end the
    // helper here. ASSERT_EQ returns from this function only; the calling test goes on.
    ASSERT_EQ(expected.size(), actual.size());
    float worst = 0.0f;
    for (size_t i = 0; i < expected.size(); ++i)
        worst = std::max(worst, std::fabs(expected[i] - actual[i]));
    EXPECT_LE(worst, tolerance);
}
}

// WAV and AIFF hold plain samples, so the kit must give exactly what sox reads from the same file,
// with no tolerance.
TEST(AudioKitDecoders, SoxSineDecodesExactlyFromWavAndAiff)
{
    ToolMadeSounds tools;
    for (const char* name : {"sine.wav", "sine.aiff"})
    {
        ASSERT_TRUE(tools.MakeSine(name));
        std::vector<float> reference = tools.ReadWithSox(name);
        // Pins the length of the reference, so that two empty decodings cannot pass as equal.
        ASSERT_EQ(24000u, reference.size());
        OfflineKit kit;
        AudioKit::Sound* sound = OpenFile(kit, tools.Path(name));
        ASSERT_NE(nullptr, sound);
        AudioKit::SoundType type = AudioKit::SOUND_TYPE_UNKNOWN;
        // Only the type is wanted; null is passed for the values that are not.
        sound->getFormat(&type, nullptr, nullptr, nullptr);
        EXPECT_EQ(std::string(name) == "sine.wav" ? AudioKit::SOUND_TYPE_WAV : AudioKit::SOUND_TYPE_AIFF, type);
        ExpectSamplesNear(reference, DecodeThroughMixer(kit, sound), 0.0f);
    }
}

// Each compressed format decodes as its reference tool decodes the same file.
TEST(AudioKitDecoders, CompressedFormatsAgreeWithTheirReferenceDecoders)
{
    struct Case
    {
        // The encode command makes this file from sine.wav, and the decode command turns it into
        // reference.wav. The kit is compared with that decoding and not with the original sine,
        // because lossy encoding changes the samples.
        const char* file;
        const char* encode;
        const char* decode;
        // The largest difference allowed for one sample, on a scale where full volume is 1: 0.0001
        // for Ogg Vorbis and 0.001 for MP3.
        float tolerance;
    };
    const Case cases[] = {
        {"sine.ogg", "oggenc -Q -o sine.ogg sine.wav", "oggdec -Q -o reference.wav sine.ogg", 1e-4f},
        {"sine.mp3", "lame --quiet -b 128 sine.wav sine.mp3", "lame --quiet --decode sine.mp3 reference.wav", 1e-3f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        ToolMadeSounds tools;
        ASSERT_TRUE(tools.MakeSine("sine.wav"));
        ASSERT_TRUE(tools.Run(c.encode));
        ASSERT_TRUE(tools.Run(c.decode));
        std::vector<float> reference = tools.ReadWithSox("reference.wav");
        OfflineKit kit;
        AudioKit::Sound* sound = OpenFile(kit, tools.Path(c.file));
        ASSERT_NE(nullptr, sound);
        ExpectSamplesNear(reference, DecodeThroughMixer(kit, sound), c.tolerance);
    }
}

TEST(AudioKitDecoders, StreamsAndCompressedSamplesPlayTheSameFrames)
{
    ToolMadeSounds tools;
    ASSERT_TRUE(tools.MakeSine("sine.wav"));
    ASSERT_TRUE(tools.Run("oggenc -Q -o sine.ogg sine.wav"));
    for (const char* name : {"sine.wav", "sine.ogg"})
    {
        // Index 0 is the fully decoded sample, the baseline that the compressed sample and the
        // stream are compared with.
        std::vector<float> decodings[3];
        const AudioKit::Mode modes[3] = {AudioKit::MODE_CREATESAMPLE, AudioKit::MODE_CREATECOMPRESSEDSAMPLE, AudioKit::MODE_CREATESTREAM};
        for (int i = 0; i < 3; ++i)
        {
            // A new kit for each mode, so nothing still playing from the mode before is mixed into
            // the output.
            OfflineKit kit;
            decodings[i] = DecodeThroughMixer(kit, OpenFile(kit, tools.Path(name), modes[i]));
        }
        ExpectSamplesNear(decodings[0], decodings[1], 0.0f);
        ExpectSamplesNear(decodings[0], decodings[2], 0.0f);
    }
}

// Writes a bank of two silent sounds that differ in codec, rate, channels and length, then checks
// that each sub-sound reports its own values and not its neighbour's.
TEST(AudioKitDecoders, BankSubSoundsOpenWithTheirLengths)
{
    std::vector<AudioKit::SampleBankSound> sounds(2);
    sounds[0].entry = {AudioKit::BANK_CODEC_PCM16, 22050, 1, 100, 0, 0, 0, 0};
    // 100 mono frames of 16-bit samples take 100 * 1 * 2 = 200 bytes.
    sounds[0].data.assign(200, 0);
    sounds[1].entry = {AudioKit::BANK_CODEC_PCMFLOAT, 48000, 2, 250, 10, 200, 0, 0};
    // 250 stereo frames of 4-byte floats take 250 * 2 * 4 = 2000 bytes.
    sounds[1].data.assign(250 * 2 * 4, 0);
    std::vector<unsigned char> bank = AudioKit::WriteSampleBank(sounds);

    OfflineKit kit;
    AudioKit::CreateSoundExInfo info = {};
    info.cbSize = sizeof(info);
    info.length = static_cast<unsigned int>(bank.size());
    info.suggestedSoundType = AudioKit::SOUND_TYPE_SAMPLEBANK;
    AudioKit::Sound* container = nullptr;
    ASSERT_EQ(AudioKit::OK, kit.system->createSound(reinterpret_cast<const char*>(bank.data()), AudioKit::MODE_OPENMEMORY | AudioKit::MODE_CREATESAMPLE, &info, &container));
    int count = 0;
    container->getNumSubSounds(&count);
    ASSERT_EQ(2, count);
    const unsigned int lengths[2] = {100, 250};
    const float frequencies[2] = {22050.0f, 48000.0f};
    for (int i = 0; i < 2; ++i)
    {
        AudioKit::Sound* sub = nullptr;
        ASSERT_EQ(AudioKit::OK, container->getSubSound(i, &sub));
        unsigned int length = 0;
        sub->getLength(&length, AudioKit::TIMEUNIT_PCM);
        EXPECT_EQ(lengths[i], length);
        float frequency = 0.0f;
        sub->getDefaults(&frequency, nullptr, nullptr, nullptr);
        // Comparing floats for equality works here because whole numbers of this size are held
        // exactly.
        EXPECT_EQ(frequencies[i], frequency);
    }
    AudioKit::Sound* sub = nullptr;
    container->getSubSound(1, &sub);
    unsigned int loopStart = 0;
    unsigned int loopEnd = 0;
    sub->getLoopPoints(&loopStart, AudioKit::TIMEUNIT_PCM, &loopEnd, AudioKit::TIMEUNIT_PCM);
    EXPECT_EQ(10u, loopStart);
    // The entry stores 200, one past the last frame of the loop, while getLoopPoints names the
    // last frame itself.
    EXPECT_EQ(199u, loopEnd);
    // Only the container is released; the sub-sounds were fetched from it and not created by this
    // test.
    EXPECT_EQ(AudioKit::OK, container->release());
}

// A suggested type is binding: the file is a good WAV, yet the kit must not fall back to detecting
// that. The caller's pointer also stays null after the failure.
TEST(AudioKitDecoders, RequestedTypeThatTheBytesAreNotAnswersFormatError)
{
    ToolMadeSounds tools;
    ASSERT_TRUE(tools.MakeSine("sine.wav"));
    OfflineKit kit;
    for (AudioKit::SoundType type : {AudioKit::SOUND_TYPE_SAMPLEBANK, AudioKit::SOUND_TYPE_OGGVORBIS, AudioKit::SOUND_TYPE_MPEG})
    {
        AudioKit::CreateSoundExInfo info = {};
        info.cbSize = sizeof(info);
        info.suggestedSoundType = type;
        AudioKit::Sound* sound = nullptr;
        EXPECT_EQ(AudioKit::ERR_FORMAT, kit.system->createSound(tools.Path("sine.wav").c_str(), AudioKit::MODE_CREATESAMPLE, &info, &sound)) << type;
        EXPECT_EQ(nullptr, sound);
    }
}

TEST(AudioKitDecoders, NonBlockingOpenReportsItsStates)
{
    ToolMadeSounds tools;
    ASSERT_TRUE(tools.MakeSine("sine.wav"));
    OfflineKit kit;
    AudioKit::Sound* sound = nullptr;
    ASSERT_EQ(AudioKit::OK, kit.system->createSound(tools.Path("sine.wav").c_str(), AudioKit::MODE_CREATESAMPLE | AudioKit::MODE_NONBLOCKING, nullptr, &sound));
    // Starts as the opposite of what is expected, so a call that wrote nothing would fail the
    // check.
    AudioKit::OpenState state = AudioKit::OPENSTATE_READY;
    sound->getOpenState(&state, nullptr, nullptr, nullptr);
    EXPECT_EQ(AudioKit::OPENSTATE_LOADING, state);
    AudioKit::Channel* channel = nullptr;
    // A sound that is still loading cannot be played yet, and playSound says so instead of waiting
    // for it.
    EXPECT_EQ(AudioKit::ERR_NOT_READY, kit.system->playSound(-1, sound, false, &channel));
    kit.system->update(); // offline, update hands over what the stream thread opened
    sound->getOpenState(&state, nullptr, nullptr, nullptr);
    EXPECT_EQ(AudioKit::OPENSTATE_READY, state);

    AudioKit::Sound* missing = nullptr;
    // Creating a sound without blocking succeeds even for a file that does not exist. The failure
    // shows only in the open state, after an update.
    ASSERT_EQ(AudioKit::OK, kit.system->createSound(tools.Path("missing.wav").c_str(), AudioKit::MODE_CREATESAMPLE | AudioKit::MODE_NONBLOCKING, nullptr, &missing));
    kit.system->update();
    missing->getOpenState(&state, nullptr, nullptr, nullptr);
    EXPECT_EQ(AudioKit::OPENSTATE_ERROR, state);
}

// Offline, each update hands over one queued sound: a load of many sounds becomes ready over as many
// frames, the same ones every run, however far the stream thread got.
TEST(AudioKitDecoders, OfflineEachUpdateOpensOneQueuedSound)
{
    ToolMadeSounds tools;
    ASSERT_TRUE(tools.MakeSine("sine.wav"));
    OfflineKit kit;
    AudioKit::Sound* sounds[3] = {};
    // The loop variable is a reference to the array's pointer, so createSound stores each sound in
    // the array.
    for (AudioKit::Sound*& sound : sounds)
        ASSERT_EQ(AudioKit::OK, kit.system->createSound(tools.Path("sine.wav").c_str(), AudioKit::MODE_CREATESAMPLE | AudioKit::MODE_NONBLOCKING, nullptr, &sound));
    for (int updates = 1; updates <= 3; ++updates)
    {
        kit.system->update();
        for (int index = 0; index < 3; ++index)
        {
            AudioKit::OpenState state = AudioKit::OPENSTATE_READY;
            sounds[index]->getOpenState(&state, nullptr, nullptr, nullptr);
            // After the first update sound 0 is ready while 1 and 2 are loading; after the second
            // 0 and 1 are ready; after the third all are. This also fixes the order as the order
            // of creation.
            EXPECT_EQ(index < updates ? AudioKit::OPENSTATE_READY : AudioKit::OPENSTATE_LOADING, state) << "sound " << index << " after " << updates << " updates";
        }
    }
}

namespace
{
// Counts the finished opens reported through CountOpenReport. It is shared by the tests in this
// program, so each test that reads it sets it to 0 first.
int g_OpenReports = 0;

AudioKit::Result CountOpenReport(AudioKit::Sound*, AudioKit::Result)
{
    ++g_OpenReports;
    return AudioKit::OK;
}
}

// A sound released before its turn is never opened: the queue goes on with the next one.
TEST(AudioKitDecoders, ASoundReleasedWhileQueuedIsNeverOpened)
{
    ToolMadeSounds tools;
    ASSERT_TRUE(tools.MakeSine("sine.wav"));
    OfflineKit kit;
    AudioKit::CreateSoundExInfo info = {};
    info.cbSize = sizeof(info);
    // Both sounds report to the same counter, so a count of 1 means that only one of them was
    // reported.
    info.nonBlockCallback = &CountOpenReport;
    g_OpenReports = 0;
    AudioKit::Sound* dropped = nullptr;
    AudioKit::Sound* kept = nullptr;
    ASSERT_EQ(AudioKit::OK, kit.system->createSound(tools.Path("sine.wav").c_str(), AudioKit::MODE_CREATESAMPLE | AudioKit::MODE_NONBLOCKING, &info, &dropped));
    ASSERT_EQ(AudioKit::OK, kit.system->createSound(tools.Path("sine.wav").c_str(), AudioKit::MODE_CREATESAMPLE | AudioKit::MODE_NONBLOCKING, &info, &kept));
    EXPECT_EQ(AudioKit::OK, dropped->release());
    EXPECT_EQ(0, g_OpenReports) << "releasing opens nothing";
    // If the dropped sound still held its place in the queue, this update would be spent on it and
    // the kept one would stay loading.
    kit.system->update();
    EXPECT_EQ(1, g_OpenReports);
    AudioKit::OpenState state = AudioKit::OPENSTATE_LOADING;
    kept->getOpenState(&state, nullptr, nullptr, nullptr);
    EXPECT_EQ(AudioKit::OPENSTATE_READY, state) << "the next update opens the sound after the dropped one";
}

namespace
{
// Raised for each attempt to open a file through CountingOpen, failed ones included.
int g_Opens = 0;

// The first of four file callbacks built on C stdio. The FILE pointer is the handle that the read,
// seek and close callbacks get back.
AudioKit::Result CountingOpen(const char* name, int, unsigned int* size, void** handle, void**)
{
    ++g_Opens;
    FILE* file = std::fopen(name, "rb");
    if (file == nullptr)
        return AudioKit::ERR_FILE_NOT_FOUND;
    // The size is found by going to the end of the file and asking for the position; the seek back
    // lets reading start at the first byte.
    std::fseek(file, 0, SEEK_END);
    *size = static_cast<unsigned int>(std::ftell(file));
    std::fseek(file, 0, SEEK_SET);
    *handle = file;
    return AudioKit::OK;
}

AudioKit::Result CountingClose(void* handle, void*)
{
    std::fclose(static_cast<FILE*>(handle));
    return AudioKit::OK;
}

AudioKit::Result CountingRead(void* handle, void* buffer, unsigned int size, unsigned int* read, void*)
{
    *read = static_cast<unsigned int>(std::fread(buffer, 1, size, static_cast<FILE*>(handle)));
    // A short read reports the end of the file even though it delivered something: with 10 bytes
    // left and 16 asked for, *read is 10 and the result is ERR_FILE_EOF.
    return *read < size ? AudioKit::ERR_FILE_EOF : AudioKit::OK;
}

AudioKit::Result CountingSeek(void* handle, unsigned int position, void*)
{
    return std::fseek(static_cast<FILE*>(handle), position, SEEK_SET) == 0 ? AudioKit::OK : AudioKit::ERR_FILE_COULD_NOT_SEEK;
}

// Fills a stream with a ramp that rises by 0.001 a sample. The current value lives in a float
// reached through the sound's user data, so each call goes on where the last one stopped.
AudioKit::Result ReadRamp(AudioKit::Sound* sound, void* data, unsigned int length)
{
    void* userData = nullptr;
    sound->getUserData(&userData);
    float* next = static_cast<float*>(userData);
    float* out = static_cast<float*>(data);
    // length counts bytes, so a request for 1024 bytes writes 256 samples. The value is raised
    // before it is written, which makes the first sample 0.001 and not 0.
    for (unsigned int i = 0; i < length / sizeof(float); ++i)
        out[i] = (*next += 0.001f);
    return AudioKit::OK;
}
}

namespace
{
// A file opened through these callbacks tells the test which thread read it, then goes on.
struct OpenWitness
{
    // Guards reader, which is written by the opening thread and waited for by the test's thread.
    std::mutex mutex;
    std::condition_variable opened;
    // Empty until a file is opened; a later open replaces the id with its own.
    std::optional<std::thread::id> reader;
};
// Set for the lifetime of a WitnessedKit. WitnessedOpen uses it without a null check, so it has to
// be set before the kit opens a file.
OpenWitness* g_Witness = nullptr;

AudioKit::Result WitnessedOpen(const char* name, int flags, unsigned int* size, void** handle, void** userData)
{
    const AudioKit::Result result = CountingOpen(name, flags, size, handle, userData);
    {
        std::lock_guard<std::mutex> guard(g_Witness->mutex);
        g_Witness->reader = std::this_thread::get_id();
    }
    // The lock is already released here, so the woken thread can take the mutex at once.
    g_Witness->opened.notify_all();
    return result;
}

// An offline kit whose files are read through the witnessing callbacks, and a sine to read.
struct WitnessedKit
{
    WitnessedKit()
    {
        // Comes before the callbacks are installed, because they write to the witness.
        g_Witness = &witness;
        EXPECT_TRUE(tools.MakeSine("sine.wav"));
        EXPECT_EQ(AudioKit::OK, kit.system->setFileSystem(&WitnessedOpen, &CountingClose, &CountingRead, &CountingSeek, -1));
    }
    ~WitnessedKit() { g_Witness = nullptr; }

    ToolMadeSounds tools;
    OpenWitness witness;
    OfflineKit kit;
};

// Returns once a file has been opened through WitnessedOpen. It waits without a time limit.
void WaitUntilRead(OpenWitness& witness)
{
    std::unique_lock<std::mutex> lock(witness.mutex);
    // The condition is tested before sleeping and after each wake-up, so an open that happened
    // before this call is not missed and a stray wake-up does not end the wait.
    witness.opened.wait(lock, [&witness] { return witness.reader.has_value(); });
}
}

// Offline, a sound loaded without blocking is decoded on the stream thread, not in the update that
// makes it ready: the update only hands the decoded sound over.
TEST(AudioKitDecoders, OfflineQueuedOpenIsDecodedOnTheStreamThreadAndHeldUntilUpdate)
{
    WitnessedKit witnessed;
    ToolMadeSounds& tools = witnessed.tools;
    OfflineKit& kit = witnessed.kit;
    OpenWitness& witness = witnessed.witness;
    AudioKit::Sound* sound = nullptr;
    ASSERT_EQ(AudioKit::OK, kit.system->createSound(tools.Path("sine.wav").c_str(), AudioKit::MODE_CREATESAMPLE | AudioKit::MODE_LOOP_OFF | AudioKit::MODE_NONBLOCKING, nullptr, &sound));
    // Without this wait the LOADING check below could pass merely because the stream thread had
    // not started yet.
    WaitUntilRead(witness);
    EXPECT_NE(std::this_thread::get_id(), *witness.reader);
    AudioKit::OpenState state = AudioKit::OPENSTATE_READY;
    sound->getOpenState(&state, nullptr, nullptr, nullptr);
    EXPECT_EQ(AudioKit::OPENSTATE_LOADING, state) << "ready only from the update on, the same frame every run";
    kit.system->update();
    sound->getOpenState(&state, nullptr, nullptr, nullptr);
    EXPECT_EQ(AudioKit::OPENSTATE_READY, state);
    // The sound handed over by the update must match sox's reading of the file exactly, just like
    // one opened with blocking.
    ExpectSamplesNear(tools.ReadWithSox("sine.wav"), DecodeThroughMixer(kit, sound), 0.0f);
}

// A sound released after the stream thread opened it but before an update handed it over is never
// reported: the next update goes on with the next sound.
TEST(AudioKitDecoders, ASoundReleasedWhileItsOpenIsHeldIsNeverReported)
{
    WitnessedKit witnessed;
    ToolMadeSounds& tools = witnessed.tools;
    OfflineKit& kit = witnessed.kit;
    OpenWitness& witness = witnessed.witness;
    AudioKit::CreateSoundExInfo info = {};
    info.cbSize = sizeof(info);
    info.nonBlockCallback = &CountOpenReport;
    g_OpenReports = 0;
    AudioKit::Sound* dropped = nullptr;
    ASSERT_EQ(AudioKit::OK, kit.system->createSound(tools.Path("sine.wav").c_str(), AudioKit::MODE_CREATESAMPLE | AudioKit::MODE_NONBLOCKING, &info, &dropped));
    // Makes sure the stream thread has already started on the dropped sound. Releasing it then is
    // a different case from releasing one that is still waiting in the queue.
    WaitUntilRead(witness);
    AudioKit::Sound* kept = nullptr;
    ASSERT_EQ(AudioKit::OK, kit.system->createSound(tools.Path("sine.wav").c_str(), AudioKit::MODE_CREATESAMPLE | AudioKit::MODE_NONBLOCKING, &info, &kept));
    EXPECT_EQ(AudioKit::OK, dropped->release());
    kit.system->update();
    // One update gives one report, and the READY state below shows that it was for the kept sound.
    EXPECT_EQ(1, g_OpenReports);
    AudioKit::OpenState state = AudioKit::OPENSTATE_LOADING;
    kept->getOpenState(&state, nullptr, nullptr, nullptr);
    EXPECT_EQ(AudioKit::OPENSTATE_READY, state);
}

// Opens a WAV that lies inside a larger file, through the test's own callbacks, and expects the
// same samples as from the WAV alone.
TEST(AudioKitDecoders, FilesGoThroughTheInstalledCallbacksAndAtAnOffset)
{
    ToolMadeSounds tools;
    ASSERT_TRUE(tools.MakeSine("sine.wav"));
    // The same WAV behind 100 bytes of something else, as a resource file holds it.
    std::vector<unsigned char> wav = tools.ReadBytes("sine.wav");
    {
        // The stream ends with this inner block, which flushes and closes the file before the kit
        // opens it.
        std::ofstream resource(tools.Path("resource.bin"), std::ios::binary);
        const std::string padding(100, 'Z');
        resource << padding;
        resource.write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    }

    OfflineKit kit;
    ASSERT_EQ(AudioKit::OK, kit.system->setFileSystem(&CountingOpen, &CountingClose, &CountingRead, &CountingSeek, -1));
    // Opens made by earlier tests count too, so the counter starts again here.
    g_Opens = 0;
    AudioKit::CreateSoundExInfo info = {};
    info.cbSize = sizeof(info);
    // Skips the 100 bytes of padding; the length below then limits the sound to the bytes of the
    // WAV.
    info.fileOffset = 100;
    info.length = static_cast<unsigned int>(wav.size());
    AudioKit::Sound* sound = nullptr;
    ASSERT_EQ(AudioKit::OK, kit.system->createSound(tools.Path("resource.bin").c_str(), AudioKit::MODE_CREATESAMPLE | AudioKit::MODE_LOOP_OFF, &info, &sound));
    // Shows that the file went through the installed callbacks, and that it was opened just once.
    EXPECT_EQ(1, g_Opens);
    ExpectSamplesNear(tools.ReadWithSox("sine.wav"), DecodeThroughMixer(kit, sound), 0.0f);
}

// There is no file here, so info has to describe the samples completely: channels, rate, format
// and the callback that makes them.
TEST(AudioKitDecoders, OpenUserStreamReadsThroughItsCallback)
{
    OfflineKit kit;
    float next = 0.0f;
    AudioKit::CreateSoundExInfo info = {};
    info.cbSize = sizeof(info);
    // The largest 32-bit value, so the single block rendered below stays far from the end of the
    // stream.
    info.length = 0xffffffffu;
    info.numChannels = 1;
    info.defaultFrequency = kRate;
    info.format = AudioKit::SOUND_FORMAT_PCMFLOAT;
    info.decodeBufferSize = 256;
    info.pcmReadCallback = &ReadRamp;
    info.userData = &next;
    AudioKit::Sound* sound = nullptr;
    ASSERT_EQ(AudioKit::OK, kit.system->createSound(nullptr, AudioKit::MODE_OPENUSER | AudioKit::MODE_CREATESTREAM | AudioKit::MODE_LOOP_OFF, &info, &sound));
    sound->setUserData(&next);
    kit.Play(sound);
    std::vector<float> out = kit.Render(kBlock);
    EXPECT_NEAR(0.001f, Left(out, 0), 1e-6f);
    // Sample 499 is the 500th step of 0.001, which gives 0.5. The tolerance is wider than for the
    // first sample because 500 float additions gather rounding errors.
    EXPECT_NEAR(0.5f, Left(out, 499), 1e-4f);
}

TEST(AudioKitDecoders, TrackerModuleOpensAsStereoAtTheOutputRate)
{
    // The smallest four-channel module: title, 31 empty samples, one order, "M.K.", one pattern.
    std::vector<unsigned char> module(20 + 31 * 30, 0);
    module.push_back(1);   // song length
    module.push_back(127); // restart
    // The order table is all zeros, so the one position in the song plays pattern 0.
    module.resize(module.size() + 128, 0);
    // The signature has to start at byte 1080, which is 950 for the title and samples, 2 for the
    // bytes above and 128 for the order table.
    for (char c : std::string("M.K."))
        module.push_back(static_cast<unsigned char>(c));
    // One empty pattern: 64 rows of 4 channels with 4 bytes for each note, 1024 bytes in all.
    module.resize(module.size() + 64 * 4 * 4, 0);

    OfflineKit kit;
    AudioKit::CreateSoundExInfo info = {};
    info.cbSize = sizeof(info);
    info.length = static_cast<unsigned int>(module.size());
    AudioKit::Sound* sound = nullptr;
    ASSERT_EQ(AudioKit::OK, kit.system->createSound(reinterpret_cast<const char*>(module.data()), AudioKit::MODE_OPENMEMORY | AudioKit::MODE_CREATESAMPLE | AudioKit::MODE_ACCURATETIME, &info, &sound));
    AudioKit::SoundType type = AudioKit::SOUND_TYPE_UNKNOWN;
    int channels = 0;
    sound->getFormat(&type, nullptr, &channels, nullptr);
    EXPECT_EQ(AudioKit::SOUND_TYPE_MOD, type);
    EXPECT_EQ(2, channels);
    unsigned int length = 0;
    sound->getLength(&length, AudioKit::TIMEUNIT_MS);
    // Even a silent pattern takes time. At the format's default speed of 6 ticks and tempo of 125
    // a row lasts 120 ms, so 64 rows take about 7.7 seconds.
    EXPECT_GT(length, 1000u);
}
