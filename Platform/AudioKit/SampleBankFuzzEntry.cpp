/*
 * Feeds arbitrary bytes to type detection, to the table reader and to a real open, then plays each
 * sub-sound it obtains for a moment. The offline system is built on the first call and shared by
 * later ones, so every opened sound is released before returning. The seed builder supplies a bank
 * that passes the table's checks.
 */
#include "Platform/AudioKit/SampleBankFuzzEntry.h"

#include "Platform/AudioKit/AudioKit.h"

namespace AudioKit
{
namespace
{
System* OfflineSystem()
{
    static System* system = [] {
        System* made = nullptr;
        System_Create(&made);
        made->setOutput(OUTPUTTYPE_OFFLINE);
        made->setDSPBufferSize(256, 2);
        made->init(8, 0, nullptr);
        return made;
    }();
    return system;
}

void PlayBriefly(System* system, Sound* sound)
{
    Channel* channel = nullptr;
    if (system->playSound(-1, sound, false, &channel) != OK)
        return;
    float out[256 * 2];
    system->renderOffline(out, 256);
    channel->stop();
}
}

void FuzzSampleBank(const uint8_t* data, size_t size)
{
    DetectSoundType(data, size);
    std::vector<SampleBankEntry> entries;
    ReadSampleBankTable(data, size, size, entries);
    if (size == 0)
        return;
    System* system = OfflineSystem();
    CreateSoundExInfo info = {};
    info.cbSize = sizeof(info);
    info.length = static_cast<unsigned int>(size);
    info.suggestedSoundType = SOUND_TYPE_SAMPLEBANK;
    Sound* sound = nullptr;
    if (system->createSound(reinterpret_cast<const char*>(data), MODE_OPENMEMORY | MODE_CREATESAMPLE, &info, &sound) != OK)
        return;
    int count = 0;
    sound->getNumSubSounds(&count);
    for (int i = 0; i < count; ++i)
    {
        Sound* sub = nullptr;
        if (sound->getSubSound(i, &sub) == OK)
            PlayBriefly(system, sub);
    }
    // Releasing the bank deletes its sub-sounds too; release on a sub-sound itself returns
    // ERR_SUBSOUNDS.
    sound->release();
}

std::vector<unsigned char> MakeSampleBankFuzzSeed()
{
    std::vector<SampleBankSound> sounds(2);
    // 64 mono frames of 2 bytes match the 128 bytes below. The trailing zeros are the offset and
    // size, which WriteSampleBank works out itself.
    sounds[0].entry = {BANK_CODEC_PCM16, 22050, 1, 64, 0, 0, 0, 0};
    for (int i = 0; i < 128; ++i)
        sounds[0].data.push_back(static_cast<unsigned char>(i * 7));
    sounds[1].entry = {BANK_CODEC_PCMFLOAT, 48000, 2, 16, 4, 12, 0, 0};
    sounds[1].data.assign(16 * 2 * 4, 0);
    return WriteSampleBank(sounds);
}
}
