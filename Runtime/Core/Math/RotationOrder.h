#pragma once

// The order in which the three axis rotations of Euler angles are applied to a vector.
// kOrderZXY (z, then x, then y) is the engine's convention for Euler angles.
enum RotationOrder : int
{
    kOrderXYZ = 0,
    kOrderXZY = 1,
    kOrderYZX = 2,
    kOrderYXZ = 3,
    kOrderZXY = 4,
    kOrderZYX = 5,
    kRotationOrderCount = 6,
    kOrderEngineDefault = kOrderZXY
};
