#include "Game/Characters/Character.h"
#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Flow/Arena/WorldObject.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

// The music focus: every player's clip runs on its three channels in step with the common
// layer, and only the focus player's channel of its size level (or the common layer) is heard.
namespace Game
{
namespace
{
using QuorlEngine::AudioSource;

constexpr int32_t kFocusSlots = 4;
constexpr int32_t kCommonLayerFocus = 4;
constexpr int32_t kArenaTargetMode = 11;
// A character in this state plays no focus clips.
constexpr int32_t kQuietFocusState = 1;
constexpr float kResetBubbleAlpha = 0.3f;
constexpr float kResetPeriodicInterval = 0.8f;

bool IsFocusSlot(int32_t slot) { return slot >= 0 && slot < kFocusSlots; }

// The character's size level picks its audible channel; a player that is no character (the
// arena target's slot, a stand-in) counts as normal size.
int32_t SizeLevelOf(int32_t slot)
{
    auto* character = static_cast<Character*>(Vaxo::IsInstance(reinterpret_cast<VObject*>(GameState::PlayerAt(slot)), VClassOf<Character>::Get()));
    return character != nullptr ? character->get_SizeLevel() : 0;
}

void SetFocused(int32_t slot, bool value) { Vaxo::ArrayAt<bool>(GameState::focused, slot) = value; }

void ResetBubbles()
{
    GameState::bubbleLevel = 0;
    GameState::periodicInterval = kResetPeriodicInterval;
    GameState::bubbleAlpha = kResetBubbleAlpha;
}

// The old focus player's layer goes quiet and it plays its unfocused clip.
void LeaveFocus(int32_t slot)
{
    GameState::SilencePlayerChannels(slot);
    if (GameState::PlayerAt(slot)->GetStateIndex() == kQuietFocusState)
        GameState::PlayerAt(slot)->PlayUnfocusedClip(0);
    SetFocused(slot, false);
}
}

AudioSource* GameState::AudibleChannel(int32_t slot, int32_t sizeLevel)
{
    switch (sizeLevel)
    {
        case 0: return GameAudio::PlayerSource(Vaxo::Static<&GameAudio::playerChannelsA>(), slot);
        case -1: return GameAudio::PlayerSource(Vaxo::Static<&GameAudio::playerChannelsB>(), slot);
        case 1: return GameAudio::PlayerSource(Vaxo::Static<&GameAudio::playerChannelsC>(), slot);
        default: return nullptr;
    }
}

void GameState::SilencePlayerChannels(int32_t slot)
{
    for (VArrayOf<AudioSource*>* bank : {Vaxo::Static<&GameAudio::playerChannelsA>(), Vaxo::Static<&GameAudio::playerChannelsB>(), Vaxo::Static<&GameAudio::playerChannelsC>()})
        GameAudio::SetVolume(GameAudio::PlayerSource(bank, slot), 0.0f);
}

void GameState::StartPlayerMusic()
{
    for (int32_t slot = 0; slot < kFocusSlots; ++slot)
    {
        AudioClip* clip = GameState::PlayerAt(slot)->GetSoundA();
        if (slot == focusPlayer)
        {
            GameAudio::PlaySource(AudibleChannel(slot, SizeLevelOf(slot)), clip, true, 1.0f);
            continue;
        }
        for (VArrayOf<AudioSource*>* bank : {Vaxo::Static<&GameAudio::playerChannelsA>(), Vaxo::Static<&GameAudio::playerChannelsB>(), Vaxo::Static<&GameAudio::playerChannelsC>()})
            GameAudio::PlaySource(GameAudio::PlayerSource(bank, slot), clip, true, 0.0f);
    }
    GameAudio::PlayOnChannel(GameText<Layer5ChannelName>(), layerCommonClip, true, focusPlayer == kCommonLayerFocus ? 1.0f : 0.0f);
    // Every layer at the same position, so that they run in step.
    for (VArrayOf<AudioSource*>* bank : {Vaxo::Static<&GameAudio::playerChannelsA>(), Vaxo::Static<&GameAudio::playerChannelsB>(), Vaxo::Static<&GameAudio::playerChannelsC>()})
        for (int32_t slot = 0; slot < kFocusSlots; ++slot)
            if (AudioSource* channel = GameAudio::PlayerSource(bank, slot))
                channel->set_time(musicTime);
}

void GameState::AfterResume() { StartPlayerMusic(); }

void GameState::SetFocusPlayer(int32_t slot)
{
    // Focus 4 (the common layer) has no player to leave.
    if (IsFocusSlot(focusPlayer))
        LeaveFocus(focusPlayer);
    ResetBubbles();
    awardTime = elapsedTime;
    focusPlayer = slot;
    focusTime = elapsedTime;
    if (IsFocusSlot(slot))
    {
        SilencePlayerChannels(slot);
        GameAudio::SetVolume(AudibleChannel(slot, SizeLevelOf(slot)), 1.0f);
        SetFocused(slot, true);
    }
    // The world object follows its new holder (the game state's start makes it).
    if (worldObject != nullptr)
        worldObject->SetHolder(slot);
    if (IsFocusSlot(slot) && GameState::PlayerAt(slot) != nullptr && GameState::PlayerAt(slot)->GetStateIndex() != kQuietFocusState)
        GameState::PlayerAt(slot)->PlayFocusedClip();
}

void GameState::ReleaseFocus()
{
    if (IsFocusSlot(focusPlayer))
        LeaveFocus(focusPlayer);
    focusTime = elapsedTime;
    ResetBubbles();
    if (worldObject == nullptr)
        return;
    // The object is free for all: the common layer sounds until someone catches it.
    worldObject->Release();
    focusPlayer = kCommonLayerFocus;
    lastPlayer = -1;
    worldObject->SetHolder(WorldObject::kExtraCarrier);
    StartPlayerMusic();
}

void GameState::RestoreFocusLayer(int32_t slot)
{
    if (mode == kArenaTargetMode || !IsFocusSlot(focusPlayer) || slot != focusPlayer)
        return;
    SilencePlayerChannels(focusPlayer);
    const int32_t level = SizeLevelOf(focusPlayer);
    GameAudio::SetVolume(AudibleChannel(focusPlayer, level == -1 || level == 1 ? level : 0), 1.0f);
}
}
