#pragma once
#include <cstddef>
#include <cstdint>

#include "Platform/Vaxo/VaxoObject.h"

// The object graph of one MS-NRBF stream. Only the classes the save files write are built:
// registered serializable script classes whose stored members match the stream's by name and
// type, strings, boxed primitives, and single-dimension arrays of primitives, strings and
// objects. Any other record, an unknown class, a member of the wrong type, a reference that
// leads nowhere or a stream cut short raises SerializationException; no constructor runs.
namespace Game::Nrbf
{
VObject* ReadStream(const uint8_t* bytes, size_t size);
}
