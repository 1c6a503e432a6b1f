/*
 * Builds a fixed prop from a layer sprite and an attached model, and turns character contacts into
 * a push towards the centre. Create sets up the base object and the layer, then Build makes the
 * sprite, shape, body and model and links the model's handle to Hit. A contact changes the
 * character's velocity, raises Hit and plays a sound. Free ends both halves, the sprite and the
 * model, so the prop must not be used after it.
 */
#include "Game/Flow/Arena/ModelSprite.h"

#include <algorithm>

#include "Game/Core/GameAudio.h"
#include "Game/Flow/Arena/ModelHandle.h"
#include "Game/Sprites/SpriteLayer.h"
#include "Game/Sprites/SpritePhysics.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/Quaternion.h"
#include "ScriptingAPI/Random.h"
#include "ScriptingAPI/StaticScriptEvent.h"
#include "ScriptingAPI/Transform.h"

namespace Game
{
using QuorlEngine::Vector3;

ModelSprite* ModelSprite::Create(VObject* creator, SpriteLayer* onLayer, QuorlEngine::GameObject* prefab, Vector3 position)
{
    auto* prop = Vaxo::New<ModelSprite>();
    prop->SpriteObject::Init(creator);
    // Build works on the layer from its first step, so the layer has to be set before it.
    prop->SetLayer(onLayer);
    prop->Build(prefab, position);
    return prop;
}

void ModelSprite::Build(QuorlEngine::GameObject* prefab, Vector3 position)
{
    SetSpriteId(layer->CreateSprite(kSpriteKind, true, position));
    // The prop stands on the floor: no gravity pulls its body through it.
    layer->Record(spriteId).useGravity = false;
    layer->AddCircle(spriteId, Vector3 {}, kContactRadius);
    layer->UpdateBoundRadius(spriteId);
    layer->SetBodyType(spriteId, static_cast<int32_t>(SpriteBodyType::Kinematic));
    layer->SetCollisionGroup(spriteId, kContactGroup);
    layer->SetBehaviour(spriteId, this);
    model = layer->AttachModel(spriteId, prefab, kModelScale);
    SetPosition(position);
    // LookRotation towards the centre also tilts, because the prop stands above it; keeping the
    // yaw alone leaves the model upright.
    const QuorlEngine::Quaternion facing = QuorlEngine::Quaternion::LookRotation(Vector3 {} - position);
    layer->SetRotation(spriteId, Vector3 {0.0f, facing.get_eulerAngles().y, 0.0f});
    auto* handle = model->GetComponent<ModelHandle>();
    if (QuorlEngine::Object::op_Implicit(handle))
        handle->Link(this);
}

void ModelSprite::SetPosition(Vector3 position)
{
    layer->SetPosition(spriteId, position);
    model->get_transform()->set_position(position);
}

void ModelSprite::Free()
{
    layer->FreeSprite(spriteId);
    QuorlEngine::Object::Destroy(model);
    model = nullptr;
}

void ModelSprite::OnContactBody(SpriteContact* contact, int32_t)
{
    SpriteRecord& other = layer->Record(contact->otherSprite);
    if (other.kind != kCharacterKind)
        return;
    // The push goes from the character to the arena's centre, whatever side of the prop was
    // touched. An impulse of 0.1 is raised to 0.175 and gives a speed of 0.35; one of 0.3 gives
    // 0.6.
    const Vector3 direction = Vector3::Normalize(Vector3 {} - other.position);
    const float speed = std::max(kMinimumSpeed, contact->impulse);
    // The raised value is written back, so the contact itself carries the minimum too.
    contact->impulse = speed;
    other.velocity = direction * speed * kBounceFactor;
    QuorlEngine::RaiseEvent(Hit);
    // The upper bound is exclusive: 1 to 4 draws sound 1, 2 or 3.
    GameAudio::PlayThemedSound(QuorlEngine::Random::RangeInt(kFirstBumpSound, kFirstBumpSound + kBumpSounds));
}

void ModelSprite::add_Hit(ServiceCallback* callback) { QuorlEngine::AddEventHandler(Hit, callback); }
void ModelSprite::remove_Hit(ServiceCallback* callback) { QuorlEngine::RemoveEventHandler(Hit, callback); }

void RegisterModelSpriteClass(const char* image)
{
    using T = ModelSprite;
    Vaxo::Class<T, SpriteObject>(image, "Game", "ModelSprite")
        VAXO_FIELDS(T, model, Hit)
        VAXO_METHODS(T, Create, Build, SetPosition, Free)
        .Override<&T::OnContactBody>("OnContact")
        VAXO_METHODS(T, add_Hit, remove_Hit);
}
}
