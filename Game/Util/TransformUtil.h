#pragma once
#include "Platform/Vaxo/VaxoObject.h"

namespace QuorlEngine
{
struct Transform;
}

namespace Game
{
struct TransformUtil : VObject
{
    // Puts the child at the parent's origin at scale 1, turned as the parent is turned within its
    // own parent; with no parent the child goes to the scene's root and keeps its rotation.
    static void AttachTo(QuorlEngine::Transform* child, QuorlEngine::Transform* parent);
};

void RegisterTransformUtilClass(const char* image);
}
