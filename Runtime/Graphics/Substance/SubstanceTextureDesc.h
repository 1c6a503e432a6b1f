#pragma once
// The description of one generated output, held by its texture and copied into work records.
#include <cstdint>

#include "Runtime/Objects/ObjectTypes.h"

// Output flags.
constexpr uint32_t kSubstanceOutputOnGpu = 0x2;
constexpr uint32_t kSubstanceOutputRepointProperties = 0x4;

struct SubstanceTextureDesc
{
    InstanceID textureId = 0;
    int32_t Type = 0;
    uint32_t flags = 0;
    int32_t AlphaSource = 0;
    uint32_t preReformatUid = 0;
    int32_t textureFormat = 4;
    int32_t Format = 0;
    int32_t m_Mipmaps = 0;
    bool AlphaSourceIsGrayscale = true;
    bool m_AlphaSourceIsInverted = false;
    // High half: the UID in the package; low half: the UID after linking.
    uint64_t m_SubstanceTextureUID = 0;
    uint64_t m_AlphaSourceUID = 0;
    bool hasData = false;
    int32_t usageMode = 0;
    int32_t uploadState = 0;

    uint32_t PackageUid() const { return static_cast<uint32_t>(m_SubstanceTextureUID >> 32); }
    uint32_t LinkedUid() const { return static_cast<uint32_t>(m_SubstanceTextureUID); }
    void SetLinkedUid(uint32_t uid) { m_SubstanceTextureUID = (m_SubstanceTextureUID & ~0xFFFFFFFFull) | uid; }
    uint32_t PackageAlphaSourceUid() const { return static_cast<uint32_t>(m_AlphaSourceUID >> 32); }
    uint32_t LinkedAlphaSourceUid() const { return static_cast<uint32_t>(m_AlphaSourceUID); }
    void SetLinkedAlphaSourceUid(uint32_t uid) { m_AlphaSourceUID = (m_AlphaSourceUID & ~0xFFFFFFFFull) | uid; }
};
