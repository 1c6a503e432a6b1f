#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoMetadata.h"

struct VString;

// Enum.Parse by member name: the member of the enum class whose name is the text (ASCII letters
// compared without case when asked), in declaration order.
namespace Vaxo
{
bool TryParseEnum(const VClass* enumClass, const VString* text, bool ignoreCase, int64_t* value);
}
