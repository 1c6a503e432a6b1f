/*
 * Shares one format object per distinct vertex layout and turns a format plus the requested
 * channels into a device vertex declaration. GetVertexDeclaration searches a sorted cache and, on
 * a miss, lets BuildDeclarationLayout fill gaps from lower texture sets or default streams before
 * it asks the device. Predefined formats add themselves to a list when constructed and get their
 * format pointers from the manager once engine graphics is initialised. The manager must therefore
 * exist before that callback runs, and destroying it clears those pointers.
 */
#include "Runtime/GfxDevice/MeshVertexFormat.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/MeshBuffers.h"

namespace
{
MeshVertexFormatManager* s_Manager = nullptr;

// A function-local static, because predefined formats are globals that may be constructed in other
// source files in no fixed order; the list exists as soon as the first one registers.
std::vector<PredefinedVertexFormat*>& PredefinedFormats()
{
    static std::vector<PredefinedVertexFormat*> formats;
    return formats;
}

bool IsPresent(const VertexChannelInfo& info)
{
    return info.dimension != 0;
}

// The manager lives from engine initialisation to shutdown; predefined formats resolve once the
// graphics device is up.
void StartVertexFormats(void*)
{
    MeshVertexFormatManager::Create();
    GlobalCallbacks::Get().initializedEngineGraphics.Register(&PredefinedVertexFormat::ResolveAll);
}

void StopVertexFormats(void*)
{
    // Unregistered first, so the callback cannot run once the manager is gone.
    GlobalCallbacks::Get().initializedEngineGraphics.Unregister(&PredefinedVertexFormat::ResolveAll);
    MeshVertexFormatManager::Destroy();
}

InitCleanupRegistration s_VertexFormatsRegistration(&StartVertexFormats, &StopVertexFormats);
}

PredefinedVertexFormat g_NormalOnlyVertexFormat(ChannelBit(kVertexChannelNormal));

VertexChannelLayout MakeVertexChannelLayout(const ChannelInfo* channels)
{
    // The layout is copied as raw bytes, so the two types must also agree in member order, which
    // this size check does not cover. The source must hold an entry for every channel.
    static_assert(sizeof(ChannelInfo) == sizeof(VertexChannelInfo));
    VertexChannelLayout layout;
    std::memcpy(layout.channels, channels, sizeof(layout.channels));
    return layout;
}

MeshVertexFormat::MeshVertexFormat(uint32_t id, const VertexChannelLayout& layout, bool useRenderThreadDevice)
    : m_Id(id), m_ChannelMask(0), m_Layout(layout), m_UseRenderThreadDevice(useRenderThreadDevice)
{
    for (int channel = 0; channel < kVertexChannelCount; ++channel)
        if (IsPresent(layout.channels[channel]))
            m_ChannelMask |= ChannelBit(channel);
}

// Counts up to the highest stream number in use, gaps included: channels in streams 0 and 2 give
// 3. A layout without channels still gives 1.
uint32_t MeshVertexFormat::GetStreamCount() const
{
    uint32_t highest = 0;
    for (const VertexChannelInfo& info : m_Layout.channels)
        if (IsPresent(info))
            highest = std::max<uint32_t>(highest, info.stream);
    return highest + 1;
}

VertexDeclaration* MeshVertexFormat::GetVertexDeclaration(uint32_t requestedChannels, const MeshVertexFormat* additional)
{
    const uint32_t defaultChannels = uint32_t(GetDeviceCapabilities().vertexChannelMask);
    // Texture sets always pass: a missing set can borrow a lower one.
    const uint32_t effective = requestedChannels & (m_ChannelMask | defaultChannels | kTexCoordChannelsMask);
    // The additional format's id fills the upper 32 bits and the channel mask the lower: id 3 with
    // mask 0x5 gives 0x300000005. An additional format with id 0 would share its key with no
    // additional format. Masking first lets requests that differ only in channels nobody can
    // supply share an entry.
    const uint64_t key = (additional != nullptr ? uint64_t(additional->m_Id) << 32 : 0) | effective;
    // Formats outlive devices (a device can be replaced under them); declarations die with theirs.
    const uint32_t generation = GetGfxDeviceGeneration();
    if (m_DeclarationsGeneration != generation)
    {
        m_Declarations.clear();
        m_DeclarationsGeneration = generation;
    }
    auto at = std::lower_bound(m_Declarations.begin(), m_Declarations.end(), key,
                               [](const CachedDeclaration& entry, uint64_t value) { return entry.key < value; });
    if (at != m_Declarations.end() && at->key == key)
        return at->declaration;
    GfxDevice& device = m_UseRenderThreadDevice ? GetRenderThreadGfxDevice() : GetMainGfxDevice();
    VertexDeclaration* declaration = device.GetVertexDeclaration(BuildDeclarationLayout(effective, additional));
    // Inserting at the lower bound keeps the cache sorted, which the binary search above relies
    // on.
    m_Declarations.insert(at, CachedDeclaration { key, declaration });
    return declaration;
}

// Numbers the streams as own, then additional, then default. With two own streams and one
// additional, the additional stream 0 becomes 2 and defaults start at 3. The buffers of a draw
// must be supplied in the same order.
VertexChannelLayout MeshVertexFormat::BuildDeclarationLayout(uint32_t effective, const MeshVertexFormat* additional) const
{
    const uint32_t ownStreams = GetStreamCount();
    VertexChannelLayout additionalLayout {};
    uint32_t nextStream = ownStreams;
    if (additional != nullptr)
    {
        additionalLayout = additional->m_Layout;
        for (VertexChannelInfo& info : additionalLayout.channels)
            if (IsPresent(info))
                info.stream = uint8_t(info.stream + ownStreams);
        nextStream += additional->GetStreamCount();
    }
    const uint32_t defaultChannels = uint32_t(GetDeviceCapabilities().vertexChannelMask);
    VertexChannelLayout result {};
    int defaultStreamOfKind[2] = { -1, -1 };
    const VertexChannelInfo* lastTexSet = nullptr;
    for (int channel = 0; channel < kVertexChannelCount && ChannelBit(channel) <= effective; ++channel)
    {
        // The additional format wins where both formats have the channel.
        const VertexChannelInfo* candidate = IsPresent(additionalLayout.channels[channel]) ? &additionalLayout.channels[channel]
                                                                                          : &m_Layout.channels[channel];
        const bool isTexSet = (ChannelBit(channel) & kTexCoordChannelsMask) != 0;
        // Taken before the update below, so it is the nearest present set under this channel. Sets
        // that were not requested are remembered too: with only set 0 present, a request for set 1
        // alone reads set 0.
        const VertexChannelInfo* lowerTexSet = lastTexSet;
        if (isTexSet && IsPresent(*candidate))
            lastTexSet = candidate;
        if ((effective & ChannelBit(channel)) == 0)
            continue;
        // Real data comes first, then a lower texture set, then a default stream. If none applies,
        // the channel keeps dimension 0 and stays absent.
        if (IsPresent(*candidate))
            result.channels[channel] = *candidate;
        else if (isTexSet && lowerTexSet != nullptr)
            result.channels[channel] = *lowerTexSet;
        else if ((defaultChannels & ChannelBit(channel)) != 0)
        {
            const int kind = DefaultVertexStreamKind(channel);
            // A number is taken at the first channel that needs the kind, in ascending channel
            // order, just as AddDefaultVertexStreams appends the streams. Changing one loop
            // without the other would make channels read the wrong stream.
            if (defaultStreamOfKind[kind] < 0)
                defaultStreamOfKind[kind] = int(nextStream++);
            result.channels[channel] = VertexChannelInfo { uint8_t(defaultStreamOfKind[kind]),
                                                           uint8_t(DefaultVertexStreamOffset(channel)), kChannelFormatUNorm8, 4 };
        }
    }
    return result;
}

MeshVertexFormatManager* MeshVertexFormatManager::Get()
{
    return s_Manager;
}

void MeshVertexFormatManager::Create()
{
    if (s_Manager == nullptr)
        s_Manager = QUORL_NEW(MeshVertexFormatManager, kMemDefault);
}

void MeshVertexFormatManager::Destroy()
{
    QUORL_DELETE(s_Manager, kMemDefault);
    s_Manager = nullptr;
    // The predefined formats point into the manager's formats, so their pointers must not outlive
    // it.
    PredefinedVertexFormat::ForgetAll();
}

MeshVertexFormat& MeshVertexFormatManager::GetFormat(const VertexChannelLayout& layout)
{
    auto found = m_Formats.find(layout);
    if (found != m_Formats.end())
        return found->second;
    const uint32_t id = uint32_t(++m_LastId);
    // Callers such as ResolveAll keep the address of the returned format, so the container must
    // not move its entries when others are added. Formats made here use the main device for their
    // declarations.
    return m_Formats.try_emplace(layout, id, layout, false).first->second;
}

PredefinedVertexFormat::PredefinedVertexFormat(uint32_t channelMask) : m_ChannelMask(channelMask)
{
    PredefinedFormats().push_back(this);
}

// Builds a layout from each mask with the default channel formats. Predefined formats with equal
// masks end up sharing one MeshVertexFormat, and so its declaration cache.
void PredefinedVertexFormat::ResolveAll()
{
    MeshVertexFormatManager* manager = MeshVertexFormatManager::Get();
    if (manager == nullptr)
        return;
    for (PredefinedVertexFormat* format : PredefinedFormats())
    {
        ChannelInfo channels[kVertexChannelCount] = {};
        BuildChannelLayout(format->m_ChannelMask, kDefaultChannelFormats, channels);
        format->m_Format = &manager->GetFormat(channels);
    }
}

void PredefinedVertexFormat::ForgetAll()
{
    for (PredefinedVertexFormat* format : PredefinedFormats())
        format->m_Format = nullptr;
}
