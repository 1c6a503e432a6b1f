/*
 * Writes the bundle's files and folders and reports a failure as false with a message. Both write
 * functions share WriteBytes, which leaves a file with the right content untouched.
 */
#include "Tools/ContentGenerator/OutputFiles.h"

#include <cstdio>
#include <filesystem>

#include "Tools/DataBuilder/UnchangedFiles.h"

namespace
{
// A file that already holds the bytes is left as it is.
bool WriteBytes(const std::string& path, const void* data, size_t size, std::string& error)
{
    if (FileHoldsBytes(path, data, size))
        return true;
    FILE* file = std::fopen(path.c_str(), "wb");
    // An empty file needs no fwrite, and an empty vector's data may be null.
    bool written = file != nullptr && (size == 0 || std::fwrite(data, 1, size, file) == size);
    if (file != nullptr)
        written = std::fclose(file) == 0 && written;
    if (!written)
        error = "cannot write " + path;
    return written;
}
}

bool WriteOutputFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error)
{
    return WriteBytes(path, bytes.data(), bytes.size(), error);
}

bool WriteOutputText(const std::string& path, const std::string& text, std::string& error)
{
    return WriteBytes(path, text.data(), text.size(), error);
}

bool MakeOutputFolder(const std::string& path, std::string& error)
{
    std::error_code failure;
    // A folder that already exists is no error.
    std::filesystem::create_directories(path, failure);
    if (failure)
        error = "cannot make " + path + ": " + failure.message();
    return !failure;
}

bool CopyBuiltinResources(const std::string& dataFolder, std::string& error)
{
    constexpr const char* kBuiltinResources = "quorl default resources";
    std::error_code failure;
    // On Linux this link names the running program, so the source is found whatever the working
    // folder is. If it can't be read, the copy below is skipped and the failure reported.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failure);
    const std::filesystem::path source = program.parent_path() / "DemoBundle" / "Data" / kBuiltinResources;
    const std::filesystem::path target = std::filesystem::path(dataFolder) / kBuiltinResources;
    if (!failure && !FilesHoldSameBytes(source.string(), target.string()))
        std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing, failure);
    if (failure)
        error = "cannot copy the built-in resources " + source.string() + ": " + failure.message();
    return !failure;
}
