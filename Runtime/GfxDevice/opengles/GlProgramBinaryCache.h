#pragma once
#include <cstdint>
#include <string>

class GlApi;

// Linked GL programs kept on disk as the driver's program binaries, so that a later run links a
// program it linked before without compiling its stages again. An entry is found by a hash of the
// driver's description and the program's text (its patched stage sources), and holds both in full:
// it is used only when both match exactly, since a binary loads only on the driver that made it and
// a hash alone could name another program. Without a folder (GfxDeviceHostFacts) or a driver that
// offers a binary format, nothing is stored and nothing found.
class GlProgramBinaryCache
{
public:
    // The cache of the current context's driver in the host's folder.
    static const GlProgramBinaryCache& ForCurrentContext();
    // A cache in `folder` (empty: disabled) for the driver of the context `api` belongs to.
    GlProgramBinaryCache(GlApi& api, std::string folder);

    bool IsEnabled() const { return m_Enabled; }
    // Makes `program` (created, its attributes bound, not linked) the stored binary for the text;
    // false when none is stored or the driver refuses it (the entry is then removed).
    bool Load(GlApi& api, const std::string& text, uint32_t program) const;
    // Stores the linked program's binary for the text.
    void Store(GlApi& api, const std::string& text, uint32_t program) const;

private:
    std::string EntryPath(const std::string& text) const;

    std::string m_Folder;
    std::string m_Driver;
    bool m_Enabled = false;
};
