/*
 * Plays the system's mix on an SDL device, lists the playback devices and derives an identifier
 * from a device name. Start opens the device; from then on SDL's audio thread pulls samples
 * through Fill, which cuts the system's fixed-length blocks to whatever length SDL asks for. The
 * factory and the listing both wait for the audio start begun ahead before they take their own
 * scope on the subsystem.
 */
#include <atomic>
#include <cstring>

#include "Platform/App/SdlLibrary.h"
#include "Platform/App/SdlSubsystemScope.h"
#include "Platform/AudioKit/AudioKitMemory.h"
#include "Platform/AudioKit/Output.h"
#include "Platform/AudioKit/SdlAudioAhead.h"
#include "Platform/AudioKit/System.h"

namespace AudioKit
{
namespace
{
class SdlOutput : public Output
{
public:
    // Closes the device while the members still exist, since the callback uses m_Block and
    // m_System until then.
    ~SdlOutput() override { Stop(); }

    Result Start(System& system, int driver) override
    {
        if (!m_Audio.Started())
            return ERR_OUTPUT_INIT;
        m_System = &system;
        m_Channels = system.OutputChannels();
        m_Block.assign(static_cast<size_t>(system.BlockLength()) * m_Channels, 0.0f);
        // Marks the block as used up, so the first callback mixes a fresh one instead of playing
        // the zeros.
        m_BlockUsed = system.BlockLength();
        SDL_AudioSpec wanted = {};
        wanted.freq = system.OutputRate();
        wanted.format = AUDIO_F32SYS;
        wanted.channels = static_cast<Uint8>(m_Channels);
        wanted.samples = static_cast<Uint16>(system.BlockLength());
        wanted.callback = &SdlOutput::Fill;
        wanted.userdata = this;
        DriverNameList names = SdlPlaybackDeviceNames();
        // The pointer reaches into names, which must live until the device is open. A driver
        // outside the list gives null, which SDL takes as the default device.
        const char* device = driver >= 0 && driver < static_cast<int>(names.size()) ? names[driver].c_str() : nullptr;
        SDL_AudioSpec obtained = {};
        // The final 0 allows no changes to the wanted format: SDL converts if the device differs,
        // so m_Channels and the float layout stay right for Fill.
        m_Device = Sdl().SDL_OpenAudioDevice(device, 0, &wanted, &obtained, 0);
        if (m_Device == 0)
            return ERR_OUTPUT_INIT;
        // SDL opens a device paused; the callback starts only after this.
        Sdl().SDL_PauseAudioDevice(m_Device, 0);
        return OK;
    }

    void Stop() override
    {
        // Set before closing, because SDL_CloseAudioDevice waits for a running callback and
        // MixBlock is handed this flag.
        m_Stopping.store(true);
        if (m_Device != 0)
            Sdl().SDL_CloseAudioDevice(m_Device);
        m_Device = 0;
    }

private:
    static void Fill(void* self, Uint8* stream, int length)
    {
        static_cast<SdlOutput*>(self)->Fill(reinterpret_cast<float*>(stream), static_cast<size_t>(length) / sizeof(float));
    }

    void Fill(float* out, size_t samples)
    {
        unsigned int blockLength = m_System->BlockLength();
        while (samples > 0)
        {
            if (m_BlockUsed == blockLength)
            {
                m_System->MixBlock(m_Block.data(), &m_Stopping);
                m_BlockUsed = 0;
            }
            // Example in stereo: with 200 of 256 frames used, 112 samples are left. A request for
            // 300 takes those 112, mixes a new block and takes 188 from it, leaving m_BlockUsed at
            // 94.
            size_t available = static_cast<size_t>(blockLength - m_BlockUsed) * m_Channels;
            size_t take = available < samples ? available : samples;
            std::memcpy(out, m_Block.data() + static_cast<size_t>(m_BlockUsed) * m_Channels, take * sizeof(float));
            m_BlockUsed += static_cast<unsigned int>(take / m_Channels);
            out += take;
            samples -= take;
        }
    }

    SdlSubsystemScope m_Audio{SDL_INIT_AUDIO};
    std::atomic<bool> m_Stopping { false };
    System* m_System = nullptr;
    SDL_AudioDeviceID m_Device = 0;
    int m_Channels = 2;
    MixBuffer m_Block;
    unsigned int m_BlockUsed = 0;
};
}

std::unique_ptr<Output> MakeSdlOutput()
{
    FinishSdlAudioAhead();
    return std::make_unique<SdlOutput>();
}

DriverNameList SdlPlaybackDeviceNames()
{
    FinishSdlAudioAhead();
    SdlSubsystemScope audio(SDL_INIT_AUDIO);
    DriverNameList names;
    if (!audio.Started())
        return names;
    int count = Sdl().SDL_GetNumAudioDevices(0);
    for (int i = 0; i < count; ++i)
    {
        const char* name = Sdl().SDL_GetAudioDeviceName(i, 0);
        // A nameless device still gets a place, so positions in the list keep matching SDL's
        // device indexes.
        names.push_back(name != nullptr ? name : "");
    }
    return names;
}

Guid DriverGuid(const KitString& name)
{
    // Two FNV-1a hashes of the name with different offsets fill the 16 bytes.
    uint64_t first = 1469598103934665603ull;
    uint64_t second = 1099511628211ull * 31ull;
    // Depends on the name's bytes alone, so equal names give equal identifiers in every run. The
    // multiplications rely on unsigned wrap-around.
    for (unsigned char c : name)
    {
        first = (first ^ c) * 1099511628211ull;
        second = (second ^ c) * 1099511628211ull;
    }
    Guid guid;
    std::memcpy(&guid, &first, 8);
    std::memcpy(reinterpret_cast<unsigned char*>(&guid) + 8, &second, 8);
    return guid;
}
}
