/*
 * Records the callbacks a sprite layer makes into two shared lists, and builds the cameras, layers
 * and screen sizes the sprite tests run on. The recording bodies append rows as the layer calls
 * them; a test clears the list, runs frames, then reads the rows back by sprite id. The bodies
 * take effect only through the class registration, which binds them to the callback names.
 */
#include "SpriteTestBehaviour.h"

#include "Game/Flow/Bus/IMessageListener.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/Transform.h"
#include "TestSupport/ScriptWorldBundle.h"

namespace spritetests
{
std::vector<SpriteCall>& Calls()
{
    // Made at the first call and kept for the whole process, so rows of one test stay until
    // another clears them.
    static std::vector<SpriteCall> calls;
    return calls;
}

std::vector<ContactCall>& Contacts()
{
    static std::vector<ContactCall> contacts;
    return contacts;
}

// The last three values only fill the touch fields, which have no meaning for this callback.
void RecordingSprite::OnAttachedBody() { Calls().push_back({"attached", spriteId, -1, false, 0}); }

void RecordingSprite::OnSpriteUpdateBody()
{
    // Written before the free below, so the update in which a sprite frees itself is still
    // recorded.
    Calls().push_back({"update", spriteId, -1, false, 0});
    if (freeOnUpdate)
        layer->FreeSprite(spriteId);
}

void RecordingSprite::OnTouchBody(int32_t touchEvent, bool pressed, int32_t touchIndex)
{
    Calls().push_back({"touch", spriteId, touchEvent, pressed, touchIndex});
}

// Stores a copy of the contact, so the row does not depend on the caller's object afterwards. The
// pointer must not be null.
void RecordingSprite::OnContactBody(Game::SpriteContact* contact, int32_t role) { Contacts().push_back({spriteId, role, *contact}); }

RecordingSprite* RecordingSprite::New()
{
    auto* sprite = static_cast<RecordingSprite*>(Vaxo::NewObject(VClassOf<RecordingSprite>::Get()));
    Vaxo::RunDefaultConstructor(sprite);
    // No owner is passed; a test attaches the sprite later by giving it to SetBehaviour.
    sprite->Init(nullptr);
    return sprite;
}

void CountingListener::OnMessage(int32_t) { ++received; }

CountingListener* CountingListener::New()
{
    auto* listener = static_cast<CountingListener*>(Vaxo::NewObject(VClassOf<CountingListener>::Get()));
    Vaxo::RunDefaultConstructor(listener);
    return listener;
}

std::vector<std::vector<int>> TouchesOf(int32_t spriteId)
{
    std::vector<std::vector<int>> rows;
    for (const SpriteCall& call : Calls())
        if (call.name == "touch" && call.spriteId == spriteId)
            rows.push_back({call.touchEvent, call.pressed ? 1 : 0, call.touchIndex});
    return rows;
}

void RegisterSpriteTestsImage()
{
    Vaxo::Class<RecordingSprite, Game::SpriteObject>(kTestImage, "", "RecordingSprite")
        .Field<&RecordingSprite::freeOnUpdate>("freeOnUpdate")
        .Override<&RecordingSprite::OnAttachedBody>("OnAttached")
        .Override<&RecordingSprite::OnSpriteUpdateBody>("OnSpriteUpdate")
        .Override<&RecordingSprite::OnTouchBody>("OnTouch")
        .Override<&RecordingSprite::OnContactBody>("OnContact");
    Vaxo::Class<CountingListener>(kTestImage, "", "CountingListener")
        .Implements<Game::IMessageListener>()
        .Field<&CountingListener::received>("received")
        .Method<&CountingListener::OnMessage>("OnMessage");
    Vaxo::FinishImage(kTestImage);
}

QuorlEngine::Camera* NewOrthographicCamera()
{
    QuorlEngine::GameObject* holder = QuorlEngine::GameObject::New();
    auto* camera = holder->AddComponent<QuorlEngine::Camera>();
    camera->set_orthographic(true);
    camera->set_orthographicSize(100.0f);
    // A point at world z 10 is then 20 units in front of the camera, the depth the perspective
    // touch test checks.
    holder->get_transform()->set_position(QuorlEngine::Vector3 {0.0f, 0.0f, -10.0f});
    return camera;
}

Game::SpriteLayer* NewLayer(int32_t capacity)
{
    Game::SpriteLayer* layer = Game::SpriteLayer::New(capacity, NewOrthographicCamera(), kModelLayer);
    // Tween values then do not depend on real frame time: a 1 s tween from 0 to 90 stands at 22.5
    // after one step.
    layer->tweenPool->useFixedStep = true;
    layer->tweenPool->fixedStep = 0.25f;
    return layer;
}
}

namespace spritetests
{
void ReportScreen(int width, int height)
{
    scriptworld::ReportLandscapeScreen(width, height);
    scriptworld::StepPlayerFrames(1, 1.0 / 60.0);
}
}
