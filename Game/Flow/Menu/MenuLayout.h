#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoObject.h"
#include "ScriptingAPI/Vectors.h"

// The menu's position table (a static class): floats read as three-float vectors at float
// indices, written by Fill on the first use of the class from the screen figures of that moment.
namespace Game
{
struct MenuLayout : VObject
{
    static constexpr int32_t kFloatCount = 107;

    static inline VArrayOf<float>* values = nullptr;

    static void Fill();
    static float At(int32_t index);
    // The vector of the floats at index, index + 1 and index + 2.
    static QuorlEngine::Vector3 Vector(int32_t index);
};

// The stage position table (a static class), read the same way; its figures build on
// MenuLayout's far-right offset (98-100), so its initialisation fills MenuLayout first.
struct StageLayout : VObject
{
    static constexpr int32_t kFloatCount = 51;

    static inline VArrayOf<float>* values = nullptr;

    static void Fill();
    static QuorlEngine::Vector3 Vector(int32_t index);
};

void RegisterMenuLayoutClasses(const char* image);
}
