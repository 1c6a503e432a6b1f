/*
 * Makes and registers two sprite object classes without state of their own; both New functions
 * share one template that creates the object and then runs Init on it.
 */
#include "Game/Flow/Widgets/PlainSpriteObject.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

namespace Game
{
namespace
{
template<class T>
T* NewSpriteObject(VObject* owner)
{
    auto* object = Vaxo::New<T>();
    object->Init(owner);
    return object;
}
}

PlainSpriteObject* PlainSpriteObject::New(VObject* owner) { return NewSpriteObject<PlainSpriteObject>(owner); }

ForwardingSpriteObject* ForwardingSpriteObject::New(VObject* owner) { return NewSpriteObject<ForwardingSpriteObject>(owner); }

void RegisterPlainSpriteObjectClasses(const char* image)
{
    Vaxo::Class<PlainSpriteObject, SpriteObject>(image, "Game", "PlainSpriteObject");
    // Names the class above as its base, so the base is registered first.
    Vaxo::Class<ForwardingSpriteObject, PlainSpriteObject>(image, "Game", "ForwardingSpriteObject");
}
}
