#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/Transfer/TransferOptions.h"

class Object;

// An object's stored fields in a byte array, without any file.
// Replaces the array's contents with the object's stored fields.
void WriteObjectToBytes(Object& object, dynamic_array<uint8_t>& bytes, TransferOptions options);
// Overwrites the object's fields from the array; false (after logging) when the bytes were too few
// or corrupt, in which case the object may be partly overwritten.
bool ReadObjectFromBytes(Object& object, const dynamic_array<uint8_t>& bytes, TransferOptions options);
