#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoGCHandle.h"
#include "Platform/Vaxo/VaxoMetadata.h"
#include "Platform/Vaxo/VaxoThread.h"

// The handles through which the engine talks about the runtime's objects and records. All are
// plain pointers owned by the runtime; the engine never frees them.
typedef VObject* ManagedObjectPtr;
typedef VString* ManagedStringPtr;
typedef VArray* ManagedArrayPtr;
typedef VClass* ManagedClassPtr;
typedef VType* ManagedTypePtr;
typedef VMethod* ManagedMethodPtr;
typedef VField* ManagedFieldPtr;
typedef VImage* ManagedImagePtr;
typedef VDomain* ManagedDomainPtr;
typedef VThread* ManagedThreadPtr;

// One managed method; a null method means the method is absent.
struct ScriptMethodRef
{
    ManagedMethodPtr method = nullptr;

    bool IsNull() const { return method == nullptr; }
    explicit operator bool() const { return method != nullptr; }
    bool operator==(const ScriptMethodRef&) const = default;
};

inline ScriptMethodRef MakeScriptMethodRef(ManagedMethodPtr method) { return ScriptMethodRef { method }; }
