#include "Tools/DemoBundle/MatchFlowDemo.h"

#include <string>
#include <utility>

#include "Game/Characters/Character.h"
#include "Game/Content/ContentNames.h"
#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Flow/Arena/WorldObject.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Sprites/SpriteLayer.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoText.h"
#include "ScriptingAPI/AudioClip.h"
#include "ScriptingAPI/AudioSource.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/Random.h"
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
constexpr int32_t kOwnLayerCapacity = 8;
constexpr float kStartTime = 7.5f;

struct FocusCommand
{
    const char* text;
    int32_t slot;
};
constexpr FocusCommand kCommands[] = {{Game::WorldObjectCaughtText, 0}, {Game::CarrierPushedText, 2}, {Game::ReleaseFocusText, -1}};

QuorlEngine::AudioClip* LoadClip(const std::string& path)
{
    return QuorlEngine::Resources::Load<QuorlEngine::AudioClip>(Vaxo::NewStringUtf8(path.c_str()));
}

// Trades the demo's match (its characters in the player slots, its focus, world object and common
// layer) with the game state's, both ways alike.
void SwapMatch(Demo::MatchFlowDemo& demo)
{
    std::swap(GameState::players, demo.players);
    std::swap(GameState::focusPlayer, demo.focusPlayer);
    std::swap(GameState::lastPlayer, demo.lastPlayer);
    std::swap(GameState::focused, demo.focused);
    std::swap(GameState::worldObject, demo.worldObject);
    std::swap(GameState::layerCommonClip, demo.commonClip);
}

// The demo's match stands in the game state for the length of one call; the other demos of the
// scene keep theirs, and their random numbers: what the match draws does not move them. The
// layers it starts stop again within the call: the choice of the audible one is read from the
// channels' volumes, and the scene's mix stays the other demos'.
template<class Call>
void WithMatch(Demo::MatchFlowDemo& demo, Call call)
{
    const QuorlEngine::Random::State drawn = QuorlEngine::Random::get_state();
    SwapMatch(demo);
    call();
    GameState::StopMusicLayers();
    SwapMatch(demo);
    QuorlEngine::Random::set_state(drawn);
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

// Once the stage demo has made the audio sources and the world layer, and the computer player
// demo, which the same game state's slots and focus serve, has reached its point.
bool Demo::MatchFlowDemo::SetUp()
{
    if (Game::GameAudio::playerChannelsA == nullptr || GameState::worldSprites == nullptr || QuorlEngine::Time::get_time() < kStartTime)
        return false;
    // The demo's objects live on a layer of their own that nothing updates: the scene's world
    // layer moves the other demos' sprites, and these only answer the focus.
    const QuorlEngine::Random::State drawn = QuorlEngine::Random::get_state();
    Game::SpriteLayer* layer = Game::SpriteLayer::New(kOwnLayerCapacity, QuorlEngine::Camera::get_main(), Content::Layers::kWorld);
    players = Vaxo::NewArrayOf<Game::ICharacter*>(kPlayerSlots);
    // Without the panel font the characters come without panels: the computer player demo works
    // the panels of the slots.
    Game::BitmapFont* panelFont = std::exchange(GameState::panelFont, nullptr);
    for (int32_t slot = 0; slot < kPlayerSlots; ++slot)
    {
        Game::Character* character = Game::Character::New(nullptr, layer, slot);
        character->soundA = LoadClip(Content::Audio::ListElementPath(Content::Audio::kPlayerClipsX1, slot));
        Vaxo::ArrayAt<Game::ICharacter*>(players, slot) = Vaxo::AsInterface<Game::ICharacter>(character);
    }
    GameState::panelFont = panelFont;
    focusPlayer = -1;
    lastPlayer = -1;
    focused = Vaxo::NewArrayOf<bool>(kPlayerSlots);
    worldObject = Game::WorldObject::New(nullptr, layer);
    commonClip = LoadClip(Content::Audio::kLayerCommonClip);
    QuorlEngine::Random::set_state(drawn);
    WithMatch(*this, [] { GameState::StartMusicLayers(); });
    QuorlEngine::Debug::Log(u"MatchFlowDemo: four characters, the world object and the layers started in step"_vs);
    return true;
}

void Demo::MatchFlowDemo::SendFocusCommand(int32_t command)
{
    const FocusCommand& sent = kCommands[command];
    // The demo's game state stays in its loading state and does not listen yet: a game state hears
    // the demo's command, and only that one, since the scene's other messages are no match's.
    VObject* listener = Vaxo::New<GameState>();
    std::string audible;
    WithMatch(*this, [&sent, &audible, listener] {
        Game::MessageDispatcher::AddListener(listener, kGameStateChannel);
        Game::MessageDispatcher::Broadcast(kGameStateChannel, Vaxo::NewStringUtf8(sent.text), sent.slot, -1.0f, QuorlEngine::Vector3 {});
        Game::MessageDispatcher::RemoveListener(listener);
        audible = AudibleChannel();
    });
    QuorlEngine::Debug::Log(Vaxo::Format(u"MatchFlowDemo: after {0} {1} the audible channel is {2}"_vs, Vaxo::NewStringUtf8(sent.text), sent.slot,
                                         Vaxo::NewStringUtf8(audible.c_str())));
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
        .Field<&D::players>("players")
        .NonSerialized()
        .Field<&D::focusPlayer>("focusPlayer")
        .NonSerialized()
        .Field<&D::lastPlayer>("lastPlayer")
        .NonSerialized()
        .Field<&D::focused>("focused")
        .NonSerialized()
        .Field<&D::worldObject>("worldObject")
        .NonSerialized()
        .Field<&D::commonClip>("commonClip")
        .NonSerialized()
        .Field<&D::nextTime>("nextTime", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&D::step>("step", kVFieldAttrPrivate)
        .NonSerialized();
}
