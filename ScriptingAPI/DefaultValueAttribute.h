#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoCoreTypes.h"

// QuorlEngine.Internal.DefaultValueAttribute: the value a parameter is declared to default to
// ("PlayMode.StopSameLayer", "0.3F"). Two of them are equal when they are of one class and hold
// equal values, two null values included.
namespace QuorlEngine
{
struct DefaultValueAttribute : VAttribute
{
    VObject* m_DefaultValue;

    static DefaultValueAttribute* New(VObject* value);
    VObject* get_Value() { return m_DefaultValue; }
    bool Equals(VObject* other);
    int32_t GetHashCode();
};

void RegisterDefaultValueAttributeClass(const char* image);
}
