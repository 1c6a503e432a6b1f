/*
 * Marks the whole game object, not just this component, to outlive scene loads as soon as it
 * awakes, and registers the class.
 */
#include "Game/Flow/Startup/PersistentObject.h"

#include "Game/Content/ContentNames.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "ScriptingAPI/Component.h"

namespace Game
{
void PersistentObject::Awake() { DontDestroyOnLoad(get_gameObject()); }

void RegisterPersistentObjectClass(const char* image)
{
    Vaxo::Class<PersistentObject, QuorlEngine::MonoBehaviour>(image, Content::Scripts::kNamespace, Content::Scripts::kPersistentObject);
}
}
