/*
 * Keeps one random UUID per folder: the stored text is read and checked first, and a new one is
 * generated and written only when that yields nothing. The helpers pass an empty string for "no
 * usable identifier", so an absent file and a damaged one take the same path and the damaged one
 * is replaced.
 */
#include "Platform/Device/VendorIdentifier.h"

#include "Runtime/Core/Files/FreshFile.h"
#include "Runtime/Core/Logging/LogAssert.h"

#include <uuid/uuid.h>

#include <filesystem>
#include <fstream>
#include <system_error>

namespace
{
const size_t kUUIDTextLength = 36;

std::string NewUUIDText()
{
    uuid_t uuid;
    uuid_generate_random(uuid);
    char text[kUUIDTextLength + 1];
    uuid_unparse_upper(uuid, text);
    return text;
}

std::string ReadIdentifier(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::string text;
    in >> text;
    // A file that cannot be opened leaves text empty, so it fails the length test before
    // uuid_parse runs.
    uuid_t parsed;
    return text.size() == kUUIDTextLength && uuid_parse(text.c_str(), parsed) == 0 ? text : std::string();
}

// Written beside and then renamed over the file, so a reader never sees half an identifier.
bool WriteIdentifier(const std::filesystem::path& file, const std::string& identifier)
{
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    const std::filesystem::path temporary = file.string() + ".tmp";
    const std::string line = identifier + '\n';
    if (!WriteFreshFile(temporary, line.data(), line.size(), 0644))
        return false;
    // The temporary lies in the same folder, so the rename stays within one file system and
    // replaces the old file in one step.
    std::filesystem::rename(temporary, file, error);
    return !error;
}
} // namespace

std::string LoadOrCreateVendorIdentifier(const std::string& folder)
{
    if (folder.empty())
        return std::string();
    const std::filesystem::path file = std::filesystem::path(folder) / "VendorIdentifier";
    std::string identifier = ReadIdentifier(file);
    if (!identifier.empty())
        return identifier;

    identifier = NewUUIDText();
    if (!WriteIdentifier(file, identifier))
        WarningString("Could not keep the vendor identifier in '" + file.string() + "'");
    return identifier;
}
