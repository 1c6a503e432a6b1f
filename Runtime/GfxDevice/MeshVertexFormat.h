#pragma once
#include <cstdint>
#include <map>
#include <utility>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/GfxDevice/VertexDeclarationCache.h"
#include "Runtime/GfxDevice/VertexFormats.h"

class GfxDevice;

// The 32-byte layout of a vertex data's channel table, as the device declares it.
VertexChannelLayout MakeVertexChannelLayout(const ChannelInfo* channels);

// One interned channel layout. It keeps the device declaration of each channel set a shader
// pass asked for, so a draw finds its declaration with one binary search.
class MeshVertexFormat
{
public:
    MeshVertexFormat(uint32_t id, const VertexChannelLayout& layout, bool useRenderThreadDevice);

    // The declaration for the channels a pass reads: channels the layout lacks borrow a lower
    // texture set or the device's default streams (numbered after this format's streams and those
    // of the additional format, whose own streams follow this format's).
    VertexDeclaration* GetVertexDeclaration(uint32_t requestedChannels, const MeshVertexFormat* additional = nullptr);
    // 1 + the highest stream a present channel uses; 1 without channels.
    uint32_t GetStreamCount() const;

    uint32_t GetId() const { return m_Id; }
    uint32_t GetChannelMask() const { return m_ChannelMask; }
    const VertexChannelLayout& GetLayout() const { return m_Layout; }
    size_t GetCachedDeclarationCount() const { return m_Declarations.size(); }

private:
    VertexChannelLayout BuildDeclarationLayout(uint32_t effective, const MeshVertexFormat* additional) const;

    struct CachedDeclaration
    {
        uint64_t key;
        VertexDeclaration* declaration;
    };

    uint32_t m_Id;
    uint32_t m_ChannelMask;
    VertexChannelLayout m_Layout;
    dynamic_array<CachedDeclaration> m_Declarations { kMemGeometry };
    // The device generation the cached declarations were made under.
    uint32_t m_DeclarationsGeneration = 0;
    bool m_UseRenderThreadDevice;
};

// Interns layouts: byte-identical layouts share one format, whose pointer stays valid until
// shutdown. Created at engine initialisation; null before.
class MeshVertexFormatManager
{
public:
    static MeshVertexFormatManager* Get();
    static void Create();
    static void Destroy();

    MeshVertexFormat& GetFormat(const VertexChannelLayout& layout);
    MeshVertexFormat& GetFormat(const ChannelInfo* channels) { return GetFormat(MakeVertexChannelLayout(channels)); }
    size_t GetFormatCount() const { return m_Formats.size(); }

private:
    std::map<VertexChannelLayout, MeshVertexFormat> m_Formats;
    int32_t m_LastId = 0;
};

// A format code declares during static initialisation for a fixed channel mask (one stream, the
// default channel formats); resolved once the manager exists.
class PredefinedVertexFormat
{
public:
    explicit PredefinedVertexFormat(uint32_t channelMask);
    PredefinedVertexFormat(const PredefinedVertexFormat&) = delete;
    PredefinedVertexFormat& operator=(const PredefinedVertexFormat&) = delete;

    // Looks every declared record up in the manager; run during graphics initialisation.
    static void ResolveAll();
    // Every record unresolved again (the manager went away).
    static void ForgetAll();

    uint32_t GetChannelMask() const { return m_ChannelMask; }
    MeshVertexFormat* GetFormat() const { return m_Format; }

private:
    uint32_t m_ChannelMask;
    MeshVertexFormat* m_Format = nullptr;
};

// The normal channel alone: a skinned renderer's previous-frame positions are read through it.
extern PredefinedVertexFormat g_NormalOnlyVertexFormat;
