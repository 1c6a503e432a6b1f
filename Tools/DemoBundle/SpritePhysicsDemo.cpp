/*
 * Runs the game's sprite physics on a small layer of its own. Start fills the layer from kPlaces
 * through AddBody, and Update advances the layer, the frame step and the physics in turn. Contacts
 * come back to DemoPhysicsBody, which reads the step number from the demo given to it as owner and
 * turns itself round.
 */
#include "Tools/DemoBundle/SpritePhysicsDemo.h"

#include "Game/Core/GameTuning.h"
#include "Game/Sprites/SpritePhysics.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoText.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/Time.h"

using namespace Vaxo::Literals;
using QuorlEngine::Vector3;

namespace
{
constexpr int32_t kWorldLayer = 0;
constexpr int32_t kBodyKind = 1;
constexpr int32_t kBodyCount = 4;
constexpr float kRingRadius = 6.0f;
constexpr float kBodyRadius = 1.0f;
// Speeds in position units per thirtieth of a second.
constexpr float kEastWestSpeed = 0.3f;
constexpr float kNorthSouthSpeed = 0.2f;
constexpr int32_t kReportEvery = 20;

struct BodyPlace
{
    const char* label;
    // A unit vector: it is multiplied by the ring radius for the position and by the speed for the
    // velocity, so another length would distort both.
    Vector3 outwards;
    float speed;
};

// Each body covers 5 units, from 6 to 1, before its pair touches: about 16.7 thirtieths of a
// second at 0.3, but 25 at 0.2. By then the faster pair is back out at about 3.5, clear of the
// slower one.
const BodyPlace kPlaces[kBodyCount] = {
    {"east", {1, 0, 0}, kEastWestSpeed},
    {"north", {0, 1, 0}, kNorthSouthSpeed},
    {"west", {-1, 0, 0}, kEastWestSpeed},
    {"south", {0, -1, 0}, kNorthSouthSpeed},
};

void AddBody(Game::SpriteLayer* layer, Demo::SpritePhysicsDemo* demo, const BodyPlace& place)
{
    // A negative id means no sprite was made, and the place is then skipped before a body exists.
    const Game::SpriteId id = layer->CreateSprite(kBodyKind, true, place.outwards * kRingRadius);
    if (id < 0)
        return;
    auto* body = Vaxo::New<Demo::DemoPhysicsBody>();
    body->Init(demo);
    body->label = Vaxo::NewStringUtf8(place.label);
    body->outwards = place.outwards;
    body->speed = place.speed;
    layer->SetBehaviour(id, body);
    layer->AddCircle(id, Vector3 {0, 0, 0}, kBodyRadius);
    Game::SpriteRecord& record = layer->Record(id);
    // The ring lies across the view: nothing pulls the bodies out of its plane.
    record.useGravity = false;
    // Negated to point inwards: the east body gets (-0.3, 0, 0).
    record.velocity = place.outwards * -place.speed;
}

bool AllApart(Game::SpriteLayer* layer)
{
    for (int32_t i = 0; i < layer->activeCount; ++i)
        for (int32_t k = i + 1; k < layer->activeCount; ++k)
        {
            // The active list holds sprite ids, so records are looked up by id and not by list
            // position. Starting k at i + 1 compares each pair once, six pairs for four bodies.
            const Game::SpriteRecord& a = layer->Record(Vaxo::ArrayAt<int32_t>(layer->activeList, i));
            const Game::SpriteRecord& b = layer->Record(Vaxo::ArrayAt<int32_t>(layer->activeList, k));
            // Bodies that just touch, 2 apart with radii of 1, still count as apart.
            if (Vector3::Distance(a.position, b.position) < a.boundRadius + b.boundRadius)
                return false;
        }
    return true;
}
}

void Demo::DemoPhysicsBody::OnContactBody(Game::SpriteContact* contact, int32_t role)
{
    // The cast holds because AddBody gives the sprites of this layer no other kind of behaviour.
    auto* other = static_cast<DemoPhysicsBody*>(layer->Record(contact->otherSprite).behaviour);
    QuorlEngine::Debug::Log(Vaxo::Format(u"SpritePhysicsDemo: step {0}: {1} touches {2} (role {3})"_vs, static_cast<SpritePhysicsDemo*>(owner)->steps,
                                         label, other->label, role));
    // Set outright instead of negated, so a second contact during the same overlap cannot send the
    // body inwards again.
    layer->Record(spriteId).velocity = outwards * speed;
}

void Demo::SpritePhysicsDemo::Start()
{
    layer = Game::SpriteLayer::New(kBodyCount, nullptr, kWorldLayer);
    for (const BodyPlace& place : kPlaces)
        AddBody(layer, this, place);
    // No game runs here to set a pace, so the frame step would stay 0.
    if (Game::GameTuning::paceFactor == 0.0f)
        Game::GameTuning::paceFactor = 1.0f;
    QuorlEngine::Debug::Log(u"SpritePhysicsDemo: four bodies on a ring moving inwards"_vs);
}

void Demo::SpritePhysicsDemo::Update()
{
    if (layer == nullptr)
        return;
    layer->Update();
    // Must precede the physics step, which uses the frameStep it updates. The counter is also
    // raised first, so contacts in the first step are logged as step 1.
    Game::GameTuning::StepFrame(QuorlEngine::Time::get_deltaTime());
    ++steps;
    Game::SpritePhysics::Step(layer, 0, Game::GameTuning::frameStep);
    if (steps % kReportEvery == 0)
        QuorlEngine::Debug::Log(Vaxo::Format(u"SpritePhysicsDemo: step {0}: {1}"_vs, steps,
                                             AllApart(layer) ? u"all bodies apart"_vs : u"bodies overlap"_vs));
}

void Demo::RegisterSpritePhysicsDemo(const char* image)
{
    // The override makes a contact on the sprite object arrive in OnContactBody.
    Vaxo::Class<DemoPhysicsBody, Game::SpriteObject>(image, "Demo", "DemoPhysicsBody")
        .Field<&DemoPhysicsBody::label>("label")
        .Field<&DemoPhysicsBody::outwards>("outwards")
        .Field<&DemoPhysicsBody::speed>("speed")
        .Override<&DemoPhysicsBody::OnContactBody>("OnContact");
    Vaxo::Class<SpritePhysicsDemo, QuorlEngine::MonoBehaviour>(image, "Demo", "SpritePhysicsDemo")
        .Field<&SpritePhysicsDemo::layer>("layer", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&SpritePhysicsDemo::steps>("steps", kVFieldAttrPrivate)
        .NonSerialized();
}
