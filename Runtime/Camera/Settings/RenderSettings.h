#pragma once
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Curves/SphericalHarmonicsL2.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/Objects/LevelGameManager.h"
#include "Runtime/Objects/PPtr.h"

class Cubemap;
class Light;
class Material;
class Texture2D;

// A scene's lighting settings: fog, ambient light (colours, intensity, mode and a stored ambient
// probe), skybox, halo and flare strengths, default reflection and sun. The active scene's sits in
// its manager-table slot; whenever it becomes the settings in force it pushes its values into the
// global shader state, the device's built-in vectors, the scene lighting values, the reflection
// probes' default reflection and every light's halo and flare.
class RenderSettings : public LevelGameManager
{
    QUORL_DECLARE_OBJECT_CLASS(RenderSettings, LevelGameManager, 104)
    QUORL_DECLARE_TRANSFER()

public:
    static constexpr int kManagerTableSlot = 24;
    static constexpr int kStoredVersion = 7;

    enum FogMode : int32_t
    {
        kFogOff = 0,
        kFogLinear = 1,
        kFogExponential = 2,
        kFogExponentialSquared = 3,
    };
    enum AmbientMode : int32_t
    {
        kAmbientSkybox = 0,
        kAmbientTrilight = 1,
        kAmbientFlat = 3,
        kAmbientCustom = 4,
    };
    // ApplyFlaresAndHalos kinds.
    enum FlareHaloKind : int32_t
    {
        kFlaresAndHalos = 0,
        kHalosOnly = 1,
        kFlaresOnly = 2,
    };

    explicit RenderSettings(MemoryLabel label);

    static RenderSettings* Get();
    // Engine start-up: the former field names, the light list, the reflection-probe manager, the
    // light-probe proxy-volume manager and the active-scene hook. Shutdown frees the managers.
    static void InitializeClass();
    static void CleanupClass();
    // The active-scene hook: the settings in the manager table apply themselves.
    static void ApplyActiveRenderSettings(int32_t previousScene, int32_t newScene);

    void OnPostLoad(int mode) override;
    void CheckConsistency() override;
    void ResetToDefaults() override { Reset(); }
    void Reset() override;

    void ApplyRenderSettings();
    void ApplyFog();
    void ApplyHaloTexture();
    void ApplyFlaresAndHalos(int32_t kind);
    void UpdateAmbientProbe();
    void UpdateIndirectSpecularColor();
    // The ambient built-in vectors of the main device; render loops call it per camera.
    void SetupAmbient() const;

    Vector4f GetLightmodelAmbient() const;
    const ColorRGBAf& GetAmbientSkyColor() const { return m_AmbientSkyColor; }
    const ColorRGBAf& GetAmbientEquatorColor() const { return m_AmbientEquatorColor; }
    const ColorRGBAf& GetAmbientGroundColor() const { return m_AmbientGroundColor; }
    Texture2D* GetSpotCookie() const;
    Light* GetSun() const;
    void SetUseFog(bool fog);
    bool GetUseFog() const { return m_Fog; }
    // The fog mode last applied (0 with fog off).
    int32_t GetAppliedFogMode() const { return m_AppliedFogMode; }
    // Exponential-squared fog at the distance whatever the fog mode; 0 with fog off.
    float CalculateFogAmount(float distance) const;

    const SphericalHarmonicsL2& GetEffectiveAmbientProbe() const { return m_EffectiveAmbientProbe; }
    const ColorRGBAf& GetIndirectSpecularColor() const { return m_IndirectSpecularColor; }
    float GetAmbientIntensity() const { return m_AmbientIntensity; }
    int32_t GetAmbientMode() const { return m_AmbientMode; }
    float GetReflectionIntensity() const { return m_ReflectionIntensity; }
    float GetHaloStrength() const { return m_HaloStrength; }
    float GetFlareStrength() const { return m_FlareStrength; }
    float GetFlareFadeSpeed() const { return m_FlareFadeSpeed; }
    int32_t GetReflectionBounces() const { return m_ReflectionBounces; }
    PPtr<Material> GetSkyboxMaterial() const { return m_SkyboxMaterial; }

    // Scene data as a game or a test sets it (the stored fields' own values).
    struct FogSettings
    {
        bool enabled;
        int32_t mode;
        ColorRGBAf color;
        float linearStart;
        float linearEnd;
        float density;
    };
    void SetFog(const FogSettings& fog);
    void SetAmbient(int32_t mode, const ColorRGBAf& sky, const ColorRGBAf& equator, const ColorRGBAf& ground);
    void SetAmbientProbe(const SphericalHarmonicsL2& probe) { m_AmbientProbe = probe; }
    void SetAmbientIntensity(float intensity) { m_AmbientIntensity = intensity; }
    void SetSkyboxMaterial(PPtr<Material> material) { m_SkyboxMaterial = material; }
    void SetSun(PPtr<Light> sun) { m_Sun = sun; }
    void SetReflection(int32_t mode, float intensity, PPtr<Cubemap> custom);

private:
    template<class TransferVisitor>
    void UpgradeOldData(TransferVisitor& transfer);
    bool HasSkyboxMaterial() const;
    // Every reset value except the spot cookie.
    void SetDefaultValues();

    ColorRGBAf m_AmbientSkyColor;
    ColorRGBAf m_AmbientEquatorColor;
    ColorRGBAf m_AmbientGroundColor;
    SphericalHarmonicsL2 m_AmbientProbe;
    float m_AmbientIntensity;
    int32_t m_AmbientMode;
    SphericalHarmonicsL2 m_EffectiveAmbientProbe;
    float m_HaloStrength;
    float m_FlareStrength;
    float m_FlareFadeSpeed;
    bool m_Fog;
    int32_t m_FogMode;
    ColorRGBAf m_FogColor;
    float m_LinearFogStart;
    float m_LinearFogEnd;
    float m_FogDensity;
    PPtr<Texture2D> m_SpotCookie;
    PPtr<Texture2D> m_HaloTexture;
    PPtr<Material> m_SkyboxMaterial;
    float m_ReflectionIntensity;
    int32_t m_DefaultReflectionMode;
    int32_t m_DefaultReflectionResolution;
    int32_t m_ReflectionBounces;
    PPtr<Cubemap> m_CustomReflection;
    PPtr<Cubemap> m_GeneratedSkyboxReflection;
    PPtr<Light> m_Sun;
    ColorRGBAf m_IndirectSpecularColor;
    int32_t m_AppliedFogMode = kFogOff;
};
