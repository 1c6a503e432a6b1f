#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Objects/GlobalGameManager.h"
#include "Runtime/Objects/ObjectFieldFlags.h"
#include "Runtime/Objects/PPtr.h"

class ShaderVariantCollection;

// Stored references name the class they point at. This names the shader class for the built-in
// shader references, which their callers dereference as plain objects.
struct ShaderClassName
{
    static const char* GetClassNameStatic() { return "Shader"; }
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

    // Engine start-up and shutdown: the camera registry, and the warm-up of the preloaded shader
    // variants once the global managers are loaded.
    static void InitializeClass();
    static void CleanupClass();
    // Warms every preloaded variant collection up (loading it when needed) once; a reference to a
    // missing collection is skipped. Nothing happens before the settings are loaded.
    static void WarmUpPreloadedShaders();

    void Reset() override;

    // Kinds outside the table give the deferred-shading record.
    BuiltinShaderSettings& GetBuiltinShaderSetting(int32_t kind);
    // The record of a device tier (0..2); other tiers are clamped.
    const PlatformShaderSettings& GetTierSettings(int32_t tier) const;

    const std::vector<ShaderReference>& GetAlwaysIncludedShaders() const { return m_AlwaysIncludedShaders; }
    const std::vector<PPtr<ShaderVariantCollection>>& GetPreloadedShaders() const { return m_PreloadedShaders; }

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
    std::vector<PPtr<ShaderVariantCollection>> m_PreloadedShaders;
    PlatformShaderSettings m_TierSettings[kTierCount];
};
