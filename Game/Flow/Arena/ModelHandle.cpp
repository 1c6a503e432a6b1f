/*
 * Connects a model's animator to its sprite's Hit event: Awake fetches the animator, Link
 * subscribes one reusable handler, every hit sets the trigger, and OnDestroy unsubscribes and
 * drops both references.
 */
#include "Game/Flow/Arena/ModelHandle.h"

#include "Game/Content/ContentNames.h"
#include "Game/Flow/Arena/ModelSprite.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Object.h"

namespace Game
{
void ModelHandle::Awake() { animator = GetComponent<QuorlEngine::Animator>(); }

void ModelHandle::Link(ModelSprite* linked)
{
    sprite = linked;
    if (hitHandler == nullptr)
        hitHandler = Vaxo::Bind<ServiceCallback, &ModelHandle::OnHit>(this);
    // Removing the same handler object first keeps a repeated link to one sprite from triggering
    // twice per hit.
    sprite->remove_Hit(hitHandler);
    sprite->add_Hit(hitHandler);
}

void ModelHandle::OnHit()
{
    static VString* const trigger = Vaxo::KeptForever(Vaxo::NewStringUtf8(Content::Flow::kBumperTrigger));
    // A model without an animator lets the hit pass without a reaction.
    if (QuorlEngine::Object::op_Implicit(animator))
        animator->SetTrigger(trigger);
}

void ModelHandle::OnDestroy()
{
    if (sprite != nullptr)
        sprite->remove_Hit(hitHandler);
    sprite = nullptr;
    animator = nullptr;
}

void RegisterModelHandleClass(const char* image)
{
    using T = ModelHandle;
    Vaxo::Class<T, QuorlEngine::MonoBehaviour>(image, "Game", "ModelHandle")
        VAXO_FIELDS(T, sprite, animator, hitHandler)
        VAXO_METHODS(T, Link, OnHit);
}
}
