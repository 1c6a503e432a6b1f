#include "ScriptingAPI/StateMachineBehaviour.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace QuorlEngine
{
void RegisterStateMachineBehaviourClass(const char* image)
{
    Vaxo::Class<StateMachineBehaviour, ScriptableObject>(image, "QuorlEngine", "StateMachineBehaviour").Flags(kVTypeAttrPublic | kVTypeAttrAbstract);
}
}
