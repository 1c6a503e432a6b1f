/*
 * Resolves an animated property path to a table index through its hash, then reads or writes the
 * value through the function pointers stored at that index. Register fills parallel arrays;
 * MatchAttribute turns a path into a hash, BindTarget turns the hash into an index plus an object,
 * and the float accessors use that index without another search. Entries are not removed or
 * reordered, so a bound index stays valid as long as the table. Object references are not handled:
 * their curves are refused and their accessors do nothing.
 */
#include "Runtime/Objects/GenericPropertyBinding.h"

#include <cstring>

#include "Runtime/Core/Hash/Crc32.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"

namespace
{
uint32_t PathHash(const char* path, size_t length)
{
    return CrcFinalize(CrcUpdate(CrcInit(), path, length));
}
}

bool GenericPropertyBinding::Register(const char* path, int32_t valueType, Getter getter, Setter setter)
{
    if (m_Count == kCapacity)
    {
        ErrorString(FormatString("Cannot register the animatable property '%s': all %d entries of its class are taken.", path,
                                 kCapacity));
        return false;
    }
    m_PathHashes[m_Count] = PathHash(path, std::strlen(path));
    m_Getters[m_Count] = getter;
    m_Setters[m_Count] = setter;
    m_ValueTypes[m_Count] = valueType;
    m_Paths[m_Count] = path;
    ++m_Count;
    return true;
}

int GenericPropertyBinding::IndexOfHash(uint32_t pathHash) const
{
    // The first match wins, so a path registered twice is served by its earlier entry.
    for (int i = 0; i < m_Count; ++i)
        if (m_PathHashes[i] == pathHash)
            return i;
    return -1;
}

float GenericPropertyBinding::ReadFloat(const BoundProperty& bound) const
{
    // The index is used unchecked: it must come from a BindTarget call that did not answer
    // kUnboundValueType.
    return m_Getters[bound.target](*bound.targetObject);
}

void GenericPropertyBinding::WriteFloat(const BoundProperty& bound, float value) const
{
    const size_t index = size_t(bound.target);
    // The setter of a bool property receives exactly 0 or 1, whatever value the curve has between
    // its keys.
    if (m_ValueTypes[index] == kBoolValueType)
        value = AnimatedFloatIsTrue(value) ? 1.0f : 0.0f;
    m_Setters[index](*bound.targetObject, value);
}

void GenericPropertyBinding::WriteReference(const BoundProperty&, InstanceID) const {}

InstanceID GenericPropertyBinding::ReadReference(const BoundProperty&) const
{
    return kInstanceIDNone;
}

bool GenericPropertyBinding::MatchAttribute(const std::string& attributeName, bool isPPtrCurve, GenericBinding& binding) const
{
    const uint32_t hash = PathHash(attributeName.data(), attributeName.size());
    if (isPPtrCurve || IndexOfHash(hash) < 0)
        return false;
    binding.attribute = hash;
    return true;
}

int32_t GenericPropertyBinding::BindTarget(Object& component, const GenericBinding& binding, BoundProperty& bound) const
{
    const int index = IndexOfHash(binding.attribute);
    // On a miss, bound is left untouched.
    if (index < 0)
        return kUnboundValueType;
    bound.target = uint64_t(index);
    bound.targetObject = &component;
    return m_ValueTypes[index];
}

std::string GenericPropertyBinding::AttributeFromPropertyPath(Object&, const char* propertyPath) const
{
    return IndexOfHash(PathHash(propertyPath, std::strlen(propertyPath))) >= 0 ? std::string(propertyPath) : std::string();
}

std::string GenericPropertyBinding::PropertyPathFromBound(const BoundProperty& bound) const
{
    return bound.target < uint64_t(m_Count) ? m_Paths[bound.target] : std::string();
}
