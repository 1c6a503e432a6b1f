#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Objects/GlobalGameManager.h"
#include "Runtime/Objects/ObjectFieldFlags.h"
#include "Runtime/Objects/PPtr.h"

// Stored references name the class they point at. The shader classes are not linked into this
// area, so these name them for the references kept here, which are never dereferenced as such.
struct ShaderClassName
{
    static const char* GetClassNameStatic() { return "Shader"; }
};
struct ShaderVariantCollectionClassName
{
    static const char* GetClassNameStatic() { return "ShaderVariantCollection"; }
};
using ShaderReference = PPtr<ShaderClassName>;

// The shader of one built-in screen pass and its mode (0 switches the pass off for the callers
// that test it). Stored mode first.
struct BuiltinShaderSettings
{
    static const char* GetTypeString() { return "BuiltinShaderSettings"; }

    ShaderReference shader;
    int32_t mode = 1;

    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(mode, "m_Mode");
        transfer.Transfer(shader, "m_Shader");
    }
};

// The shader switches of one device tier.
struct PlatformShaderSettings
{
    static const char* GetTypeString() { return "PlatformShaderSettings"; }

    bool useCascadedShadowMaps = false;
    bool useSinglePassStereoRendering = false;

    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(useCascadedShadowMaps, "useCascadedShadowMaps");
        transfer.Transfer(useSinglePassStereoRendering, "useSinglePassStereoRendering");
        transfer.Align();
    }
};

// The kinds the built-in shader lookup takes; the numbering is not the stored order.
enum BuiltinShaderType : int32_t
{
    kBuiltinShaderDeferred = 0,
    kBuiltinShaderDeferredReflections = 1,
    kBuiltinShaderLegacyDeferred = 2,
    kBuiltinShaderScreenSpaceShadows = 3,
    kBuiltinShaderDepthNormals = 4,
    kBuiltinShaderLightHalo = 5,
    kBuiltinShaderLensFlare = 6,
    kBuiltinShaderMotionVectors = 8,
};

// The project's graphics settings, present from start-up in its manager-table slot: the shader of
// each built-in screen pass, the shaders always included, the variant collections warmed up at
// start and per-tier shader switches. Its class hooks own the camera registry's lifetime.
class GraphicsSettings : public GlobalGameManager
{
    QUORL_DECLARE_OBJECT_CLASS(GraphicsSettings, GlobalGameManager, 30)
    QUORL_DECLARE_TRANSFER()

public:
    static constexpr int kManagerTableSlot = 6;
    static constexpr int kTierCount = 3;

    explicit GraphicsSettings(MemoryLabel label);

    static GraphicsSettings* GetIfExists();
    static GraphicsSettings* Get() { return GetIfExists(); }

    // Engine start-up and shutdown: the camera registry.
    static void InitializeClass();
    static void CleanupClass();

    void Reset() override;

    // Kinds outside the table give the deferred-shading record.
    BuiltinShaderSettings& GetBuiltinShaderSetting(int32_t kind);
    // The record of a device tier (0..2); other tiers are clamped.
    const PlatformShaderSettings& GetTierSettings(int32_t tier) const;

    const std::vector<ShaderReference>& GetAlwaysIncludedShaders() const { return m_AlwaysIncludedShaders; }
    const std::vector<PPtr<ShaderVariantCollectionClassName>>& GetPreloadedShaders() const { return m_PreloadedShaders; }

private:
    BuiltinShaderSettings m_Deferred;
    BuiltinShaderSettings m_DeferredReflections;
    BuiltinShaderSettings m_ScreenSpaceShadows;
    BuiltinShaderSettings m_LegacyDeferred;
    BuiltinShaderSettings m_DepthNormals;
    BuiltinShaderSettings m_MotionVectors;
    BuiltinShaderSettings m_LightHalo;
    BuiltinShaderSettings m_LensFlare;
    std::vector<ShaderReference> m_AlwaysIncludedShaders;
    std::vector<PPtr<ShaderVariantCollectionClassName>> m_PreloadedShaders;
    PlatformShaderSettings m_TierSettings[kTierCount];
};
