/*
 * Lets a serialized struct report its own writing and reading, and brings both about once more by
 * cloning the object that holds it. The read callback fills a field that is kept out of the stored
 * data, so the line logged by Start shows whether the callback ran before it. Registration makes
 * both types and the two callbacks known to the scripting runtime by name.
 */
#include "Tools/DemoBundle/StructCallbackDemo.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoText.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/ISerializationCallbackReceiver.h"

using namespace Vaxo::Literals;

void Demo::CallbackStamp::OnBeforeSerialize()
{
    QuorlEngine::Debug::Log(Vaxo::Format(u"StructCallbackDemo: stamp {0} about to be written"_vs, value));
}

void Demo::CallbackStamp::OnAfterDeserialize()
{
    // Computed from the stored field on each read: a stored 7 gives 70.
    restored = value * 10;
    QuorlEngine::Debug::Log(Vaxo::Format(u"StructCallbackDemo: stamp {0} read"_vs, value));
}

void Demo::StructCallbackDemo::Start()
{
    QuorlEngine::Debug::Log(Vaxo::Format(u"StructCallbackDemo: stamp {0} restored to {1}"_vs, stamp.value, stamp.restored));
    if (!cloneOnStart)
        return;
    // The clone is written from this object: with the flag clear it does not clone again.
    cloneOnStart = false;
    QuorlEngine::Object::Instantiate(get_gameObject());
}

void Demo::RegisterStructCallbackDemo(const char* image)
{
    // CallbackStamp has no C++ base, so the interface and its two methods are attached here.
    // NonSerialized applies to the field named just before it, `restored`.
    Vaxo::ValueType<CallbackStamp>(image, "Demo", "CallbackStamp")
        .Field<&CallbackStamp::value>("value")
        .Field<&CallbackStamp::restored>("restored").NonSerialized()
        .Flags(kVTypeAttrPublic | kVTypeAttrSerializable)
        .HoldsNoReferences()
        .Implements<QuorlEngine::ISerializationCallbackReceiver>()
        .Method<&CallbackStamp::OnBeforeSerialize>("OnBeforeSerialize")
        .Method<&CallbackStamp::OnAfterDeserialize>("OnAfterDeserialize");
    Vaxo::Class<StructCallbackDemo, QuorlEngine::MonoBehaviour>(image, "Demo", "StructCallbackDemo")
        .Field<&StructCallbackDemo::stamp>("stamp")
        .Field<&StructCallbackDemo::cloneOnStart>("cloneOnStart");
}
