#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Where a description's {"file": PATH} references may read from: the description's folder and the
// folders the builder's caller added. A relative PATH is looked up in them in that order, as
// include paths are; the file it names, symbolic links followed, must lie inside one of them, be
// a regular file (no folder, device or pipe) and hold at most the size limit. A description given
// as text alone has no folder and embeds no files.
class EmbeddedFiles
{
public:
    static constexpr uint64_t kDefaultMaxBytes = 256ull << 20;

    // No file may be embedded.
    EmbeddedFiles() = default;
    explicit EmbeddedFiles(const std::string& descriptionFolder);

    // Lets references also lead into the folder (the caller's choice, never the description's);
    // false when there is no such folder.
    bool AllowFolder(const std::string& folder);
    void SetMaxBytes(uint64_t maxBytes) { m_MaxBytes = maxBytes; }

    // The bytes of the referenced file; false with a message naming the reference and the fault.
    bool Read(const std::string& reference, std::string& bytes, std::string& error) const;

    static const EmbeddedFiles& None();

private:
    // The canonical path of the first existing file the reference names; empty when none does.
    std::string Find(const std::string& reference) const;
    bool IsInsideAllowedFolder(const std::string& canonicalPath) const;

    std::string m_DescriptionFolder;
    std::vector<std::string> m_AllowedFolders; // canonical
    uint64_t m_MaxBytes = kDefaultMaxBytes;
};
