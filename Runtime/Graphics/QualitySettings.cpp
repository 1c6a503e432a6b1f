/*
 * Keeps the project's list of quality levels and puts the chosen one into force. Loading fills the
 * list and converts older layouts, CheckConsistency makes the list and index valid, and OnPostLoad
 * then picks the level and pushes its cached values out through ApplySettings. The remaining
 * values are read from the current level on demand. The free functions at the end serve callers
 * that may run before a manager or levels exist, so they test for both.
 */
#include "Runtime/Graphics/QualitySettings.h"

#include <algorithm>

#include "Runtime/RenderNodes/LODGroupManager.h"
#include "Runtime/Graphics/Texture/Texture.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/PlayMode.h"
#include "Runtime/Objects/Settings/PlayerPrefs.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_OBJECT_CLASS(QualitySettings)

QualitySettings::QualitySettings(MemoryLabel label) : GlobalGameManager(label)
{
    // From here on GetIfExists can return this object while its list is still empty, which is why
    // readers check for levels.
    GetManagerTable().Set(kManagerTableSlot, this);
}

QualitySettings* QualitySettings::GetIfExists()
{
    return static_cast<QualitySettings*>(GetManagerTable().Get(kManagerTableSlot));
}

// Establishes what GetCurrent relies on, as it indexes without a check: at least one level and an
// index inside the list.
void QualitySettings::CheckConsistency()
{
    Super::CheckConsistency();
    // Has to come before the index is clamped: with an empty list the upper bound would be -1,
    // below the lower one, which std::clamp does not allow.
    if (!HasLevels())
        m_QualitySettings.push_back(MakeDefaultQualityLevels()[kGoodQualityLevel]);
    for (QualitySetting& level : m_QualitySettings)
        level.Clamp();
    m_CurrentQuality = std::clamp(m_CurrentQuality, 0, static_cast<int32_t>(m_QualitySettings.size()) - 1);
}

// The level is chosen here, once: scripts that write the preference change the next start's level.
void QualitySettings::OnPostLoad(int mode)
{
    Super::OnPostLoad(mode);
    // Only a load that skipped the consistency check can leave the list empty: nothing to apply.
    if (!HasLevels())
    {
        m_CurrentQuality = 0;
        return;
    }
    // Without a stored preference the loaded index stands. With six levels a preference of 9 gives
    // 5 and one of -1 gives 0.
    const int32_t chosen = PlayerPrefs::GetInt(kPreferenceKey, m_CurrentQuality);
    m_CurrentQuality = chosen < 0 ? 0 : std::min(chosen, static_cast<int32_t>(m_QualitySettings.size()) - 1);
    ApplySettings();
}

// Ends on the last level, "Fantastic". Nothing is pushed to the textures or the LOD manager here;
// that takes a call to ApplySettings.
void QualitySettings::ResetToDefaults()
{
    const auto levels = MakeDefaultQualityLevels();
    m_QualitySettings.assign(levels.begin(), levels.end());
    m_CurrentQuality = kDefaultQualityLevelCount - 1;
}

// The values other code caches: texture limits and the LOD group manager's bias and maximum level.
void QualitySettings::ApplySettings()
{
    if (!HasLevels())
        return;
    const QualitySetting& level = GetCurrent();
    // Without a LOD manager the texture settings below are still applied.
    if (LODGroupManager* lod = GetLODGroupManager())
    {
        lod->SetLODBias(level.lodBias);
        // A value worked out at this moment: the manager is not told by this code when play mode
        // changes later.
        lod->SetMaximumLODLevel(GetEffectiveMaximumLODLevel());
    }
    Texture::SetAnisotropicFilteringMode(level.anisotropicTextures);
    Texture::SetMasterTextureLimit(level.textureQuality, true);
}

// With a level value of 0 and a stripped value of 2, the result is 2 in play mode and 0 outside
// it.
int32_t QualitySettings::GetEffectiveMaximumLODLevel() const
{
    const int32_t level = HasLevels() ? GetCurrent().maximumLODLevel : 0;
    return IsPlayModeActive() ? std::max(level, m_StrippedMaximumLODLevel) : level;
}

// Changes the current level alone and needs no ApplySettings, since the distance is not among the
// values pushed there.
void QualitySettings::SetShadowDistance(float distance)
{
    if (HasLevels())
        m_QualitySettings[m_CurrentQuality].shadowDistance = distance < 0.0f ? 0.0f : distance;
}

// Data before version 5 named the level in force per platform; the mobile one is this player's.
template<class TransferVisitor>
void QualitySettings::TransferOlderDefaults(TransferVisitor& transfer)
{
    int32_t standalone = 3, webPlayer = 3, mobile = 2, editor = 0;
    transfer.Transfer(standalone, "m_DefaultStandaloneQuality");
    transfer.Transfer(webPlayer, "m_DefaultWebPlayerQuality");
    transfer.Transfer(mobile, "m_DefaultMobileQuality");
    transfer.Transfer(editor, "m_EditorQuality");
    // Replaces the index transferred just before; the other three values are read and dropped.
    m_CurrentQuality = mobile;
    // Only a list of exactly six can be matched to the standard names by position.
    if (m_QualitySettings.size() == kDefaultQualityLevelCount)
    {
        for (int i = 0; i < kDefaultQualityLevelCount; ++i)
            m_QualitySettings[i].name = EngineString(kDefaultQualityLevelNames[i]);
    }
}

// Data before version 4 stored the six levels as named fields; version 2 and older had no
// shadow projection choice (0).
template<class TransferVisitor>
void QualitySettings::TransferNamedLevels(TransferVisitor& transfer)
{
    auto levels = MakeDefaultQualityLevels();
    for (int i = 0; i < kDefaultQualityLevelCount; ++i)
    {
        transfer.Transfer(levels[i], kDefaultQualityLevelNames[i]);
        if (transfer.IsVersionAtMost(2))
            levels[i].shadowProjection = 0;
    }
    // Replaces the whole list, including what the current field name delivered earlier.
    m_QualitySettings.assign(levels.begin(), levels.end());
}

template<class TransferVisitor>
void QualitySettings::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    // The class's own fields are numbers and level values without object references, so such a
    // visitor needs only the base class.
    if constexpr (kTransferVisitsReferencesOnly<TransferVisitor>)
        return;
    // Counts the layout of this class, while QualitySetting sets a version of its own. Version 5
    // data takes neither branch below, version 4 only the first, and version 3 and older both, in
    // this order.
    transfer.SetVersion(5);
    transfer.Transfer(m_CurrentQuality, "m_CurrentQuality", kTransferSimpleField);
    transfer.Transfer(m_QualitySettings, "m_QualitySettings", kTransferSimpleField);
    if (transfer.IsVersionAtMost(4))
        TransferOlderDefaults(transfer);
    if (transfer.IsVersionAtMost(3))
        TransferNamedLevels(transfer);
    transfer.Transfer(m_StrippedMaximumLODLevel, "m_StrippedMaximumLODLevel");
}

QUORL_IMPLEMENT_TRANSFER(QualitySettings)

int GetQualityVSyncCount()
{
    const QualitySettings* settings = QualitySettings::GetIfExists();
    return settings != nullptr && !settings->GetLevels().empty() ? settings->GetCurrent().vSyncCount : 0;
}

// Falls back to a fresh level's value, not to 0 as the vertical sync and antialiasing getters do.
int GetQualityAsyncUploadTimeSlice()
{
    const QualitySettings* settings = QualitySettings::GetIfExists();
    return settings != nullptr && !settings->GetLevels().empty() ? settings->GetCurrent().asyncUploadTimeSlice
                                                                 : QualitySetting().asyncUploadTimeSlice;
}

int GetQualityAsyncUploadBufferSize()
{
    const QualitySettings* settings = QualitySettings::GetIfExists();
    return settings != nullptr && !settings->GetLevels().empty() ? settings->GetCurrent().asyncUploadBufferSize
                                                                 : QualitySetting().asyncUploadBufferSize;
}

int GetQualityAntiAliasing()
{
    const QualitySettings* settings = QualitySettings::GetIfExists();
    return settings != nullptr && !settings->GetLevels().empty() ? settings->GetCurrent().antiAliasing : 0;
}
