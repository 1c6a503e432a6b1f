#include "ScriptingAPI/QuorlException.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoCoreTypes.h"

namespace QuorlEngine
{
void RegisterQuorlExceptionClass(const char* image)
{
    Vaxo::DerivedClass<VException>(VClassOf<VException>::Get(), image, "QuorlEngine", "QuorlException");
}
}
