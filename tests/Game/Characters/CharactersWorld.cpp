#include "RecordingCharacter.h"

#include "Game/Characters/ICharacter.h"
#include "Game/Characters/IPanelButton.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "TestSupport/GameScriptWorld.h"

namespace charactertests
{
std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

int CountOf(const std::string& call)
{
    int count = 0;
    for (const std::string& made : Calls())
        count += made == call ? 1 : 0;
    return count;
}

RecordingCharacter* NewRecordingCharacter()
{
    auto* object = static_cast<RecordingCharacter*>(Vaxo::NewObject(VClassOf<RecordingCharacter>::Get()));
    Vaxo::RunDefaultConstructor(object);
    return object;
}

void RegisterCharacterTestsImage()
{
    using R = RecordingCharacter;
    Vaxo::Class<R>(kTestImage, "", "RecordingCharacter")
        .Implements<Game::ICharacter>()
        .Implements<Game::IPanelButton>()
        .Field<&R::position>("position")
        .Field<&R::rotation>("rotation")
        .Field<&R::stateIndex>("stateIndex")
        .Field<&R::playerIndex>("playerIndex")
        .Field<&R::score>("score")
        .Field<&R::spawned>("spawned")
        .Method<&R::IsKnockedOut>("IsKnockedOut")
        .Method<&R::IsPanelPageTwoOrFour>("IsPanelPageTwoOrFour")
        .Method<&R::GetPosition>("GetPosition")
        .Method<&R::SetPosition>("SetPosition")
        .Method<&R::GetRotation>("GetRotation")
        .Method<&R::SetRotation>("SetRotation")
        .Method<&R::SetMarkerVisible>("SetMarkerVisible")
        .Method<&R::GetHitLevel>("GetHitLevel")
        .Method<&R::GetStateIndex>("GetStateIndex")
        .Method<&R::ChangeStateByIndex>("ChangeStateByIndex")
        .Method<&R::GetPanel>("GetPanel")
        .Method<&R::SetAimTolerance>("SetAimTolerance")
        .Method<&R::SetComputerTarget>("SetComputerTarget")
        .Method<&R::GetPlayerIndex>("GetPlayerIndex")
        .Method<&R::IsFinished>("IsFinished")
        .Method<&R::Spawn>("Spawn")
        .Method<&R::Despawn>("Despawn")
        .Method<&R::SetBrightness>("SetBrightness")
        .Method<&R::Reset>("Reset")
        .Method<&R::SetPowered>("SetPowered")
        .Method<&R::SetEnlarged>("SetEnlarged")
        .Method<&R::IsPowered>("IsPowered")
        .Method<&R::IsEnlarged>("IsEnlarged")
        .Method<&R::Stun>("Stun")
        .Method<&R::Freeze>("Freeze")
        .Method<&R::Unfreeze>("Unfreeze")
        .Method<&R::StartFlash>("StartFlash")
        .Method<&R::PlayFocusedClip>("PlayFocusedClip")
        .Method<&R::PlayUnfocusedClip>("PlayUnfocusedClip")
        .Method<&R::StartPulse>("StartPulse")
        .Method<&R::StartFade>("StartFade")
        .Method<&R::ApplyBodyTexture>("ApplyBodyTexture")
        .Method<&R::SelectSounds>("SelectSounds")
        .Method<&R::GetSoundA>("GetSoundA")
        .Method<&R::GetSoundB>("GetSoundB")
        .Method<&R::GetSoundC>("GetSoundC")
        .Method<&R::GetVoiceSound>("GetVoiceSound")
        .Method<&R::GetSoundE>("GetSoundE")
        .Method<&R::GetScore>("GetScore")
        .Method<&R::AddScore>("AddScore")
        .Method<&R::SetScore>("SetScore")
        .Method<&R::GetSeatState>("GetSeatState")
        .Method<&R::SetSeatState>("SetSeatState")
        .Method<&R::IsSpawned>("IsSpawned")
        .Method<&R::StopAnimation>("StopAnimation")
        .Method<&R::AutoPress>("AutoPress")
        .Method<&R::AutoRelease>("AutoRelease")
        .Method<&R::Arm>("Arm")
        .Method<&R::Disarm>("Disarm")
        .Method<&R::SwitchAutoPlayerOn>("SwitchAutoPlayerOn")
        .Method<&R::SwitchAutoPlayerOff>("SwitchAutoPlayerOff");
    Vaxo::FinishImage(kTestImage);
}
}

namespace
{
const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(
    new scriptworld::GameScriptWorldEnvironment("CharacterTests", "CharacterTests", charactertests::kTestImage, &charactertests::RegisterCharacterTestsImage));
}
