#pragma once
// The offline output's recording: mixed frames (interleaved 32-bit floats) appended to a WAV file
// of IEEE float samples. The header is brought up to date after every append, so the file is whole
// however the process ends; nothing in it depends on when it was written.
#include <cstdint>
#include <cstdio>
#include <string>

namespace AudioKit
{
class WavFileWriter
{
public:
    WavFileWriter() = default;
    ~WavFileWriter();
    WavFileWriter(const WavFileWriter&) = delete;
    WavFileWriter& operator=(const WavFileWriter&) = delete;

    // Creates (or empties) the file and writes the header of no frames; false when it cannot.
    bool Open(const std::string& path, int sampleRate, int channels);
    // False when the file is not open or the frames could not be written whole.
    bool Append(const float* interleaved, uint64_t frames);
    void Close();

    bool IsOpen() const { return m_File != nullptr; }
    uint64_t FramesWritten() const { return m_Frames; }

private:
    bool WriteHeader();

    FILE* m_File = nullptr;
    int m_SampleRate = 0;
    int m_Channels = 0;
    uint64_t m_Frames = 0;
};
}
