/*
 * Sets up and clears down the world the mode tests run in: it registers the test classes as one
 * image before any test starts, makes sprite layers whose expired effects are freed through the
 * bus, and steps time frame by frame. A static pointer links the calls: NewLayerWithExpiry fills
 * it and ResetWorld empties it.
 */
#include "ModesWorld.h"

#include "ModeScene.h"

#include "Game/Content/GameTexts.h"
#include "Game/Flow/Bus/IMessageListener.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Transform.h"
#include "TestSupport/GameScriptWorld.h"
#include "TestSupport/StandInPlayer.h"

namespace modestests
{
namespace
{
ExpiryHandler* s_Handler = nullptr;
// The handler hangs from a static and from no object, so its address is registered as a root.
const Vaxo::StaticRoot kHandlerRoot {&s_Handler};

void RegisterModesTestsImage()
{
    Vaxo::Class<ExpiryHandler>(kTestImage, "", "ExpiryHandler")
        .Implements<Game::IMessageListener>()
        .Field<&ExpiryHandler::layer>("layer")
        .Method<&ExpiryHandler::OnMessage>("OnMessage");
    RegisterModeSceneClasses(kTestImage);
    standin::RegisterStandInPlayer(kTestImage);
    Vaxo::FinishImage(kTestImage);
}

// Runs at static initialisation, before main, so the image is known before the first test.
const auto* const s_World = ::testing::AddGlobalTestEnvironment(
    new scriptworld::GameScriptWorldEnvironment("ModesBundle", "Game_Modes_tests", kTestImage, &RegisterModesTestsImage));
}

void ExpiryHandler::OnMessage(int32_t slot)
{
    const Game::Message& message = Vaxo::ArrayAt<Game::Message>(Game::MessageDispatcher::messages, slot);
    // Other texts on the channel are ignored; for an expiry, intArg is the sprite's id in the
    // layer.
    if (Vaxo::StringEquals(message.text, Game::GameText<Game::EffectExpiredText>()))
        layer->FreeSprite(message.intArg);
}

Game::SpriteLayer* NewLayerWithExpiry(int32_t capacity)
{
    QuorlEngine::GameObject* holder = QuorlEngine::GameObject::New();
    auto* camera = holder->AddComponent<QuorlEngine::Camera>();
    camera->set_orthographic(true);
    holder->get_transform()->set_position(QuorlEngine::Vector3 {0.0f, 0.0f, -250.0f});
    // The layer projects through it; the mode tests look at no pixels, so it draws nothing.
    camera->set_enabled(false);
    s_Handler = static_cast<ExpiryHandler*>(Vaxo::NewObject(VClassOf<ExpiryHandler>::Get()));
    // The layer is set before the handler joins the bus, since OnMessage uses it unchecked.
    s_Handler->layer = Game::SpriteLayer::New(capacity, camera, 9);
    Game::MessageDispatcher::AddListener(s_Handler, 9);
    return s_Handler->layer;
}

void StepFrame()
{
    scriptworld::StepPlayerFrames(1, kStepSeconds);
    Game::MessageDispatcher::Update();
}

void ResetWorld()
{
    // Tests that made no layer have no handler to remove.
    if (s_Handler != nullptr)
        Game::MessageDispatcher::RemoveListener(s_Handler);
    Game::MessageDispatcher::CancelAllPending();
    s_Handler = nullptr;
}
}
