/*
 * Marks its game object to survive scene loads, and on request creates a named helper object that
 * does the same.
 */
#include "Game/Components/PersistAcrossScenes.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Object.h"

namespace Game
{
namespace
{
constexpr char kHelperName[] = "PersistentHelper";
}

void PersistAcrossScenes::Start() { QuorlEngine::Object::DontDestroyOnLoad(get_gameObject()); }

void PersistAcrossScenes::EnsureHelper()
{
    // A helper that was destroyed counts as missing too, so a new one is made.
    if (QuorlEngine::Object::op_Implicit(helper))
        return;
    // The new object needs no further setup, as the component's own Start makes it persistent.
    helper = QuorlEngine::GameObject::New(Vaxo::NewStringUtf8(kHelperName))->AddComponent<PersistAcrossScenes>();
}

void RegisterPersistAcrossScenesClass(const char* image)
{
    Vaxo::Class<PersistAcrossScenes, QuorlEngine::MonoBehaviour>(image, "Game", "PersistAcrossScenes")
        .StaticField<&PersistAcrossScenes::helper>("helper")
        VAXO_METHODS(PersistAcrossScenes, Start, EnsureHelper);
}
}
