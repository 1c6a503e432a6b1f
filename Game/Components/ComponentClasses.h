#pragma once

namespace Game
{
// The small script components that scenes and prefabs carry.
void RegisterComponentClasses(const char* image);
}
