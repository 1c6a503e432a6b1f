#pragma once
#include <cstdint>
#include <vector>

#include "Platform/Vaxo/VaxoObject.h"

// One MS-NRBF stream of the object graph below `root`: serializable script class instances with
// primitive, string, object and class members, strings, and single-dimension arrays of
// primitives, strings and objects. Each object is written once (shared and cyclic references
// become member references). Raises SerializationException for anything else, before any byte
// leaves the writer.
namespace Game::Nrbf
{
std::vector<uint8_t> WriteStream(VObject* root);
}
