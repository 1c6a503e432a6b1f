#include "Tools/DemoBundle/MatchFlowDemo.h"

#include <string>

#include "Game/Characters/Character.h"
#include "Game/Content/ContentNames.h"
#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Core/GameTexts.h"
#include "Game/Flow/Arena/WorldObject.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoText.h"
#include "ScriptingAPI/AudioClip.h"
#include "ScriptingAPI/AudioSource.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/Resources.h"
#include "ScriptingAPI/Time.h"

using namespace Vaxo::Literals;
using Game::GameState;

namespace
{
constexpr int32_t kPlayerSlots = 4;
constexpr int32_t kLayerChannels = 5;
constexpr int32_t kGameStateChannel = 3;
constexpr float kCommandSpacing = 1.0f;

struct FocusCommand
{
    const char* text;
    int32_t slot;
};
constexpr FocusCommand kCommands[] = {{Game::FocusPlayerText, 0}, {Game::FocusPlayerText, 2}, {Game::ReleaseFocusText, -1}};

QuorlEngine::AudioClip* LoadClip(const std::string& path)
{
    return QuorlEngine::Resources::Load<QuorlEngine::AudioClip>(Vaxo::NewStringUtf8(path.c_str()));
}

// The demo's characters stand in the game state's player slots for the length of one call.
template<class Call>
void WithPlayers(VArrayOf<Game::ICharacter*>* players, Call call)
{
    VArrayOf<Game::ICharacter*>* others = GameState::players;
    GameState::players = players;
    call();
    GameState::players = others;
}

// The layer channel ("layer1" to "layer5") that sounds at full volume; "none" when none does.
std::string AudibleChannel()
{
    for (int32_t layer = 1; layer <= kLayerChannels; ++layer)
    {
        const std::string name = Game::LayerChannelPrefix + std::to_string(layer);
        QuorlEngine::AudioSource* channel = Game::GameAudio::FindChannel(Vaxo::NewStringUtf8(name.c_str()));
        if (channel != nullptr && channel->get_volume() == 1.0f)
            return name;
    }
    return "none";
}
}

// Once the stage demo has made the audio sources and the world layer. The demo's game state stays
// in its loading state, so the focus flags and a game state listening on channel 3 come from here.
bool Demo::MatchFlowDemo::SetUp()
{
    if (Game::GameAudio::playerChannelsA == nullptr || GameState::worldSprites == nullptr)
        return false;
    if (GameState::focused == nullptr)
        GameState::focused = Vaxo::NewArrayOf<bool>(kPlayerSlots);
    if (GameState::instance == nullptr)
        Game::MessageDispatcher::AddListener(Vaxo::NewObject(VClassOf<GameState>::Get()), kGameStateChannel);
    players = Vaxo::NewArrayOf<Game::ICharacter*>(kPlayerSlots);
    for (int32_t slot = 0; slot < kPlayerSlots; ++slot)
    {
        Game::Character* character = Game::Character::New(nullptr, GameState::worldSprites, slot);
        character->soundA = LoadClip(Content::Audio::ListElementPath(Content::Audio::kPlayerClipsX1, slot));
        Vaxo::ArrayAt<Game::ICharacter*>(players, slot) = Vaxo::AsInterface<Game::ICharacter>(character);
    }
    GameState::layerCommonClip = LoadClip(Content::Audio::kLayerCommonClip);
    if (GameState::worldObject == nullptr)
        GameState::worldObject = Game::WorldObject::New(nullptr, GameState::worldSprites);
    WithPlayers(players, [] { GameState::StartMusicLayers(); });
    QuorlEngine::Debug::Log(u"MatchFlowDemo: four characters, the world object and the layers started in step"_vs);
    return true;
}

void Demo::MatchFlowDemo::SendFocusCommand(int32_t command)
{
    const FocusCommand& sent = kCommands[command];
    WithPlayers(players, [&sent] {
        Game::MessageDispatcher::Broadcast(kGameStateChannel, Vaxo::NewStringUtf8(sent.text), sent.slot, -1.0f, QuorlEngine::Vector3 {});
    });
    QuorlEngine::Debug::Log(Vaxo::Format(u"MatchFlowDemo: after {0} {1} the audible channel is {2}"_vs, Vaxo::NewStringUtf8(sent.text), sent.slot,
                                         Vaxo::NewStringUtf8(AudibleChannel().c_str())));
}

void Demo::MatchFlowDemo::Update()
{
    const float now = QuorlEngine::Time::get_time();
    if (players == nullptr)
    {
        if (SetUp())
            nextTime = now + kCommandSpacing;
        return;
    }
    if (step >= static_cast<int32_t>(std::size(kCommands)) || now < nextTime)
        return;
    SendFocusCommand(step++);
    nextTime += kCommandSpacing;
}

void Demo::RegisterMatchFlowDemo(const char* image)
{
    using D = MatchFlowDemo;
    Vaxo::Class<D, QuorlEngine::MonoBehaviour>(image, "Demo", "MatchFlowDemo")
        .Field<&D::players>("players", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&D::nextTime>("nextTime", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&D::step>("step", kVFieldAttrPrivate)
        .NonSerialized();
}
