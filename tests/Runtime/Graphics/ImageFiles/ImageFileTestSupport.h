/*
 * Runs command-line tools through the shell and moves whole files in and out of memory, so that
 * image tests can hold the engine's results against another decoder's.
 */
#pragma once
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TestSupport/TemporaryHome.h"

inline bool ToolPresent(const char* tool)
{
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

inline std::vector<uint8_t> ReadWholeFile(const std::string& path)
{
    // A file that cannot be opened reads as an empty vector; no error is raised.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline void WriteWholeFile(const std::string& path, const uint8_t* bytes, size_t count)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes), std::streamsize(count));
}

// ImageMagick's own decoding of an image file: 8-bit RGBA, top row first.
inline std::vector<uint8_t> ImageMagickRgba(const std::string& path)
{
    const std::string dump = path + ".rgba";
    // A failed conversion also gives an empty vector, which differs in size from any real image.
    if (std::system(("convert '" + path + "' -depth 8 rgba:'" + dump + "'").c_str()) != 0)
        return {};
    return ReadWholeFile(dump);
}
