#include "Game/Components/PersistAcrossScenes.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "ScriptingAPI/Object.h"

namespace Game
{
void PersistAcrossScenes::Start() { QuorlEngine::Object::DontDestroyOnLoad(get_gameObject()); }

void RegisterPersistAcrossScenesClass(const char* image)
{
    Vaxo::Class<PersistAcrossScenes, QuorlEngine::MonoBehaviour>(image, "Game", "PersistAcrossScenes").Method<&PersistAcrossScenes::Start>("Start");
}
}
