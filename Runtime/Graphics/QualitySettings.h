#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Graphics/QualitySetting.h"
#include "Runtime/Objects/GlobalGameManager.h"
#include "Runtime/Core/Allocator/LabelledAllocator.h"

// The project's quality levels and the index of the one in force, present from start-up in its
// manager-table slot. The level is chosen once after loading, from the "QuorlGraphicsQuality"
// preference; readers take the current level's values at the moment they need them.
class QualitySettings : public GlobalGameManager
{
    QUORL_DECLARE_OBJECT_CLASS(QualitySettings, GlobalGameManager, 47)
    QUORL_DECLARE_TRANSFER()

public:
    using LevelList = std::vector<QualitySetting, LabelledAllocator<QualitySetting, kMemManager>>;

    static constexpr int kManagerTableSlot = 11;
    static constexpr const char* kPreferenceKey = "QuorlGraphicsQuality";

    explicit QualitySettings(MemoryLabel label);

    static QualitySettings* GetIfExists();
    static QualitySettings* Get() { return GetIfExists(); }
    // The level in force; null without the manager or levels.
    static const QualitySetting* CurrentLevel()
    {
        const QualitySettings* quality = GetIfExists();
        return quality != nullptr && quality->HasLevels() ? &quality->GetCurrent() : nullptr;
    }

    void OnPostLoad(int mode) override;
    void CheckConsistency() override;
    void ResetToDefaults() override;

    // Pushes the current level's texture limit and anisotropic mode to the textures.
    void ApplySettings();

    const QualitySetting& GetCurrent() const { return m_QualitySettings[m_CurrentQuality]; }
    int32_t GetCurrentIndex() const { return m_CurrentQuality; }
    const LevelList& GetLevels() const { return m_QualitySettings; }
    int32_t GetStrippedMaximumLODLevel() const { return m_StrippedMaximumLODLevel; }
    // The maximum LOD level in force: the level's, raised to the stripped floor while the world plays.
    int32_t GetEffectiveMaximumLODLevel() const;

    float GetShadowDistance() const { return HasLevels() ? GetCurrent().shadowDistance : 0.0f; }
    // Negative distances store 0.
    void SetShadowDistance(float distance);

    // For the data builder and tests, which fill a fresh manager.
    LevelList& GetLevelsForEditing() { return m_QualitySettings; }
    void SetCurrentIndex(int32_t index) { m_CurrentQuality = index; }
    void SetStrippedMaximumLODLevel(int32_t level) { m_StrippedMaximumLODLevel = level; }

private:
    bool HasLevels() const { return !m_QualitySettings.empty(); }
    template<class TransferVisitor>
    void TransferOlderDefaults(TransferVisitor& transfer);
    template<class TransferVisitor>
    void TransferNamedLevels(TransferVisitor& transfer);

    LevelList m_QualitySettings;
    int32_t m_StrippedMaximumLODLevel = 0;
    int32_t m_CurrentQuality = 0;
};

// The current level's vSyncCount; 0 before the settings are loaded.
int GetQualityVSyncCount();
// The current level's antiAliasing; 0 before the settings are loaded.
int GetQualityAntiAliasing();
// The current level's asynchronous texture upload time slice (ms) and ring size (MB); a level's
// defaults before the settings are loaded.
int GetQualityAsyncUploadTimeSlice();
int GetQualityAsyncUploadBufferSize();
