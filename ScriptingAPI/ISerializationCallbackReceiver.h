#pragma once

// QuorlEngine.ISerializationCallbackReceiver: a script class (or a serializable class in its
// fields) that implements it hears OnBeforeSerialize before its fields are written and
// OnAfterDeserialize after they are read.
namespace QuorlEngine
{
struct ISerializationCallbackReceiver {};

void RegisterSerializationCallbackInterface(const char* image);
}
