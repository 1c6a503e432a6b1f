/*
 * Gives the GI data tests their fixtures: log collectors that hook in for their own lifetime,
 * byte-level file helpers, and builders that turn a few numbers into a precomputed GI folder. A
 * test describes systems with OneQuadSystem, passes them to WriteFolder, and uses HashOf on the
 * same MakeHash values to get the keys for loading.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "Platform/GIKit/GIKit.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Hash/Hash128.h"
#include "Tools/GIPrecompute/GIPrecompute.h"

namespace GIDataTest
{
// The engine log's messages while alive: (type, text).
class EngineLog
{
public:
    EngineLog()
    {
        // The list is shared by all instances and outlives them, so messages from an earlier
        // EngineLog are dropped before recording starts.
        Lines().clear();
        GlobalCallbacks::Get().logMessage.Register(&Record);
    }
    ~EngineLog() { GlobalCallbacks::Get().logMessage.Unregister(&Record); }
    void Clear() { Lines().clear(); }
    const std::vector<std::pair<LogType, std::string>>& Get() const { return Lines(); }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const auto& line : Lines())
            texts.push_back(line.second);
        return texts;
    }

private:
    // Static because Record is registered as a plain function and has no instance to write to.
    static std::vector<std::pair<LogType, std::string>>& Lines()
    {
        static std::vector<std::pair<LogType, std::string>> s_Lines;
        return s_Lines;
    }
    static void Record(const char* message, const char*, LogType type, bool) { Lines().emplace_back(type, message); }
};

// The GI kit's messages while alive.
class KitLog : public GIKit::ILogHandler
{
public:
    KitLog() { GIKit::SetLogHandler(this); }
    // Clears the handler instead of restoring an earlier one, so two KitLogs should not overlap.
    ~KitLog() override { GIKit::SetLogHandler(nullptr); }
    void Log(int32_t, const char* message) override { texts.push_back(message); }
    std::vector<std::string> texts;
};

inline std::string TempFolder(const std::string& name)
{
    // Per process: the tests of one fixture run in parallel processes and must not share files.
    const std::filesystem::path folder =
        std::filesystem::path(testing::TempDir()) / ("gidata_" + name + "_" + std::to_string(getpid()));
    // Empties leftovers of an earlier run; asking twice for one name in a process also deletes the
    // first call's files.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}

inline void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> ReadFileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    // The extra parentheses keep this from parsing as a function declaration. A file that cannot
    // be opened gives an empty vector, just like an empty file.
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

inline Hash128 HashOf(const GIPrecompute::Hash& hash)
{
    Hash128 result;
    // Copies the 16 bytes in memory order without swapping, so the numeric value of u64 depends on
    // the platform's byte order.
    std::memcpy(result.u64, hash.data(), 16);
    return result;
}

inline GIPrecompute::Hash MakeHash(uint8_t first, uint8_t last)
{
    GIPrecompute::Hash hash {};
    hash[0] = first;
    hash[15] = last;
    return hash;
}

// One system of one quad; the output size decides the albedo texture size.
inline GIPrecompute::System OneQuadSystem(uint8_t first, uint8_t last, int width = 8, int height = 8)
{
    GIPrecompute::System system;
    // The input hash takes the next first byte: 0x10 gives 0x11. Systems with the same last byte
    // should therefore not use neighbouring first bytes, or one's radiosity hash equals the
    // other's input hash.
    system.inputSystemHash = MakeHash(static_cast<uint8_t>(first + 1), last);
    system.radiositySystemHash = MakeHash(first, last);
    system.outputWidth = width;
    system.outputHeight = height;
    GIPrecompute::Quad quad;
    quad.outputRect = { 0, 0, width, height };
    system.quads.push_back(quad);
    return system;
}

inline std::string WriteFolder(const GIPrecompute::Description& description, const std::string& name)
{
    const std::string folder = TempFolder(name);
    std::string error;
    // A failed write is recorded as a test failure, but the folder path is still returned and the
    // test goes on.
    EXPECT_TRUE(GIPrecompute::WriteGIFolder(description, folder, error)) << error;
    return folder;
}
}
