/*
 * Gives audio tests a manager whose sound systems render into memory instead of to a device. SetUp
 * installs a preparation function that the manager applies to the systems it creates, so it must
 * be in place before a manager is post-loaded. Helpers build, start and replace the manager,
 * advance the sound clock by rendering blocks, search the log and write small WAV files. TearDown
 * removes the manager, the files and the preparation function again.
 */
#include "AudioTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Runtime/Objects/ManagerTable.h"
#include "TestSupport/StoredObjects.h"

namespace
{
// The preparation function receives just the system, so the driver choice reaches it through
// file-level state. SetUp clears the flag, which also puts an earlier test's list out of use.
bool s_UseTestDrivers = false;
std::vector<std::string> s_TestDrivers;

void PrepareOfflineSystem(AudioKit::System& system)
{
    system.setOutput(AudioKit::OUTPUTTYPE_OFFLINE);
    if (s_UseTestDrivers)
        system.setTestDrivers(s_TestDrivers);
}
}

void AudioManagerTest::SetUp()
{
    scenetest::SceneTest::SetUp();
    s_UseTestDrivers = false;
    AudioManager::SetSystemPreparation(&PrepareOfflineSystem);
}

void AudioManagerTest::TearDown()
{
    // Scene objects go first, while the manager they may still use is installed.
    scenetest::SceneTest::TearDown();
    DestroyInstalledManager();
    if (!m_SoundFolder.empty())
        std::filesystem::remove_all(m_SoundFolder);
    AudioManager::SetSystemPreparation(nullptr);
}

void AudioManagerTest::ReadStoredFields(Object& object, const std::string& fieldsJson)
{
    EXPECT_TRUE(ReadStored(object, DescribeStored(Object::GetClassNameOf(&object), fieldsJson)));
    object.CheckConsistency();
}

AudioManager& AudioManagerTest::MakeInstalledManager(const std::string& fieldsJson)
{
    AudioManager* manager = static_cast<AudioManager*>(Object::Produce(AudioManager::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    ReadStoredFields(*manager, fieldsJson);
    GetManagerTable().Set(AudioManager::kManagerTableSlot, manager);
    return *manager;
}

void AudioManagerTest::DestroyInstalledManager()
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr)
        return;
    // Emptying the slot first keeps a manager under destruction from being reached through it.
    GetManagerTable().Set(AudioManager::kManagerTableSlot, nullptr);
    Object::DestroyAndFree(manager);
}

AudioManager& AudioManagerTest::StartManager(const std::string& fieldsJson)
{
    AudioManager& manager = MakeInstalledManager(fieldsJson);
    manager.OnPostLoad(0);
    return manager;
}

void AudioManagerTest::UseDrivers(const std::vector<std::string>& names)
{
    s_UseTestDrivers = true;
    s_TestDrivers = names;
}

void AudioManagerTest::RenderBlocks(AudioKit::System& system, int blocks)
{
    // One sample per frame and channel. The samples are thrown away; the call serves to move the
    // clock on.
    std::vector<float> out(static_cast<size_t>(system.BlockLength()) * system.OutputChannels());
    for (int i = 0; i < blocks; ++i)
        system.renderOffline(out.data(), system.BlockLength());
}

int AudioManagerTest::CountLogged(const std::string& text)
{
    int count = 0;
    // Counts messages equal to the whole text, unlike the prefix search below.
    for (const std::string& message : scenetest::LoggedMessages())
        count += message == text;
    return count;
}

bool AudioManagerTest::LoggedStartingWith(const std::string& prefix)
{
    for (const std::string& message : scenetest::LoggedMessages())
        if (message.compare(0, prefix.size(), prefix) == 0)
            return true;
    return false;
}

namespace
{
void PutLittleEndian(std::ofstream& file, uint32_t value, int bytes)
{
    // Lowest byte first, on any host: 48000 is 0xBB80 and is written in four bytes as 80 BB 00 00.
    for (int i = 0; i < bytes; ++i)
        file.put(static_cast<char>((value >> (8 * i)) & 0xff));
}
}

std::string AudioManagerTest::WriteConstantWav(const std::string& name, int sampleRate, int frames, int16_t level)
{
    return WriteWav(name, sampleRate, std::vector<int16_t>(static_cast<size_t>(frames), level));
}

std::string AudioManagerTest::WriteWav(const std::string& name, int sampleRate, const std::vector<int16_t>& samples)
{
    if (m_SoundFolder.empty())
    {
        // mkdtemp writes the final name into its argument, so this must be a writable array. The
        // folder is made with the first file and shared by later ones of the same test.
        char pattern[] = "/tmp/quorl-audio-test-XXXXXX";
        m_SoundFolder = mkdtemp(pattern);
    }
    const std::string path = m_SoundFolder + "/" + name;
    std::ofstream file(path, std::ios::binary);
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size()) * 2;
    file.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: the header is 44 bytes long, so 36 of them
    // count along with the samples.
    PutLittleEndian(file, 36 + dataBytes, 4);
    file.write("WAVEfmt ", 8);
    PutLittleEndian(file, 16, 4);
    PutLittleEndian(file, 1, 2); // PCM
    PutLittleEndian(file, 1, 2); // one channel
    PutLittleEndian(file, static_cast<uint32_t>(sampleRate), 4);
    // Bytes per second, then bytes per frame and bits per sample: one 16-bit channel takes 2 bytes
    // a frame.
    PutLittleEndian(file, static_cast<uint32_t>(sampleRate) * 2, 4);
    PutLittleEndian(file, 2, 2);
    PutLittleEndian(file, 16, 2);
    file.write("data", 4);
    PutLittleEndian(file, dataBytes, 4);
    for (int16_t sample : samples)
        PutLittleEndian(file, static_cast<uint16_t>(sample), 2);
    return path;
}
