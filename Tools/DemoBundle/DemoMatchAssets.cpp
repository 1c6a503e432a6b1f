/*
 * Fills the static GameState fields that hold the player clips, the impact sounds and the
 * character model. FillMissingMatchAssets has to run before SoundEveryPlayerClipAs, which writes
 * into the player clip arrays without creating them.
 */
#include "Tools/DemoBundle/DemoMatchAssets.h"

#include <array>

#include "Game/Content/ContentNames.h"
#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoList.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/AudioClip.h"
#include "ScriptingAPI/Resources.h"

namespace
{
constexpr int32_t kSoundGroups = 5;
constexpr int32_t kPlayerSlots = 4;

using Game::GameState;
using S = GameState;
using PlayerClips = VArrayOf<QuorlEngine::AudioClip*>*;

// Pointers to the static fields themselves, so a new array can be assigned through them.
constexpr std::array<PlayerClips*, 14> kPlayerClipArrays = {&S::playerClipsX1, &S::playerClipsY1, &S::playerClipsX1Alt, &S::playerClipsY1Alt,
                                                           &S::playerClipsX2, &S::playerClipsY2, &S::playerClipsX3, &S::playerClipsY3,
                                                           &S::playerClipsX4, &S::playerClipsY4, &S::playerClipsX5, &S::playerClipsY5,
                                                           &S::playerClipsX6, &S::playerClipsY6};
}

void Demo::FillMissingMatchAssets(QuorlEngine::AudioClip* impact)
{
    for (PlayerClips* clips : kPlayerClipArrays)
        if (*clips == nullptr)
            *clips = Vaxo::NewArrayOf<QuorlEngine::AudioClip*>(kPlayerSlots);
    VList<VList<QuorlEngine::AudioClip*>*>* groups = S::themeSoundsDefault;
    // Tops up to five groups: with two present, three are added, and existing ones stay as they
    // are. The list itself must already exist.
    while (groups->get_Count() < kSoundGroups)
    {
        VList<QuorlEngine::AudioClip*>* takes = Vaxo::NewList<QuorlEngine::AudioClip*>();
        for (int32_t take = 0; take < Game::GameAudio::kThemedVariants; ++take)
            takes->Add(impact);
        groups->Add(takes);
    }
    // Replaced on each call, unlike the arrays and groups above.
    GameState::characterModelPrefab = QuorlEngine::Resources::Load<QuorlEngine::GameObject>(Vaxo::NewStringUtf8(Content::Prefabs::kCharacterModel));
}

void Demo::SoundEveryPlayerClipAs(QuorlEngine::AudioClip* clip)
{
    // Overwrites all 14 x 4 = 56 slots, filled or not.
    for (PlayerClips* clips : kPlayerClipArrays)
        for (int32_t slot = 0; slot < kPlayerSlots; ++slot)
            Vaxo::ArrayAt<QuorlEngine::AudioClip*>(*clips, slot) = clip;
}
