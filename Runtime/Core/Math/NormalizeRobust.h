#pragma once
#include "Runtime/Core/Math/Vector3f.h"

// Normalises without overflow or underflow by dividing out the largest component first.
// Components within 1e-5 of zero count as zero; a zero vector gives (0, 1, 0) and invLength 0.
Vector3f NormalizeRobust(const Vector3f& v, float& invLength);
