#pragma once

// The attributes that steer which script fields are stored: QuorlEngine.SerializeField (a private
// field is stored), QuorlEngine.SerializePrivateVariables (every private field of the class is)
// and QuorlEngine.Serialization.FormerlySerializedAsAttribute (stored data may still use the old
// name). Script classes name them through the declaration form's field options, so they are the
// first classes of the engine image.
namespace QuorlEngine
{
void RegisterSerializationAttributeClasses(const char* image);
}
