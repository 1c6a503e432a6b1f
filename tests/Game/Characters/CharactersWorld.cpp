/*
 * Holds the journal behind the recording doubles, creates those doubles and describes their
 * classes to the Vaxo runtime under the test image's name. The environment created at the bottom
 * receives both that name and the registration function, so the classes are tied to the test
 * program's start-up rather than to a single test.
 */
#include "RecordingCharacter.h"

#include "Game/Characters/CharacterOperations.h"
#include "Game/Flow/Bus/IMessageListener.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "TestSupport/GameScriptWorld.h"

namespace charactertests
{
std::vector<std::string>& Calls()
{
    // Built on the first call, so it is ready whichever file records first. All tests share it, so
    // counts run on until someone clears it.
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

void RecordingListener::OnMessage(int32_t slot)
{
    // The slot is an index into the dispatcher's message array; the id that gets recorded is read
    // from the message itself.
    const Game::Message& message = Vaxo::ArrayAt<Game::Message>(Game::MessageDispatcher::messages, slot);
    // A message with id 7 and no text is written as "Message 7 null".
    Record("Message " + std::to_string(message.id) + " " + (message.text != nullptr ? Vaxo::StringToUtf8(message.text) : std::string("null")));
}

RecordingListener* NewRecordingListener(int32_t channel)
{
    auto* listener = static_cast<RecordingListener*>(Vaxo::NewObject(VClassOf<RecordingListener>::Get()));
    Vaxo::RunDefaultConstructor(listener);
    Game::MessageDispatcher::AddListener(listener, channel);
    return listener;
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
    Vaxo::Class<RecordingListener>(kTestImage, "", "RecordingListener")
        .Implements<Game::IMessageListener>()
        .Method<&RecordingListener::OnMessage>("OnMessage");
    Vaxo::FinishImage(kTestImage);
}
}

namespace
{
// The pointer exists only so that its initialiser runs before the tests start; googletest takes
// ownership of the environment.
const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(
    new scriptworld::GameScriptWorldEnvironment("CharacterTests", "CharacterTests", charactertests::kTestImage, &charactertests::RegisterCharacterTestsImage));
}
