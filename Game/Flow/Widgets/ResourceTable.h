#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "ScriptingAPI/MonoBehaviour.h"
#include "ScriptingAPI/ScriptableObject.h"

namespace Game
{
// The asset a resource table reads: its entries' values, in order.
struct ResourceTableAsset : QuorlEngine::ScriptableObject
{
    VArrayOf<int32_t>* entries;
};

// A lookup table kept in the resources: loaded on first use and kept until Unload.
struct ResourceTable : QuorlEngine::MonoBehaviour
{
    static inline ResourceTableAsset* table = nullptr;

    static void EnsureLoaded();
    // The value of entry `index`; a table missing from the resources is a null-reference failure
    // and an index past its entries an index failure.
    static int32_t Get(int32_t index);
    static void Unload();
};

void RegisterResourceTableClasses(const char* image);
}
