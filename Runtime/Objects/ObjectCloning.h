#pragma once
#include <functional>

#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"

class Object;

// A deep copy of an object. A game object or a component brings the whole game-object hierarchy
// below that game object (depth first, the clone root without a parent); any other object is
// copied alone. References between the copied objects point at the clones afterwards, references
// outside stay. The clone is named after the source with "(Clone)" appended and woken with
// post-load mode 4. Null when something of the set has no factory.
Object* CloneObject(Object& source);
// The same, with the clone's transform placed at the world position and rotation before it wakes;
// beforeWake, when given, sees the placed clone before anything of it wakes.
Object* CloneObjectAt(Object& source, const Vector3f& position, const Quaternionf& rotation,
                      const std::function<void(Object& clone)>& beforeWake = nullptr);
