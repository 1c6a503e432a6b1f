/*
 * Declares to the script runtime an interface of two abstract methods, each without parameters or
 * result, for script classes to implement.
 */
#include "ScriptingAPI/ISerializationCallbackReceiver.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace QuorlEngine
{
void RegisterSerializationCallbackInterface(const char* image)
{
    Vaxo::Interface<ISerializationCallbackReceiver>(image, "QuorlEngine", "ISerializationCallbackReceiver")
        .Abstract<void()>("OnBeforeSerialize")
        .Abstract<void()>("OnAfterDeserialize");
}
}
