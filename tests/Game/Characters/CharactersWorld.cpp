#include "RecordingCharacter.h"

#include "Game/Characters/CharacterOperations.h"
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
    auto recording = Vaxo::Class<R>(kTestImage, "", "RecordingCharacter");
    recording.Field<&R::position>("position")
        .Field<&R::rotation>("rotation")
        .Field<&R::stateIndex>("stateIndex")
        .Field<&R::playerIndex>("playerIndex")
        .Field<&R::score>("score")
        .Field<&R::spawned>("spawned");
    Game::DeclarePanelButtonOperations(Game::DeclareCharacterOperations(recording));
    Vaxo::FinishImage(kTestImage);
}
}

namespace
{
const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(
    new scriptworld::GameScriptWorldEnvironment("CharacterTests", "CharacterTests", charactertests::kTestImage, &charactertests::RegisterCharacterTestsImage));
}
