#include "ScriptingAPI/YieldInstructions.h"

#include <cstddef>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

namespace QuorlEngine
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(WaitForSeconds, m_Seconds) == sizeof(VObject), "the engine reads the seconds as the first field");
#pragma GCC diagnostic pop

WaitForSeconds* WaitForSeconds::New(float seconds)
{
    auto* wait = static_cast<WaitForSeconds*>(Vaxo::NewObject(VClassOf<WaitForSeconds>::Get()));
    wait->m_Seconds = seconds;
    return wait;
}

void RegisterYieldInstructionClasses(const char* image)
{
    Vaxo::Class<YieldInstruction>(image, "QuorlEngine", "YieldInstruction");
    Vaxo::Class<WaitForEndOfFrame, YieldInstruction>(image, "QuorlEngine", "WaitForEndOfFrame");
    Vaxo::Class<WaitForFixedUpdate, YieldInstruction>(image, "QuorlEngine", "WaitForFixedUpdate");
    Vaxo::Class<WaitForSeconds, YieldInstruction>(image, "QuorlEngine", "WaitForSeconds")
        .Field<&WaitForSeconds::m_Seconds>("m_Seconds", kVFieldAttrPrivate);
}
}
