/*
 * Builds a list by recursion over parent classes and nested classes. BuildScriptCommandList calls
 * itself for the parent on the same list, then gives each accepted field to AddFieldCommand. That
 * appends one command, passes arrays on to AddArrayFieldCommand, or has AppendNestedList build a
 * nested class in a temporary list and splice it in. The Backend type selects the function
 * pointers, while the key decides whether fields without references are left out. Commands run in
 * the order they are appended, so moving a step here reorders the transfer.
 */
#pragma once
#include <vector>

#include "Runtime/Mono/ScriptingClassTable.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/ScriptSerialization/ScriptFieldCommands.h"
#include "Runtime/ScriptSerialization/ScriptFieldInfo.h"
#include "Runtime/ScriptSerialization/ScriptTypeNames.h"

// Turns a script class into its command list for one backend: OnBeforeSerialize, the base
// classes' fields (most basic first), the class's own fields in declaration order with each nested
// class's commands inlined after its header command, OnAfterDeserialize.

struct ScriptCommandListBuilder
{
    ManagedClassPtr klass = nullptr;       // whose fields are listed
    ManagedClassPtr listedFor = nullptr;   // the class the list is built for
    const ScriptingClassTable* table = nullptr;
    int32_t depth = 0;
    ScriptTransferBackendKey key = 0;

    // Both klass and listedFor become the nested class, whereas the climb to a base class changes
    // klass alone. The key carries over, so a references-only build stays one at every depth.
    ScriptCommandListBuilder Nested(ManagedClassPtr nestedClass, int32_t nestedDepth) const
    {
        return ScriptCommandListBuilder { nestedClass, nestedClass, table, nestedDepth, key };
    }
};

template<class Backend>
void BuildScriptCommandList(const ScriptCommandListBuilder& builder, ScriptCommandList& list, bool derivedLevel, const ScriptFieldInfo* enclosing);

namespace ScriptCommandListBuilding
{
// The value class and kind start out as the field's own; AddArrayFieldCommand replaces them with
// the element's. For a reference field, AddFieldCommand also replaces typeName.
inline ScriptFieldDescriptor DescribeField(const ScriptFieldInfo& info)
{
    ScriptFieldDescriptor descriptor;
    descriptor.field = info.field;
    descriptor.name = info.name;
    descriptor.fieldClass = info.fieldClass;
    descriptor.typeName = info.fieldClass != nullptr ? GetManagedClassName(info.fieldClass) : "";
    descriptor.typeKind = info.typeKind;
    descriptor.offset = GetManagedFieldOffset(info.field);
    descriptor.metaFlags = info.metaFlags;
    descriptor.valueClass = info.fieldClass;
    descriptor.valueKind = info.typeKind;
    return descriptor;
}

inline void Append(ScriptCommandList& list, ScriptCommandFunction execute, const ScriptFieldDescriptor& descriptor)
{
    ScriptFieldCommand command;
    command.execute = execute;
    command.descriptor = descriptor;
    list.commands.push_back(command);
}

// Builds the nested class's list and appends its header command and its commands; nothing for an
// empty list in a references-only build.
template<class Backend>
void AppendNestedList(const ScriptCommandListBuilder& builder, ScriptCommandList& list, ManagedClassPtr nestedClass, int32_t nestedDepth,
                      const ScriptFieldInfo& enclosing, ScriptCommandFunction execute, ScriptFieldDescriptor descriptor)
{
    ScriptCommandList nested;
    // The flag goes down into the temporary list and comes back up after the build, so a warning
    // logged deeper down also counts for the fields that follow.
    nested.depthWarningReported = list.depthWarningReported;
    BuildScriptCommandList<Backend>(builder.Nested(nestedClass, nestedDepth), nested, false, &enclosing);
    list.depthWarningReported = list.depthWarningReported || nested.depthWarningReported;
    // A nested class with a serialization callback is not empty even without reference fields,
    // because callback commands are added whatever the key.
    if (IsReferencesOnlyKey(builder.key) && nested.commands.empty())
        return;
    // Counts the whole subtree and not just the direct fields. Without callbacks, a class with an
    // int and a further nested object of three ints gives 1 + 1 + 3 = 5, and the enclosing run
    // skips all five. Inner counts are relative, so they stay right after the copy below.
    descriptor.nestedCount = static_cast<int32_t>(nested.commands.size());
    Append(list, execute, descriptor);
    for (const ScriptFieldCommand& command : nested.commands)
        list.commands.push_back(command);
}

inline bool IsNestable(int32_t kind, ManagedClassPtr klass)
{
    return (kind == kVTypeValueType || kind == kVTypeClass) && IsSerializableNestedClass(klass);
}

template<class Backend>
void AddArrayFieldCommand(const ScriptCommandListBuilder& builder, const ScriptFieldInfo& info, ScriptCommandList& list)
{
    // A copy, because it goes to the nested build as the enclosing field, with the element's
    // class, kind and depth, while the descriptor goes on describing the array field itself.
    ScriptFieldInfo element = info;
    element.elementClass = ManagedArrayFieldView::ElementClass(info.fieldClass);
    if (element.elementClass == nullptr)
        return;
    element.elementKind = GetManagedTypeKind(GetManagedClassType(element.elementClass));
    // The array itself adds no extra level: at depth 2 its element class is built at depth 3, as a
    // directly nested object would be.
    element.depth = info.depth + 1;
    ScriptFieldDescriptor descriptor = DescribeField(info);
    descriptor.valueClass = element.elementClass;
    descriptor.valueKind = element.elementKind;
    const ScriptFieldKind kind = SelectScriptFieldKind(element.elementClass, element.elementKind, info.field, *builder.table, descriptor.metaFlags);
    if (kind != kScriptFieldNone)
    {
        descriptor.elementFunction = ScriptFieldCommands::ForKind<Backend>(kind, true);
        if (kind == kScriptFieldObjectReference)
            descriptor.elementTypeName = InternScriptReferenceTypeName(element.elementClass);
        if (!IsReferencesOnlyKey(builder.key) || ScriptFieldKindHoldsReferences(kind))
            Append(list, &ScriptFieldCommands::Array<Backend>, descriptor);
        // A recognised element kind ends here even when its command was left out; it must not fall
        // through to the nested-object case.
        return;
    }
    if (!IsNestable(element.elementKind, element.elementClass))
        return;
    descriptor.elementFunction = &ScriptFieldCommands::ArrayOfNestedObjectsElements<Backend>;
    descriptor.elementClassName = GetManagedClassName(element.elementClass);
    AppendNestedList<Backend>(builder, list, element.elementClass, element.depth, element, &ScriptFieldCommands::Array<Backend>, descriptor);
}

template<class Backend>
void AddFieldCommand(const ScriptCommandListBuilder& builder, const ScriptFieldInfo& info, ScriptCommandList& list)
{
    // Arrays and Lists branch off first because their kind is chosen from the element class, not
    // from the class of the field.
    if (IsScriptArrayClass(info.fieldClass))
    {
        AddArrayFieldCommand<Backend>(builder, info, list);
        return;
    }
    ScriptFieldDescriptor descriptor = DescribeField(info);
    const ScriptFieldKind kind = SelectScriptFieldKind(info.fieldClass, info.typeKind, info.field, *builder.table, descriptor.metaFlags);
    if (kind != kScriptFieldNone)
    {
        if (kind == kScriptFieldObjectReference)
            descriptor.typeName = InternScriptReferenceTypeName(info.fieldClass);
        if (!IsReferencesOnlyKey(builder.key) || ScriptFieldKindHoldsReferences(kind))
            Append(list, ScriptFieldCommands::ForKind<Backend>(kind, false), descriptor);
        return;
    }
    // Reached when no direct kind fits. A class that cannot be nested either adds no command, so
    // the field is not transferred.
    if (IsNestable(info.typeKind, info.fieldClass))
        AppendNestedList<Backend>(builder, list, info.fieldClass, info.depth + 1, info, &ScriptFieldCommands::NestedObject<Backend>, descriptor);
}

// One callback command when the class implements the interface method.
template<class Backend>
void AddSerializationCallbackCommand(const ScriptCommandListBuilder& builder, ScriptMethodRef interfaceMethod, ScriptCommandList& list,
                                     bool skipWhenWriting, bool skipWhenReading)
{
    ManagedClassPtr receiver = builder.table->iSerializationCallbackReceiver;
    if (receiver == nullptr || interfaceMethod.IsNull() || !IsManagedSubclassOf(builder.klass, receiver))
        return;
    // The interface method has to be resolved to the class's own implementation, and that lookup
    // starts from an object. The probe exists for this alone: no constructor is run on it here,
    // and the command keeps the method, not the object.
    ManagedObjectPtr probe = NewManagedObject(builder.klass);
    ManagedMethodPtr method = probe != nullptr ? GetManagedVirtualMethod(probe, interfaceMethod.method) : nullptr;
    if (method == nullptr)
        return;
    ScriptFieldCommand command;
    command.execute = &ScriptFieldCommands::SerializationCallback<Backend>;
    // The values follow the struct's order, reading before writing, which is the reverse of this
    // function's parameters. Both are bools, so a swap would still compile.
    command.callback = ScriptCallbackData { MakeScriptMethodRef(method), skipWhenReading, skipWhenWriting };
    list.commands.push_back(command);
}

// The climb through the base classes stops at these, so their own fields stay out of the list.
inline bool IsEngineRootClass(ManagedClassPtr klass, const ScriptingClassTable& table)
{
    return klass == table.monoBehaviour || klass == table.scriptableObject || klass == table.object;
}
}

template<class Backend>
void BuildScriptCommandList(const ScriptCommandListBuilder& builder, ScriptCommandList& list, bool derivedLevel, const ScriptFieldInfo* enclosing)
{
    using namespace ScriptCommandListBuilding;
    const ScriptingClassTable& table = *builder.table;
    // Base levels are built with derivedLevel true and add no callbacks; otherwise a base that
    // also implements the receiver would have them called twice. This callback is skipped when
    // reading, the one at the end when writing.
    if (!derivedLevel)
        AddSerializationCallbackCommand<Backend>(builder, table.iSerializationCallbackReceiver_OnBeforeSerialize, list, false, true);
    ManagedClassPtr parent = GetManagedClassParent(builder.klass);
    if (parent != nullptr && !IsEngineRootClass(parent, table))
    {
        // Changing a copy leaves this level's klass intact for its own fields. For C deriving from
        // B and B from A, the recursion reaches A before a field is appended, so the list runs A,
        // B, C.
        ScriptCommandListBuilder base = builder;
        base.klass = parent;
        BuildScriptCommandList<Backend>(base, list, true, nullptr);
    }
    std::vector<ManagedFieldPtr> fields;
    GetManagedClassFields(builder.klass, fields);
    for (ManagedFieldPtr field : fields)
    {
        ScriptFieldInfo info;
        if (info.Init(field, builder.klass, builder.depth, enclosing, list, table))
            AddFieldCommand<Backend>(builder, info, list);
    }
    // Appended last, so on a read it runs after the inherited fields, the class's own and those of
    // inlined nested objects have been handled.
    if (!derivedLevel)
        AddSerializationCallbackCommand<Backend>(builder, table.iSerializationCallbackReceiver_OnAfterDeserialize, list, true, false);
}
