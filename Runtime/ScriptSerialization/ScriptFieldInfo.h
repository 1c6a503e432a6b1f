#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Objects/ScriptingTypes.h"

struct ScriptCommandList;
struct ScriptingClassTable;

// Fields of class kind (and arrays) at this depth or deeper are cut; the warning calls the
// deepest depth still listed the limit.
constexpr int32_t kScriptFieldDepthCut = 8;
constexpr int32_t kScriptFieldDepthLimit = kScriptFieldDepthCut - 1;

// One candidate field while a command list is built.
struct ScriptFieldInfo
{
    ManagedFieldPtr field = nullptr;
    ManagedClassPtr fieldClass = nullptr;
    ManagedTypePtr type = nullptr;
    int32_t typeKind = 0;
    uint32_t attributes = 0;
    const char* name = nullptr;
    uint32_t metaFlags = 0;
    int32_t depth = 0;
    // The field holding the object whose fields these are; none at the top and for base classes.
    const ScriptFieldInfo* enclosing = nullptr;
    ManagedClassPtr elementClass = nullptr;
    int32_t elementKind = 0;

    // Fills the info from the field; answers whether the field is serialized at all.
    bool Init(ManagedFieldPtr managedField, ManagedClassPtr listedClass, int32_t fieldDepth, const ScriptFieldInfo* enclosingField,
              ScriptCommandList& list, const ScriptingClassTable& table);
};

// Whether a struct or class can be stored nested in a script's fields: serializable, concrete, not
// an interface, and from one of the script images the MonoManager loaded.
bool IsSerializableNestedClass(ManagedClassPtr klass);
// Whether the class is an array or the core library's List<T>.
bool IsScriptArrayClass(ManagedClassPtr klass);
// "N::C.f" for a field declared by class C of namespace N, "C.f" without a namespace.
std::string FormatScriptFieldPath(const ScriptFieldInfo& info);
