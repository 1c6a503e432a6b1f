#pragma once

namespace QuorlEngine
{
// The immediate-mode GUI's classes, in declaration order; after ScriptableObject, which the skin
// derives from.
void RegisterIMGUIClasses(const char* image);
}
