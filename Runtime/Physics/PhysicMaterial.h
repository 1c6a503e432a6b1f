#pragma once

// The physics-material asset that the physics settings' default material names. No class of this
// kind is registered, so such references resolve to nothing; the name types the stored reference.
class PhysicMaterial
{
public:
    static const char* GetClassNameStatic() { return "PhysicMaterial"; }
};
