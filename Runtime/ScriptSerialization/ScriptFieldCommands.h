#pragma once
#include <cstring>
#include <type_traits>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Curves/AnimationCurve.h"
#include "Runtime/Core/Math/Curves/Gradient.h"
#include "Runtime/Core/Math/RectOffsetRecord.h"
#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Mono/Bindings/BindingConventions.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/ScriptSerialization/ManagedArrayFieldView.h"
#include "Runtime/ScriptSerialization/ScriptFieldKind.h"
#include "Runtime/ScriptSerialization/ScriptReferenceResolution.h"
#include "Runtime/ScriptSerialization/ScriptValueLayouts.h"
#include "Runtime/ScriptSerialization/TransferScriptInstance.h"
#include "Runtime/Serialize/Transfer/ReferenceRemapTransfer.h"
#include "Runtime/Serialize/TypeTree/TypeTreeBuilder.h"
#include "Runtime/Serialize/TypeTree/TypeTreeCheckedReader.h"

// The command functions of every backend: one template per kind of field, instantiated for each
// transfer backend. Writers take values from the managed instance, readers put them back (making
// strings, arrays, lists and nested objects as needed), and the type-tree builder only describes.

template<class Backend>
inline constexpr bool kScriptDescribes = std::is_same_v<Backend, TypeTreeBuilder>;
// The reader that follows the stored tree: it finds fields by name and leaves absent ones as they are.
template<class Backend>
inline constexpr bool kScriptFollowsStoredTree = std::is_same_v<Backend, TypeTreeCheckedReader>;
// The visitor of references: its list holds only what can hold engine-object references.
template<class Backend>
inline constexpr bool kScriptRemaps = std::is_same_v<Backend, ReferenceRemapTransfer>;

// Whether the backend stores what it made back into the instance's fields.
template<class Backend>
bool StoresBack(const Backend& transfer)
{
    if constexpr (kScriptRemaps<Backend>)
        return transfer.WritesBack();
    else
        return kTransferReads<Backend>;
}

// Runs f with the field's meta flags added to those the remap functor sees; other backends just run f.
template<class Backend, class F>
void WithFieldMetaFlags(Backend& transfer, uint32_t metaFlags, F f)
{
    if constexpr (kScriptRemaps<Backend>)
        transfer.PushMetaFlags(metaFlags);
    f();
    if constexpr (kScriptRemaps<Backend>)
        transfer.PopMetaFlags();
}

namespace ScriptFieldCommands
{
// The value's bytes in place: scalars and the engine value types; 1- and 2-byte values align after.
template<class Backend, class Native>
void Value(const ScriptFieldCommand& command, ScriptTransferState& state)
{
    const ScriptFieldDescriptor& descriptor = command.descriptor;
    Backend& transfer = state.Transfer<Backend>();
    Native& value = *reinterpret_cast<Native*>(state.FieldAddress(descriptor));
    transfer.Transfer(value, descriptor.name, descriptor.metaFlags | kScriptValueNodeFlags<Native>);
    if constexpr (sizeof(Native) < sizeof(int32_t))
        transfer.Align();
}

template<class Backend>
void String(const ScriptFieldCommand& command, ScriptTransferState& state)
{
    const ScriptFieldDescriptor& descriptor = command.descriptor;
    Backend& transfer = state.Transfer<Backend>();
    ManagedStringPtr& slot = *reinterpret_cast<ManagedStringPtr*>(state.FieldAddress(descriptor));
    TempString text;
    if constexpr (!kTransferReads<Backend> && !kScriptDescribes<Backend>)
        if (slot != nullptr)
            text = std::string_view(ManagedStringToUtf8(slot));
    transfer.Transfer(text, descriptor.name, descriptor.metaFlags);
    // A new string every time; it ends at the first zero byte.
    if constexpr (kTransferReads<Backend>)
        if (LastFieldWasRead(transfer))
            slot = NewManagedStringUtf8(text.c_str());
}

// "PPtr<$Class>" with its file and path identifiers.
inline void DescribeScriptReference(TypeTreeBuilder& builder, const char* name, const char* typeName, const void* member, uint32_t metaFlags)
{
    builder.BeginField(name, typeName, member, metaFlags);
    int32_t fileID = 0;
    int64_t pathID = 0;
    builder.Transfer(fileID, "m_FileID", kScriptMemberHidden);
    builder.Transfer(pathID, "m_PathID", kScriptMemberHidden);
    builder.EndField();
}

// The object holding the state's fields; none for a struct's data.
inline ManagedObjectPtr OwnerOf(const ScriptTransferState& state)
{
    return state.isReference ? reinterpret_cast<ManagedObjectPtr>(state.address) : nullptr;
}

template<class Backend>
void ObjectReference(const ScriptFieldCommand& command, ScriptTransferState& state)
{
    const ScriptFieldDescriptor& descriptor = command.descriptor;
    Backend& transfer = state.Transfer<Backend>();
    ManagedObjectPtr& slot = *reinterpret_cast<ManagedObjectPtr*>(state.FieldAddress(descriptor));
    if constexpr (kScriptDescribes<Backend>)
        DescribeScriptReference(transfer, descriptor.name, descriptor.typeName, &slot, descriptor.metaFlags);
    else if constexpr (kScriptRemaps<Backend>)
        WithFieldMetaFlags(transfer, descriptor.metaFlags,
                           [&] { slot = RemapScriptReference(transfer, GetInstanceIDFromWrapper(slot), descriptor.valueClass, descriptor.name); });
    else
    {
        PPtr<Object> pointer(kTransferReads<Backend> ? kInstanceIDNone : GetInstanceIDFromWrapper(slot));
        transfer.Transfer(pointer, descriptor.name, descriptor.metaFlags);
        if constexpr (kTransferReads<Backend>)
            if (LastFieldWasRead(transfer))
                ReadScriptReference(pointer.GetInstanceID(), transfer.GetOptions(), OwnerOf(state), &slot, descriptor.valueClass, descriptor.name);
    }
}

// Makes a new object of the class and runs its default constructor (an exception is logged).
inline ManagedObjectPtr NewConstructedObject(ManagedClassPtr klass)
{
    ManagedObjectPtr object = NewManagedObject(klass);
    if (object != nullptr)
        RunManagedDefaultConstructorLogged(object);
    return object;
}

struct NestedTarget
{
    bool isReference = true;
    uint8_t* address = nullptr;
};

// The instance a nested-object command runs on. Structs are addressed inside their owner; a null
// class field gets a new constructed object, stored. The type tree describes without an owner
// through an unconstructed throwaway instance.
template<class Backend>
NestedTarget GetNestedObject(const ScriptFieldDescriptor& descriptor, const ScriptTransferState& state)
{
    if (IsManagedClassValueType(descriptor.fieldClass))
        return NestedTarget { false, state.FieldAddress(descriptor) };
    ManagedObjectPtr& slot = *reinterpret_cast<ManagedObjectPtr*>(state.FieldAddress(descriptor));
    if (slot == nullptr)
        slot = NewConstructedObject(descriptor.fieldClass);
    return NestedTarget { true, reinterpret_cast<uint8_t*>(slot) };
}

inline void RunOwnedCommands(ScriptCommandCursor& owned, const ScriptTransferState& state, const NestedTarget& target, ManagedClassPtr klass)
{
    ScriptTransferState nested;
    nested.isReference = target.isReference;
    nested.address = target.address;
    nested.klass = klass;
    nested.backend = state.backend;
    RunScriptCommandRange(owned, nested);
}

// A throwaway instance to describe a class's fields with (no constructor run, never stored).
inline NestedTarget DescriptionInstance(ManagedClassPtr klass)
{
    return NestedTarget { true, reinterpret_cast<uint8_t*>(NewManagedObject(klass)) };
}

template<class Backend>
void NestedObject(const ScriptFieldCommand& command, ScriptTransferState& state)
{
    const ScriptFieldDescriptor& descriptor = command.descriptor;
    ScriptCommandCursor owned = TakeOwnedCommands(command, state);
    if constexpr (kScriptFollowsStoredTree<Backend>)
        if (state.Transfer<Backend>().BeginField(descriptor.name, descriptor.typeName, nullptr, true) == TypeTreeCheckedReader::kFieldAbsent)
            return;
    const NestedTarget target = GetNestedObject<Backend>(descriptor, state);
    if constexpr (kScriptDescribes<Backend>)
        state.Transfer<Backend>().BeginField(descriptor.name, descriptor.typeName, nullptr, descriptor.metaFlags);
    if (target.address != nullptr)
        WithFieldMetaFlags(state.Transfer<Backend>(), descriptor.metaFlags, [&] { RunOwnedCommands(owned, state, target, descriptor.fieldClass); });
    if constexpr (kScriptDescribes<Backend> || kScriptFollowsStoredTree<Backend>)
        state.Transfer<Backend>().EndField();
}

// Arrays and Lists: the element function transfers the holder's elements; readers store what
// they made back into the field.
template<class Backend>
void Array(const ScriptFieldCommand& command, ScriptTransferState& state)
{
    const ScriptFieldDescriptor& descriptor = command.descriptor;
    ManagedArrayFieldView view;
    view.Init(state, descriptor);
    ManagedArrayHolder holder = view.Get();
    if constexpr (!kTransferReads<Backend> && !kScriptDescribes<Backend>)
        if (holder.count == -1)
            holder = ManagedArrayHolder { NewManagedArray(descriptor.valueClass, 0), 0 };
    ScriptTransferState elementState = state;
    elementState.arrayHolder = &holder;
    descriptor.elementFunction(command, elementState);
    if (StoresBack(state.Transfer<Backend>()) && holder.count != -1)
        view.Set(holder);
}

// The padding of an array by element size: after the whole array for 1- and 2-byte elements
// (byte-sized ones also mark the "Array" node).
template<class Backend, class Element>
void DescribeArrayOf(Backend& builder, const ScriptFieldDescriptor& descriptor)
{
    builder.BeginField(descriptor.name, "vector", nullptr, descriptor.metaFlags);
    builder.BeginArrayField("Array", "Array", nullptr, kNoTransferFlags);
    Element element {};
    if constexpr (std::is_same_v<Element, PPtr<Object>>)
        DescribeScriptReference(builder, "data", descriptor.elementTypeName, nullptr, kNoTransferFlags);
    else if constexpr (std::is_same_v<Element, TempString>)
        builder.Transfer(element, "data", kNoTransferFlags);
    else
        builder.Transfer(element, "data", kScriptValueNodeFlags<Element>);
    builder.EndArrayField();
    if constexpr (std::is_same_v<Element, uint8_t>)
        if (descriptor.valueKind != kVTypeI1)
            builder.Align();
    builder.EndField();
}

// The native array of a managed array's elements, and back. Scalars and value types are copied
// as one block: their managed slots have the native layout.
template<class Element>
inline constexpr bool kScriptElementIsPlainValue = !std::is_same_v<Element, TempString> && !std::is_same_v<Element, PPtr<Object>>;

template<class Element>
void CopyFromManaged(dynamic_array<Element>& values, const ManagedArrayHolder& holder)
{
    const int32_t count = holder.count > 0 ? holder.count : 0;
    if constexpr (kScriptElementIsPlainValue<Element>)
    {
        values.resize_uninitialized(static_cast<size_t>(count));
        if (count > 0)
            std::memcpy(values.data(), ManagedArrayElementAddress(holder.array, 0, sizeof(Element)), sizeof(Element) * static_cast<size_t>(count));
    }
    else
    {
        values.resize_initialized(static_cast<size_t>(count), Element {});
        for (int32_t i = 0; i < count; ++i)
        {
            if constexpr (std::is_same_v<Element, TempString>)
            {
                ManagedStringPtr text = reinterpret_cast<ManagedStringPtr>(GetManagedArrayElementRef(holder.array, i));
                if (text != nullptr)
                    values[i] = std::string_view(ManagedStringToUtf8(text));
            }
            else
                values[i] = PPtr<Object>(GetInstanceIDFromWrapper(GetManagedArrayElementRef(holder.array, i)));
        }
    }
}

// A managed array of the same length is filled in place (a List's item array when its count
// matches); otherwise a new array of exactly the stored length replaces it.
template<class Backend, class Element>
void CopyToManaged(const dynamic_array<Element>& values, ManagedArrayHolder& holder, const ScriptFieldDescriptor& descriptor, Backend& transfer)
{
    const int32_t count = static_cast<int32_t>(values.size());
    if (holder.count != count || holder.array == nullptr)
        holder = ManagedArrayHolder { NewManagedArray(descriptor.valueClass, count), count };
    if (holder.array == nullptr)
        return;
    if constexpr (kScriptElementIsPlainValue<Element>)
    {
        if (count > 0)
            std::memcpy(ManagedArrayElementAddress(holder.array, 0, sizeof(Element)), values.data(), sizeof(Element) * static_cast<size_t>(count));
    }
    else
    {
        for (int32_t i = 0; i < count; ++i)
        {
            if constexpr (std::is_same_v<Element, TempString>)
                SetManagedArrayElementRef(holder.array, i, reinterpret_cast<ManagedObjectPtr>(NewManagedStringUtf8(values[i].c_str())));
            else
                ReadScriptReference(values[i].GetInstanceID(), transfer.GetOptions(), reinterpret_cast<ManagedObjectPtr>(holder.array),
                                    static_cast<ManagedObjectPtr*>(ManagedArrayElementAddress(holder.array, i, sizeof(ManagedObjectPtr))),
                                    descriptor.valueClass, descriptor.name);
        }
    }
}

// The element function of arrays of scalars, strings, value types and references. Counts read
// from data are checked by the reader before any managed array is made.
template<class Backend, class Element>
void ArrayElements(const ScriptFieldCommand& command, ScriptTransferState& state)
{
    const ScriptFieldDescriptor& descriptor = command.descriptor;
    Backend& transfer = state.Transfer<Backend>();
    if constexpr (kScriptDescribes<Backend>)
    {
        DescribeArrayOf<Backend, Element>(transfer, descriptor);
        if constexpr (sizeof(Element) < sizeof(int32_t))
            transfer.Align();
    }
    else
    {
        dynamic_array<Element> values(kMemTempAlloc);
        if constexpr (!kTransferReads<Backend>)
            CopyFromManaged(values, *state.arrayHolder);
        transfer.Transfer(values, descriptor.name, descriptor.metaFlags);
        if constexpr (sizeof(Element) < sizeof(int32_t))
            transfer.Align();
        if constexpr (kTransferReads<Backend>)
            if (LastFieldWasRead(transfer))
                CopyToManaged(values, *state.arrayHolder, descriptor, transfer);
    }
}

// Element i of an array of nested objects: structs in place, a null class element replaced by a
// new constructed object.
inline NestedTarget NestedArrayElement(const ManagedArrayHolder& holder, int32_t index, ManagedClassPtr elementClass, bool valueType, int32_t elementSize)
{
    if (valueType)
        return NestedTarget { false, static_cast<uint8_t*>(ManagedArrayElementAddress(holder.array, index, elementSize)) };
    ManagedObjectPtr element = GetManagedArrayElementRef(holder.array, index);
    if (element == nullptr)
    {
        element = NewConstructedObject(elementClass);
        SetManagedArrayElementRef(holder.array, index, element);
    }
    return NestedTarget { true, reinterpret_cast<uint8_t*>(element) };
}

// A new array of the element class when the stored count differs from the holder's.
inline void ResizeHolder(ManagedArrayHolder& holder, int32_t count, ManagedClassPtr elementClass)
{
    if (holder.count != count || holder.array == nullptr)
        holder = ManagedArrayHolder { NewManagedArray(elementClass, count), count };
}

// Runs the element class's commands on elements 0 to count - 1; open(i) positions the backend on
// element i (false: skip it) and close() ends it.
template<class Open, class Close>
void RunOnEachElement(ManagedArrayHolder& holder, int32_t count, ScriptCommandCursor& owned, const ScriptTransferState& state,
                      ManagedClassPtr elementClass, Open open, Close close)
{
    if (holder.array == nullptr)
        return;
    const bool valueType = IsManagedClassValueType(elementClass);
    const int32_t elementSize = GetManagedArrayElementSize(elementClass);
    for (int32_t i = 0; i < count && i < holder.count; ++i)
    {
        if (!open(i))
            continue;
        owned.current = owned.first;
        const NestedTarget target = NestedArrayElement(holder, i, elementClass, valueType, elementSize);
        if (target.address != nullptr)
            RunOwnedCommands(owned, state, target, elementClass);
        close();
    }
}

// The stored array of nested objects, element by element as the stored tree lays them out.
inline void ReadStoredNestedObjectArray(TypeTreeCheckedReader& reader, const ScriptFieldDescriptor& descriptor, const ScriptTransferState& state,
                                        ScriptCommandCursor& owned)
{
    if (reader.BeginField(descriptor.name, descriptor.elementClassName, nullptr, true) == TypeTreeCheckedReader::kFieldAbsent)
        return;
    int32_t count = 0;
    if (reader.BeginElementArray("Array", "Array", count))
    {
        ManagedArrayHolder& holder = *state.arrayHolder;
        ResizeHolder(holder, count, descriptor.valueClass);
        RunOnEachElement(
            holder, count, owned, state, descriptor.valueClass,
            [&reader](int32_t) { return reader.BeginField("data", "Generic Mono", nullptr, true) != TypeTreeCheckedReader::kFieldAbsent; },
            [&reader] { reader.EndField(); });
        reader.EndArray();
    }
    reader.EndField();
}

template<class Backend>
void ArrayOfNestedObjectsElements(const ScriptFieldCommand& command, ScriptTransferState& state)
{
    const ScriptFieldDescriptor& descriptor = command.descriptor;
    Backend& transfer = state.Transfer<Backend>();
    ScriptCommandCursor owned = TakeOwnedCommands(command, state);
    if constexpr (kScriptDescribes<Backend>)
    {
        transfer.BeginField(descriptor.name, descriptor.elementClassName, nullptr, descriptor.metaFlags);
        transfer.BeginArrayField("Array", "Array", nullptr, kNoTransferFlags);
        transfer.BeginField("data", "Generic Mono", nullptr, kNoTransferFlags);
        const NestedTarget target = DescriptionInstance(descriptor.valueClass);
        if (target.address != nullptr)
            RunOwnedCommands(owned, state, target, descriptor.valueClass);
        transfer.EndField();
        transfer.EndArrayField();
        transfer.EndField();
    }
    else if constexpr (kScriptFollowsStoredTree<Backend>)
        ReadStoredNestedObjectArray(transfer, descriptor, state, owned);
    else
    {
        ManagedArrayHolder& holder = *state.arrayHolder;
        int32_t count = holder.count;
        transfer.TransferTypelessSize(count, "size");
        if constexpr (kTransferReads<Backend>)
            ResizeHolder(holder, count, descriptor.valueClass);
        WithFieldMetaFlags(transfer, descriptor.metaFlags, [&] {
            RunOnEachElement(holder, count, owned, state, descriptor.valueClass, [](int32_t) { return true; }, [] {});
        });
    }
}

// The references of an array, in index order under the field's meta flags; the elements become
// the objects of the functor's identifiers (the length never changes).
inline void RemapObjectReferenceElements(const ScriptFieldCommand& command, ScriptTransferState& state)
{
    const ScriptFieldDescriptor& descriptor = command.descriptor;
    ReferenceRemapTransfer& transfer = state.Transfer<ReferenceRemapTransfer>();
    const ManagedArrayHolder& holder = *state.arrayHolder;
    if (holder.array == nullptr)
        return;
    transfer.PushMetaFlags(descriptor.metaFlags);
    for (int32_t i = 0; i < holder.count; ++i)
    {
        const InstanceID id = GetInstanceIDFromWrapper(GetManagedArrayElementRef(holder.array, i));
        SetManagedArrayElementRef(holder.array, i, RemapScriptReference(transfer, id, descriptor.valueClass, descriptor.name));
    }
    transfer.PopMetaFlags();
}

// Script objects that wrap an engine value (AnimationCurve, Gradient, RectOffset, GUIStyle): the
// object owns the value through its first field, and its field is stored as that value. The
// commands convert through a temporary of their own and never replace or free the value an object
// owns. AfterRead (styles: their "InternalOnAfterDeserialize") runs on every object a read filled.
using ScriptConvertedAfterRead = void (*)(ManagedObjectPtr object);

// A null slot gets a new constructed object (so a null field is written as a fresh object's
// value); then the object's value is copied out. An object without its value gives the default.
template<class Native>
void ConvertToNative(ManagedClassPtr klass, ManagedObjectPtr& slot, Native& value)
{
    if (slot == nullptr)
        slot = NewConstructedObject(klass);
    if (const Native* owned = slot != nullptr ? NativeRecordField<Native>(slot) : nullptr)
        value = *owned;
}

// The value is copied into the slot's object; a null slot, or an object whose value was never made
// (its constructor failed), gets a new constructed object first.
template<class Native>
void ConvertToManaged(ManagedClassPtr klass, const Native& value, ManagedObjectPtr& slot)
{
    if (slot == nullptr || NativeRecordField<Native>(slot) == nullptr)
        slot = NewConstructedObject(klass);
    if (Native* owned = slot != nullptr ? NativeRecordField<Native>(slot) : nullptr)
        *owned = value;
}

template<ScriptConvertedAfterRead AfterRead>
void RunAfterRead(ManagedObjectPtr object)
{
    if constexpr (AfterRead != nullptr)
        if (object != nullptr)
            AfterRead(object);
}

// Readers fill the field when the value was read; a remap pass always does, after its functor
// has seen the value's references (a null field thereby receives a new object).
template<class Backend>
bool StoresConvertedValue(Backend& transfer)
{
    if constexpr (kTransferReads<Backend>)
        return LastFieldWasRead(transfer);
    else
        return kScriptRemaps<Backend>;
}

template<class Backend, class Native, ScriptConvertedAfterRead AfterRead = nullptr>
void ConvertedValue(const ScriptFieldCommand& command, ScriptTransferState& state)
{
    const ScriptFieldDescriptor& descriptor = command.descriptor;
    Backend& transfer = state.Transfer<Backend>();
    ManagedObjectPtr& field = *reinterpret_cast<ManagedObjectPtr*>(state.FieldAddress(descriptor));
    Native value;
    if constexpr (!kTransferReads<Backend> && !kScriptDescribes<Backend>)
    {
        ManagedObjectPtr slot = field;   // the field itself stays null
        ConvertToNative(descriptor.fieldClass, slot, value);
    }
    transfer.Transfer(value, descriptor.name, descriptor.metaFlags);
    if (StoresConvertedValue(transfer))
    {
        ConvertToManaged(descriptor.fieldClass, value, field);
        RunAfterRead<AfterRead>(field);
    }
}

// Null elements are stored as the default value and stay null; reading makes an array of the
// stored length when the field's differs, and objects where its elements are null.
template<class Native>
void ConvertArrayToNative(const ManagedArrayHolder& holder, ManagedClassPtr elementClass, dynamic_array<Native>& values)
{
    const int32_t count = holder.count > 0 && holder.array != nullptr ? holder.count : 0;
    values.resize_initialized(static_cast<size_t>(count), Native());
    for (int32_t i = 0; i < count; ++i)
        if (ManagedObjectPtr element = GetManagedArrayElementRef(holder.array, i))
            ConvertToNative(elementClass, element, values[i]);
}

template<class Native, ScriptConvertedAfterRead AfterRead>
void ConvertArrayToManaged(const dynamic_array<Native>& values, ManagedArrayHolder& holder, ManagedClassPtr elementClass)
{
    const int32_t count = static_cast<int32_t>(values.size());
    ResizeHolder(holder, count, elementClass);
    if (holder.array == nullptr)
        return;
    for (int32_t i = 0; i < count; ++i)
    {
        ManagedObjectPtr element = GetManagedArrayElementRef(holder.array, i);
        ConvertToManaged(elementClass, values[i], element);
        SetManagedArrayElementRef(holder.array, i, element);
    }
    for (int32_t i = 0; i < count; ++i)
        RunAfterRead<AfterRead>(GetManagedArrayElementRef(holder.array, i));
}

template<class Backend, class Native, ScriptConvertedAfterRead AfterRead = nullptr>
void ConvertedArrayElements(const ScriptFieldCommand& command, ScriptTransferState& state)
{
    const ScriptFieldDescriptor& descriptor = command.descriptor;
    Backend& transfer = state.Transfer<Backend>();
    if constexpr (kScriptDescribes<Backend>)
        DescribeArrayOf<Backend, Native>(transfer, descriptor);
    else
    {
        dynamic_array<Native> values(kMemTempAlloc);
        if constexpr (!kTransferReads<Backend>)
            ConvertArrayToNative(*state.arrayHolder, descriptor.valueClass, values);
        transfer.Transfer(values, descriptor.name, descriptor.metaFlags);
        if (StoresConvertedValue(transfer))
            ConvertArrayToManaged<Native, AfterRead>(values, *state.arrayHolder, descriptor.valueClass);
    }
}

// OnBeforeSerialize runs when writing, OnAfterDeserialize when reading; the type tree calls neither.
template<class Backend>
void SerializationCallback(const ScriptFieldCommand& command, ScriptTransferState& state)
{
    if constexpr (kScriptDescribes<Backend>)
        return;
    // A remap pass is a write, except that one which writes back also hears OnAfterDeserialize.
    bool skip = kTransferReads<Backend> ? command.callback.skipWhenReading : command.callback.skipWhenWriting;
    if constexpr (kScriptRemaps<Backend>)
        skip = skip && !state.Transfer<Backend>().WritesBack();
    if (skip)
        return;
    if (state.isReference)
    {
        ScriptingInvocationNoArgs(reinterpret_cast<ManagedObjectPtr>(state.address), command.callback.method).Invoke();
        return;
    }
    // A struct's methods run on a box of its value: what the callback changes is copied back into
    // the owner, where the struct lives.
    ManagedObjectPtr boxed = BoxManagedValue(state.klass, state.address);
    if (boxed == nullptr)
        return;
    ScriptingInvocationNoArgs(boxed, command.callback.method).Invoke();
    std::memcpy(state.address, UnboxManagedValue(boxed), GetManagedClassInstanceSize(state.klass) - kVObjectHeaderSize);
}

template<class Backend>
ScriptCommandFunction ForStoredKind(ScriptFieldKind kind, bool element)
{
    switch (kind)
    {
        case kScriptFieldBool:
        case kScriptFieldByte: return element ? &ArrayElements<Backend, uint8_t> : &Value<Backend, uint8_t>;
        case kScriptFieldSByte: return element ? &ArrayElements<Backend, int8_t> : &Value<Backend, int8_t>;
        case kScriptFieldChar:
        case kScriptFieldUInt16: return element ? &ArrayElements<Backend, uint16_t> : &Value<Backend, uint16_t>;
        case kScriptFieldInt16: return element ? &ArrayElements<Backend, int16_t> : &Value<Backend, int16_t>;
        case kScriptFieldInt32: return element ? &ArrayElements<Backend, int32_t> : &Value<Backend, int32_t>;
        case kScriptFieldUInt32: return element ? &ArrayElements<Backend, uint32_t> : &Value<Backend, uint32_t>;
        case kScriptFieldInt64: return element ? &ArrayElements<Backend, int64_t> : &Value<Backend, int64_t>;
        case kScriptFieldUInt64: return element ? &ArrayElements<Backend, uint64_t> : &Value<Backend, uint64_t>;
        case kScriptFieldSingle: return element ? &ArrayElements<Backend, float> : &Value<Backend, float>;
        case kScriptFieldDouble: return element ? &ArrayElements<Backend, double> : &Value<Backend, double>;
        case kScriptFieldString: return element ? &ArrayElements<Backend, TempString> : &String<Backend>;
        case kScriptFieldVector3: return element ? &ArrayElements<Backend, ScriptVector3f> : &Value<Backend, ScriptVector3f>;
        case kScriptFieldVector2: return element ? &ArrayElements<Backend, ScriptVector2f> : &Value<Backend, ScriptVector2f>;
        case kScriptFieldVector4: return element ? &ArrayElements<Backend, ScriptVector4f> : &Value<Backend, ScriptVector4f>;
        case kScriptFieldRect: return element ? &ArrayElements<Backend, Rectf> : &Value<Backend, Rectf>;
        case kScriptFieldQuaternion: return element ? &ArrayElements<Backend, ScriptQuaternionf> : &Value<Backend, ScriptQuaternionf>;
        case kScriptFieldMatrix4x4: return element ? &ArrayElements<Backend, ScriptMatrix4x4f> : &Value<Backend, ScriptMatrix4x4f>;
        case kScriptFieldBounds: return element ? &ArrayElements<Backend, ScriptAABB> : &Value<Backend, ScriptAABB>;
        case kScriptFieldColor: return element ? &ArrayElements<Backend, ScriptColorRGBAf> : &Value<Backend, ScriptColorRGBAf>;
        case kScriptFieldColor32: return element ? &ArrayElements<Backend, ScriptColorRGBA32> : &Value<Backend, ScriptColorRGBA32>;
        case kScriptFieldLayerMask: return element ? &ArrayElements<Backend, ScriptBitField> : &Value<Backend, ScriptBitField>;
        case kScriptFieldObjectReference: return element ? &ArrayElements<Backend, PPtr<Object>> : &ObjectReference<Backend>;
        case kScriptFieldAnimationCurve:
            return element ? &ConvertedArrayElements<Backend, AnimationCurve> : &ConvertedValue<Backend, AnimationCurve>;
        case kScriptFieldGradient: return element ? &ConvertedArrayElements<Backend, Gradient> : &ConvertedValue<Backend, Gradient>;
        case kScriptFieldRectOffset:
            return element ? &ConvertedArrayElements<Backend, RectOffsetRecord> : &ConvertedValue<Backend, RectOffsetRecord>;
        case kScriptFieldGUIStyle: return GUIStyleConverterCommand(kScriptBackendKey<Backend> & 0xff, element);
        case kScriptFieldNone: break;
    }
    return nullptr;
}

// The command of a field (element: an array's element function) of the kind; the remap backend
// has commands only for kinds that hold references.
template<class Backend>
ScriptCommandFunction ForKind(ScriptFieldKind kind, bool element)
{
    if constexpr (kScriptRemaps<Backend>)
    {
        if (kind == kScriptFieldGUIStyle)
            return GUIStyleConverterCommand(kScriptBackendRemap, element);
        if (!ScriptFieldKindHoldsReferences(kind))
            return nullptr;
        return element ? &RemapObjectReferenceElements : &ObjectReference<Backend>;
    }
    else
        return ForStoredKind<Backend>(kind, element);
}
}
