/*
 * Remembers the bytes static fields start with and puts them back when the runtime ends.
 * KeepStaticInitialValue fills a map under a mutex, and ResetStaticState copies from it.
 */
#include "Platform/Vaxo/VaxoStaticState.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoMetadata.h"
#include "Runtime/Core/Threads/Mutex.h"

namespace Vaxo
{
namespace
{
struct StaticInitialValues
{
    Mutex mutex;
    // By the field's address: a class declared again (in another image) keeps the first value.
    std::map<void*, std::vector<uint8_t>> bytes;
};

StaticInitialValues& InitialValues()
{
    // Built on first use, so a call during another source file's static initialisation finds it
    // ready.
    static StaticInitialValues values;
    return values;
}
}

namespace Detail
{
void KeepStaticInitialValue(void* address, size_t size)
{
    StaticInitialValues& values = InitialValues();
    ScopedMutexLock lock(values.mutex);
    const auto* first = static_cast<const uint8_t*>(address);
    values.bytes.try_emplace(address, first, first + size);
}
}

void ResetStaticState()
{
    {
        StaticInitialValues& values = InitialValues();
        ScopedMutexLock lock(values.mutex);
        for (const auto& [address, bytes] : values.bytes)
            std::memcpy(address, bytes.data(), bytes.size());
    }
    // Constructors are marked as not run after the fields are restored; a constructor running
    // before the copy would have its results overwritten.
    for (VImage* image : GetImages())
        for (VClass* klass : image->classes)
            klass->classConstructorState.store(kVCctorNotRun);
}
}
