/*
 * Resolves file references against a list of canonical folders and reads the bytes of those that
 * stay inside one. The constructor lists the description's folder first and AllowFolder appends
 * more, so the lookup order is the order of the calls. Read runs Find, then the containment test
 * on the resolved path, then the size-limited read, and turns the first failing step into a
 * message that starts with the reference.
 */
#include "Tools/DataBuilder/EmbeddedFiles.h"

#include <filesystem>
#include <system_error>

#include "Runtime/Core/Files/RegularFileReader.h"

namespace
{
// The path with every symbolic link and "." or ".." resolved; empty when it does not exist.
std::string CanonicalPath(const std::filesystem::path& path)
{
    // The error_code overload reports a missing file through failure instead of throwing.
    std::error_code failure;
    const std::filesystem::path canonical = std::filesystem::canonical(path, failure);
    return failure ? std::string() : canonical.string();
}

// Compares whole path components, so /a/bc is not within /a/b: the relative path is ../bc, which
// starts with "..". The comparison is purely textual, so both paths must already be canonical.
bool IsWithin(const std::string& path, const std::string& folder)
{
    const std::filesystem::path relative = std::filesystem::path(path).lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}
}

EmbeddedFiles::EmbeddedFiles(const std::string& descriptionFolder) : m_DescriptionFolder(std::filesystem::absolute(descriptionFolder).string())
{
    AllowFolder(m_DescriptionFolder);
}

bool EmbeddedFiles::AllowFolder(const std::string& folder)
{
    const std::string canonical = CanonicalPath(folder);
    if (canonical.empty() || !std::filesystem::is_directory(canonical))
        return false;
    m_AllowedFolders.push_back(canonical);
    return true;
}

const EmbeddedFiles& EmbeddedFiles::None()
{
    // Built on first use with an empty description folder, which makes Read refuse before it looks
    // anything up.
    static const EmbeddedFiles none;
    return none;
}

bool EmbeddedFiles::IsInsideAllowedFolder(const std::string& canonicalPath) const
{
    for (const std::string& folder : m_AllowedFolders)
        if (IsWithin(canonicalPath, folder))
            return true;
    return false;
}

bool EmbeddedFiles::Read(const std::string& reference, std::string& bytes, std::string& error) const
{
    const std::string named = "cannot embed '" + reference + "': ";
    if (m_DescriptionFolder.empty())
    {
        error = named + "only a description read from a file embeds files, from its own folder";
        return false;
    }
    const std::string canonical = Find(reference);
    if (canonical.empty())
    {
        error = named + "no such file in " + m_DescriptionFolder + (m_AllowedFolders.size() > 1 ? " or the other folders allowed" : "");
        return false;
    }
    // The resolved path is tested, not the reference as written, so ../x or a link is judged by
    // where it ends up.
    if (!IsInsideAllowedFolder(canonical))
    {
        error = named + "it leads outside the description's folder " + m_DescriptionFolder +
                (m_AllowedFolders.size() > 1 ? " and the other folders allowed" : "");
        return false;
    }
    std::string reason;
    if (!ReadRegularFile(canonical, m_MaxBytes, bytes, reason))
    {
        error = named + reason;
        return false;
    }
    return true;
}

std::string EmbeddedFiles::Find(const std::string& reference) const
{
    const std::string inDescriptionFolder = CanonicalPath(std::filesystem::path(m_DescriptionFolder) / reference);
    // An absolute reference replaces the folder in operator/, so the other folders would only
    // repeat the same lookup.
    if (!inDescriptionFolder.empty() || std::filesystem::path(reference).is_absolute())
        return inDescriptionFolder;
    for (const std::string& folder : m_AllowedFolders)
    {
        const std::string found = CanonicalPath(std::filesystem::path(folder) / reference);
        if (!found.empty())
            return found;
    }
    return std::string();
}
