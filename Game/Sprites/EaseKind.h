#pragma once
#include <cstdint>

// The easing curves of the Vector3 tween pool.
namespace Game
{
enum class EaseKind : int32_t
{
    Linear = 0,
    InOutQuad = 1,
    InQuad = 2,
    OutQuad = 3,
    InOutCubic = 4,
    OutBounce = 5,
    InBack = 6,
    OutBack = 7,
    InOutBack = 8,
    OutElastic = 9,
};

void RegisterEaseKind(const char* image);
}
