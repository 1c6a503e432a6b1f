/*
 * Registers the attributes that steer field storage under their managed names; two of them use
 * structs from the Vaxo core types.
 */
#include "ScriptingAPI/SerializationAttributes.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoString.h"

namespace QuorlEngine
{
namespace
{
struct SerializePrivateVariables : VAttribute
{
};

// Adds a getter but no field, so the method can be registered on the base class and reads the
// oldName stored there.
struct FormerlySerializedAs : VFormerlySerializedAsAttribute
{
    VString* get_oldName() { return oldName; }
};
}

void RegisterSerializationAttributeClasses(const char* image)
{
    Vaxo::Class<VSerializeFieldAttribute, VAttribute>(image, "QuorlEngine", "SerializeField");
    Vaxo::Class<SerializePrivateVariables, VAttribute>(image, "QuorlEngine", "SerializePrivateVariables");
    Vaxo::Class<VFormerlySerializedAsAttribute, VAttribute>(image, "QuorlEngine.Serialization", "FormerlySerializedAsAttribute")
        .Field<&VFormerlySerializedAsAttribute::oldName>("m_oldName", kVFieldAttrPrivate)
        .Method<&FormerlySerializedAs::get_oldName>("get_oldName");
}
}
