#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Objects/ScriptingTypes.h"

// A script class's serialized fields as a flat list of fixed-size commands, one per field, built
// once per class and transfer backend and then run over instances without looking at the class.

// Which list: the low byte names the backend, the high byte marks a references-only list.
using ScriptTransferBackendKey = uint16_t;
enum ScriptTransferBackendId : uint8_t
{
    kScriptBackendRead = 1,
    kScriptBackendSwappedRead = 2,
    kScriptBackendWrite = 3,
    kScriptBackendCheckedRead = 5,
    kScriptBackendTypeTree = 6,
    kScriptBackendRemap = 7,
};
constexpr ScriptTransferBackendKey MakeScriptTransferBackendKey(uint8_t backend, bool referencesOnly)
{
    return static_cast<ScriptTransferBackendKey>(backend | (referencesOnly ? 0x100 : 0));
}
constexpr bool IsReferencesOnlyKey(ScriptTransferBackendKey key) { return (key & 0xff00) != 0; }

// Meta flags of script field nodes.
enum ScriptFieldMetaFlags : uint32_t
{
    kScriptFieldMetaFlag = 0x800,
    kScriptBoolMetaFlag = 0x100,
    kScriptCharMetaFlag = 0x2000000,
    kScriptVectorMetaFlag = 0x200000,
};

struct ScriptFieldCommand;
struct ScriptTransferState;
// The execute function of a command, and the element function of an array command.
using ScriptCommandFunction = void (*)(const ScriptFieldCommand& command, ScriptTransferState& state);

// What a command knows of its field.
struct ScriptFieldDescriptor
{
    ManagedFieldPtr field = nullptr;
    const char* name = nullptr;
    const char* typeName = nullptr;          // the field class's simple name (references: "PPtr<$Name>")
    ManagedClassPtr fieldClass = nullptr;
    int32_t typeKind = 0;
    int32_t offset = 0;                      // counts the 16-byte object header
    uint32_t metaFlags = 0;
    ManagedClassPtr valueClass = nullptr;    // the field class, or the element class of an array
    int32_t valueKind = 0;                   // the type kind, or the element kind of an array
    const char* elementClassName = nullptr;  // arrays of nested objects
    const char* elementTypeName = nullptr;   // arrays of references: "PPtr<$Element>"
    ScriptCommandFunction elementFunction = nullptr;
    int32_t nestedCount = 0;                 // commands after this one that belong to it
};

// The data of a serialization callback command (its descriptor stays empty).
struct ScriptCallbackData
{
    ScriptMethodRef method;
    bool skipWhenReading = false;
    bool skipWhenWriting = false;
};

struct ScriptFieldCommand
{
    ScriptCommandFunction execute = nullptr;
    ScriptFieldDescriptor descriptor;
    ScriptCallbackData callback;
};

struct ScriptCommandCursor
{
    const ScriptFieldCommand* first = nullptr;
    const ScriptFieldCommand* current = nullptr;
    const ScriptFieldCommand* end = nullptr;
    int32_t remaining = 0;
    int32_t total = 0;
};

// A managed array and the number of its elements that are transferred (a List's count); -1 when
// the field holds no array.
struct ManagedArrayHolder
{
    ManagedArrayPtr array = nullptr;
    int32_t count = -1;
};

// What a command runs on: a managed object (is-reference) or a struct's data inside one.
struct ScriptTransferState
{
    bool isReference = true;
    uint8_t* address = nullptr;
    ManagedClassPtr klass = nullptr;
    ScriptCommandCursor* cursor = nullptr;
    void* backend = nullptr;
    ManagedArrayHolder* arrayHolder = nullptr;

    uint8_t* FieldAddress(const ScriptFieldDescriptor& descriptor) const
    {
        return address + descriptor.offset - (isReference ? 0 : static_cast<int32_t>(kVObjectHeaderSize));
    }
    template<class Backend>
    Backend& Transfer() const { return *static_cast<Backend*>(backend); }
};

struct ScriptCommandList
{
    explicit ScriptCommandList(MemoryLabel label = kMemDynamicArray) : commands(label) {}

    dynamic_array<ScriptFieldCommand> commands;
    // The depth-limit warning was logged while this list (or one before it in its table) was built.
    bool depthWarningReported = false;
};

// Runs the cursor's commands from its current one to its end on the state's instance.
void RunScriptCommandRange(ScriptCommandCursor& cursor, ScriptTransferState& state);
// Runs a whole list on an instance.
void RunScriptCommandList(const ScriptCommandList& list, void* backend, bool isReference, uint8_t* address, ManagedClassPtr klass);
// The commands a nested-object or array command owns: a cursor over the next N commands, which
// the enclosing run then skips.
ScriptCommandCursor TakeOwnedCommands(const ScriptFieldCommand& command, ScriptTransferState& state);
