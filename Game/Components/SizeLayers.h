#pragma once
#include <cstdint>

#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"

// A player's three looping music layers under a size power-up: the normal layer (bank A), the
// small layer (bank B) and the big layer (bank C). Exactly one of them is the player's while a
// size change starts or ends; the other two go silent, and the chosen one is heard only when the
// player holds the focus.
namespace Game::SizeLayers
{
inline void Hear(int32_t slot, VArrayOf<QuorlEngine::AudioSource*>* heard)
{
    for (VArrayOf<QuorlEngine::AudioSource*>* bank : {Vaxo::Static<&GameAudio::playerChannelsA>(), Vaxo::Static<&GameAudio::playerChannelsB>(), Vaxo::Static<&GameAudio::playerChannelsC>()})
        if (bank != heard)
            GameAudio::SetVolume(GameAudio::PlayerSource(bank, slot), 0.0f);
    if (slot == Vaxo::Static<&GameState::focusPlayer>())
        GameAudio::SetVolume(GameAudio::PlayerSource(heard, slot), 1.0f);
}
}
