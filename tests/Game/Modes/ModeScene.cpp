#include "ModeScene.h"

#include "Game/Core/ICharacter.h"
#include "Game/Flow/Arena/CameraRig.h"
#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Arena/WorldObject.h"
#include "Game/Flow/Bus/IMessageListener.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Widgets/TweenedFloat.h"
#include "Game/Sprites/FrameTable.h"
#include "ModesWorld.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoList.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Object.h"
#include "ScriptingAPI/Time.h"
#include "ScriptingAPI/Transform.h"
#include "TestSupport/GameScriptWorld.h"
#include "TestSupport/ModelPrefab.h"
#include "TestSupport/StandInPlayer.h"
#include "tests/Game/Sprites/FixtureFont.h"

namespace modestests
{
namespace
{
constexpr int32_t kScreenLayer = 8;
constexpr int32_t kPlayerSlots = 4;
constexpr int32_t kHeardChannels[] = {3, 4, 5, 12, 13, 14};
std::vector<HeardMessage> s_Heard;
float s_StartTime = 0.0f;

QuorlEngine::Camera* NewScreenCamera()
{
    QuorlEngine::GameObject* holder = QuorlEngine::GameObject::New();
    auto* camera = holder->AddComponent<QuorlEngine::Camera>();
    camera->set_orthographic(true);
    camera->set_orthographicSize(100.0f);
    holder->get_transform()->set_position(QuorlEngine::Vector3 {0.0f, 0.0f, -10.0f});
    // The layer projects through it; nothing here looks at pixels, so it draws nothing.
    camera->set_enabled(false);
    return camera;
}
}

void BusRecorder::OnMessage(int32_t slot)
{
    const Game::Message& message = Vaxo::ArrayAt<Game::Message>(Game::MessageDispatcher::messages, slot);
    s_Heard.push_back({message.id, message.text != nullptr ? Vaxo::StringToUtf8(message.text) : std::string(), message.intArg, message.vectorArg,
                       QuorlEngine::Time::get_time() - s_StartTime});
}

namespace
{
std::vector<QuorlEngine::GameObject*> AllGameObjects()
{
    auto* all = QuorlEngine::Object::FindObjectsOfType(QuorlEngine::TypeOf<QuorlEngine::GameObject>());
    std::vector<QuorlEngine::GameObject*> objects;
    for (int32_t i = 0; i < all->length; ++i)
        objects.push_back(static_cast<QuorlEngine::GameObject*>(VArrayElements<QuorlEngine::Object*>(all)[i]));
    return objects;
}
}

ModeScene::ModeScene()
{
    using Game::GameState;
    for (QuorlEngine::GameObject* object : AllGameObjects())
        before.insert(object->GetInstanceID());
    Game::MessageDispatcher::CancelAllPending();
    // The game state's class constructor (which pauses the game and makes the modifier slots) runs
    // before the scene sets the game state up: run later, at the first use of a static, it would
    // undo what is set below, and a test run on its own would step a paused game for ever.
    static_cast<void>(Vaxo::Static<&GameState::modifiers>());
    screen = Game::SpriteLayer::New(16, NewScreenCamera(), kScreenLayer);
    world = NewLayerWithExpiry(24);
    GameState::screenSprites = screen;
    GameState::worldSprites = world;
    GameState::screenBatch = Game::QuadBatch::New(nullptr, nullptr, kScreenLayer, 32, 64, 64, false, false);
    // The results screens' circular button draws on the backdrop batch, its labels in the font.
    GameState::backdropBatch = Game::QuadBatch::New(nullptr, nullptr, kScreenLayer, 64, 2560, 2560, false, true);
    GameState::uiFont = fixturefont::FontOf(fixturefont::kGlyphFile, 3000);
    Game::FrameTable::SetFrame(8, Game::QuadFrame::Of(0, 0, 32, 32));
    // A landscape screen: the top and bottom edges lie nearer the centre than the sides.
    Game::GameTuning::screenEdgeX = 40.0f;
    Game::GameTuning::screenEdgeY = 30.0f;
    GameState::elapsedTime = 0.0f;
    GameState::awardTime = 0.0f;
    GameState::paused = false;
    GameState::round = 1;
    GameState::roundSeconds = 60;
    GameState::secondsElapsed = 0;
    GameState::joinedPlayers = Vaxo::NewList<int32_t>();
    // What the game state's start makes for the modes: the four player slots (stand-ins), the
    // players' music banks (without sources), the world object, the arena and its centre piece (lit),
    // the camera rig (on a camera of its own) and the four modifiers.
    GameState::players = Vaxo::NewArrayOf<Game::ICharacter*>(kPlayerSlots);
    for (int32_t slot = 0; slot < kPlayerSlots; ++slot)
        Vaxo::ArrayAt<Game::ICharacter*>(GameState::players, slot) = Vaxo::AsInterface<Game::ICharacter>(standin::StandInPlayer::New(slot));
    for (VArrayOf<QuorlEngine::AudioSource*>** bank : {&Game::GameAudio::playerChannelsA, &Game::GameAudio::playerChannelsB, &Game::GameAudio::playerChannelsC})
        *bank = Vaxo::NewArrayOf<QuorlEngine::AudioSource*>(kPlayerSlots);
    GameState::worldObject = Game::WorldObject::New(nullptr, world);
    for (Game::TweenedFloat** prop : {&GameState::arenaProp, &GameState::centrePiece})
    {
        *prop = Game::TweenedFloat::New(nullptr, world, PrefabWithMaterial(), QuorlEngine::Vector3 {});
        world->SetColor((*prop)->spriteId, true, 1.0f, 1.0f, 1.0f, 1.0f);
    }
    GameState::cameraRig = Game::CameraRig::New();
    GameState::cameraRig->camera = QuorlEngine::GameObject::New()->AddComponent<QuorlEngine::Camera>();
    GameState::cameraRig->camera->set_enabled(false);
    GameState::CreateModifiers();
    recorder = static_cast<BusRecorder*>(Vaxo::NewObject(VClassOf<BusRecorder>::Get()));
    for (const int32_t channel : kHeardChannels)
        Game::MessageDispatcher::AddListener(recorder, channel);
    s_Heard.clear();
    s_StartTime = QuorlEngine::Time::get_time();
    startTime = s_StartTime;
}

ModeScene::~ModeScene()
{
    Game::MessageDispatcher::RemoveListener(recorder);
    // The scene's world object goes with it: it must not hear the next scene's commands.
    Game::MessageDispatcher::RemoveListener(Game::GameState::worldObject);
    ResetWorld();
    QuorlEngine::Object::DestroyImmediate(Game::GameState::cameraRig->camera->get_gameObject());
    Game::GameState::cameraRig = nullptr;
    Game::GameState::players = nullptr;
    for (VArrayOf<QuorlEngine::AudioSource*>** bank : {&Game::GameAudio::playerChannelsA, &Game::GameAudio::playerChannelsB, &Game::GameAudio::playerChannelsC})
        *bank = nullptr;
    Game::GameState::worldObject = nullptr;
    Game::GameState::arenaProp = nullptr;
    Game::GameState::centrePiece = nullptr;
    Game::GameState::joinedPlayers = nullptr;
    Game::GameState::paused = false;
    Game::GameState::screenSprites = nullptr;
    Game::GameState::worldSprites = nullptr;
    Game::GameState::joinedPlayers = nullptr;
    Game::GameState::players = nullptr;
    for (Game::SpriteLayer* layer : {screen, world})
    {
        QuorlEngine::GameObject* cameraHolder = layer->camera->get_gameObject();
        layer->Destroy();
        QuorlEngine::Object::DestroyImmediate(cameraHolder);
    }
    for (QuorlEngine::GameObject* object : AllGameObjects())
        if (before.count(object->GetInstanceID()) == 0)
            QuorlEngine::Object::DestroyImmediate(object);
}

void ModeScene::Step()
{
    Game::MessageDispatcher::Update();
    screen->Update();
    world->Update();
    scriptworld::StepPlayerFrames(1, kSceneFrameSeconds);
    if (!Game::GameState::paused)
        Game::GameState::elapsedTime += static_cast<float>(kSceneFrameSeconds);
}

void ModeScene::StepFor(double seconds)
{
    for (double t = 0.0; t < seconds - 1e-6; t += kSceneFrameSeconds)
        Step();
}

std::vector<HeardMessage> ModeScene::Heard(int32_t channel) const
{
    std::vector<HeardMessage> heard;
    for (const HeardMessage& message : s_Heard)
        if (channel == -1 || message.channel == channel)
            heard.push_back(message);
    return heard;
}

std::vector<HeardMessage> ModeScene::HeardText(const char* text) const
{
    std::vector<HeardMessage> heard;
    for (const HeardMessage& message : s_Heard)
        if (message.text == text)
            heard.push_back(message);
    return heard;
}

void RegisterModeSceneClasses(const char* image)
{
    Vaxo::Class<BusRecorder>(image, "", "ModeBusRecorder").Implements<Game::IMessageListener>().Method<&BusRecorder::OnMessage>("OnMessage");
}
}
