#pragma once
// Sounds made at test time by standard tools (sox, oggenc, lame) in a temporary folder, and the
// tools' own decodings of them as float samples.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace audiokit_test
{
class ToolMadeSounds
{
public:
    ToolMadeSounds()
    {
        char pattern[] = "/tmp/audiokit-test-XXXXXX";
        m_Folder = mkdtemp(pattern);
    }
    ~ToolMadeSounds() { std::filesystem::remove_all(m_Folder); }

    std::string Path(const std::string& name) const { return m_Folder + "/" + name; }

    // Runs a shell command in the folder; true when it succeeded.
    bool Run(const std::string& command) const
    {
        std::string line = "cd '" + m_Folder + "' && " + command + " >/dev/null 2>&1";
        return std::system(line.c_str()) == 0;
    }

    // A one-channel 48 kHz 16-bit sine as name (the extension picks the container).
    bool MakeSine(const std::string& name, double seconds = 0.5) const
    {
        return Run("sox -n -r 48000 -c 1 -b 16 " + name + " synth " + std::to_string(seconds) + " sine 440 vol 0.5");
    }

    // The samples of a sound file as sox reads them, in 32-bit float.
    std::vector<float> ReadWithSox(const std::string& name) const
    {
        std::string raw = name + ".f32";
        if (!Run("sox " + name + " -t raw -e floating-point -b 32 -L " + raw))
            return {};
        return ReadFloats(Path(raw));
    }

    std::vector<unsigned char> ReadBytes(const std::string& name) const
    {
        std::ifstream file(Path(name), std::ios::binary);
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

private:
    static std::vector<float> ReadFloats(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::vector<float> samples(bytes.size() / sizeof(float));
        if (!samples.empty())
            std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
        return samples;
    }

    std::string m_Folder;
};
}
