/*
 * Schedules the object's destruction in Start. lifetime is read once, so the countdown runs from
 * Start and later changes do not move it.
 */
#include "Game/Flow/Widgets/AutoDestroy.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "ScriptingAPI/GameObject.h"

namespace Game
{
void AutoDestroy::Start() { QuorlEngine::Object::Destroy(get_gameObject(), lifetime); }

void RegisterAutoDestroyClass(const char* image)
{
    Vaxo::Class<AutoDestroy, QuorlEngine::MonoBehaviour>(image, "Game", "AutoDestroy")
        .Field<&AutoDestroy::lifetime>("lifetime")
        .Method<&AutoDestroy::Start>("Start");
}
}
