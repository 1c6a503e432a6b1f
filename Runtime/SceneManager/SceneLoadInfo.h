#pragma once
#include <cstdint>

#include "Runtime/Core/Strings/EngineString.h"

// A scene request resolved to its files.
struct SceneLoadInfo
{
    EngineString path;
    EngineString levelFile; // the serialized file holding the scene's objects
    EngineString sharedAssetsPath;
    int32_t buildIndex = -1;
};
