/*
 * Wraps one object as an attribute's value and compares attributes by that value, treating a null
 * value apart both in comparing and in hashing.
 */
#include "ScriptingAPI/DefaultValueAttribute.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoSystemObject.h"

namespace QuorlEngine
{
DefaultValueAttribute* DefaultValueAttribute::New(VObject* value)
{
    auto* attribute = static_cast<DefaultValueAttribute*>(Vaxo::NewObject(VClassOf<DefaultValueAttribute>::Get()));
    attribute->m_DefaultValue = value;
    return attribute;
}

bool DefaultValueAttribute::Equals(VObject* other)
{
    // The classes must be identical, so a derived attribute is never equal to a base one. The test
    // also makes the cast below valid.
    if (other == nullptr || other->klass != klass)
        return false;
    VObject* otherValue = static_cast<DefaultValueAttribute*>(other)->m_DefaultValue;
    // A null value cannot be asked to compare itself, so it is settled here: null equals null and
    // nothing else.
    if (m_DefaultValue == nullptr)
        return otherValue == nullptr;
    // Only m_DefaultValue is known to be non-null at this point; otherValue may be null and is
    // passed on as it is.
    return Vaxo::ObjectEquals(m_DefaultValue, otherValue);
}

// A null value hashes as the attribute itself does.
int32_t DefaultValueAttribute::GetHashCode()
{
    return m_DefaultValue != nullptr ? Vaxo::ObjectHashCode(m_DefaultValue) : Vaxo::GetIdentityHashCode(this);
}

void RegisterDefaultValueAttributeClass(const char* image)
{
    Vaxo::Class<DefaultValueAttribute, VAttribute>(image, "QuorlEngine.Internal", "DefaultValueAttribute")
        .Field<&DefaultValueAttribute::m_DefaultValue>("DefaultValue", kVFieldAttrPrivate)
        .Method<&DefaultValueAttribute::get_Value>("get_Value")
        .Override<&DefaultValueAttribute::Equals>("Equals")
        .Override<&DefaultValueAttribute::GetHashCode>("GetHashCode");
}
}
