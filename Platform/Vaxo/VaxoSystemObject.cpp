/*
 * Supplies equality, hashing and text for plain objects, strings, enums and boxed primitives, plus
 * the entry points that call them on an object of unknown class. ObjectToString, ObjectEquals and
 * ObjectHashCode find the System.Object method once, cache it, and dispatch to the object's own
 * override. Each Equals is paired with a GetHashCode over the same data, so that equal objects
 * hash alike; a change to one needs the matching change in the other. Type objects are made on
 * demand, one for each class, and stored in the class.
 */
#include "Platform/Vaxo/VaxoSystemObject.h"

#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoHeap.h"
#include "Platform/Vaxo/VaxoNumberFormat.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoStringFormat.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"
#include "Runtime/Core/Threads/Mutex.h"

namespace
{
const VMethod* ObjectMethod(const char* name, int32_t paramCount)
{
    return Vaxo::FindMethod(VClassOf<VObject>::Get(), name, paramCount);
}

// Hashtables and dictionaries hash and compare every key they look up through these methods: the
// records of System.Object's methods live as long as the runtime, so each is looked up by name
// once it is declared.
const VMethod* CachedObjectMethod(std::atomic<const VMethod*>& cache, const char* name, int32_t paramCount)
{
    // Threads may race here without harm: they look up the same record and store the same pointer.
    // A null result is not kept as an answer, so the next call looks again.
    const VMethod* method = cache.load(std::memory_order_acquire);
    if (method == nullptr)
    {
        method = ObjectMethod(name, paramCount);
        cache.store(method, std::memory_order_release);
    }
    return method;
}

VString* FormatText(const char* format, auto value)
{
    // 64 bytes are ample, as the longest 64-bit decimal takes 20 characters and a terminator.
    char text[64];
    std::snprintf(text, sizeof(text), format, value);
    return Vaxo::NewStringUtf8(text);
}

VString* FormatValue(bool value) { return Vaxo::NewStringUtf8(value ? "True" : "False"); }
VString* FormatValue(char16_t value) { return Vaxo::NewString(&value, 1); }
VString* FormatValue(int8_t value) { return FormatText("%d", value); }
VString* FormatValue(uint8_t value) { return FormatText("%u", value); }
VString* FormatValue(int16_t value) { return FormatText("%d", value); }
VString* FormatValue(uint16_t value) { return FormatText("%u", value); }
VString* FormatValue(int32_t value) { return FormatText("%" PRId32, value); }
VString* FormatValue(uint32_t value) { return FormatText("%" PRIu32, value); }
VString* FormatValue(int64_t value) { return FormatText("%" PRId64, value); }
VString* FormatValue(uint64_t value) { return FormatText("%" PRIu64, value); }
// Floating-point values go through FormatNumber with an empty format instead of printf, so
// ToString and formatted output share one number formatter.
VString* FormatValue(float value) { return Vaxo::NewStringUtf8(Vaxo::FormatNumber(Vaxo::FormattableNumber::Of(value), "").c_str()); }
VString* FormatValue(double value) { return Vaxo::NewStringUtf8(Vaxo::FormatNumber(Vaxo::FormattableNumber::Of(value), "").c_str()); }
VString* FormatValue(void* value) { return FormatText("%" PRIdPTR, reinterpret_cast<intptr_t>(value)); }
}

bool VSystemObject::Equals(VObject* other) { return this == other; }
int32_t VSystemObject::GetHashCode() { return Vaxo::GetIdentityHashCode(this); }

VString* VSystemObject::ToString()
{
    char* name = Vaxo::GetTypeName(&klass->byValType);
    VString* text = Vaxo::NewStringUtf8(name);
    // The name is a block that has to be freed here, after its text has been copied into the
    // managed string.
    Vaxo::FreeMemoryBlock(name);
    return text;
}

VObject* VSystemObject::GetType() { return Vaxo::GetSystemType(klass); }

bool VSystemString::Equals(VObject* other)
{
    // The class test comes before the cast, so another kind of object is never read as a string.
    return other != nullptr && other->klass == klass && Vaxo::StringEquals(this, static_cast<VString*>(other));
}

int32_t VSystemString::GetHashCode() { return Vaxo::StringHashCode(this); }

bool VSystemEnum::Equals(VObject* other)
{
    // A boxed enum keeps its value right after the object header, so the instance size less the
    // header is the value's size. The class test before memcmp ensures that the other object has
    // as many bytes to read.
    const size_t size = static_cast<size_t>(klass->instanceSize) - kVObjectHeaderSize;
    return other != nullptr && other->klass == klass
        && std::memcmp(reinterpret_cast<const uint8_t*>(this) + kVObjectHeaderSize, reinterpret_cast<const uint8_t*>(other) + kVObjectHeaderSize, size) == 0;
}

int32_t VSystemEnum::GetHashCode()
{
    // Starting from zero leaves the bytes beyond a narrow value clear, so the hash depends on the
    // value alone. The high half is folded into the low one: 0x100000002 gives 2 ^ 1 = 3.
    int64_t value = 0;
    const size_t size = static_cast<size_t>(klass->instanceSize) - kVObjectHeaderSize;
    std::memcpy(&value, reinterpret_cast<const uint8_t*>(this) + kVObjectHeaderSize, size < sizeof(value) ? size : sizeof(value));
    return static_cast<int32_t>(value ^ (value >> 32));
}

VString* VSystemEnum::ToString()
{
    // Members were declared with their values widened as signed numbers; the boxed value is
    // widened the same way to compare.
    const size_t size = static_cast<size_t>(klass->instanceSize) - kVObjectHeaderSize;
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(this) + kVObjectHeaderSize;
    int64_t value = 0;
    switch (size)
    {
        // Sign extension matters here: a one-byte 0xFF becomes -1, the form in which its member
        // was declared, while zero extension would give 255 and find no name.
        case 1: value = *reinterpret_cast<const int8_t*>(bytes); break;
        case 2: { int16_t narrow; std::memcpy(&narrow, bytes, sizeof(narrow)); value = narrow; break; }
        case 4: { int32_t narrow; std::memcpy(&narrow, bytes, sizeof(narrow)); value = narrow; break; }
        default: std::memcpy(&value, bytes, sizeof(value)); break;
    }
    // When several members share a value, the first in the list gives the name. Combined values
    // are not taken apart: with members 1 and 2 alone, the value 3 prints as "3".
    for (const VEnumMember& member : klass->enumMembers)
        if (member.value == value)
            return Vaxo::NewStringUtf8(member.name);
    char digits[24];
    std::snprintf(digits, sizeof(digits), "%" PRId64, value);
    return Vaxo::NewStringUtf8(digits);
}

template<class T>
bool VBoxed<T>::Equals(VObject* other)
{
    // Compares the bytes of the value, the same ones GetHashCode folds. The classes must match
    // first, so a boxed int 1 does not equal a boxed long 1.
    return other != nullptr && other->klass == klass && std::memcmp(&value, &static_cast<VBoxed<T>*>(other)->value, sizeof(T)) == 0;
}

template<class T>
int32_t VBoxed<T>::GetHashCode()
{
    uint64_t bits = 0;
    // A narrow value fills part of the zeroed word. For the double 1.0, bits 0x3FF0000000000000
    // fold to 0x3FF00000.
    std::memcpy(&bits, &value, sizeof(T) < sizeof(bits) ? sizeof(T) : sizeof(bits));
    return static_cast<int32_t>(bits ^ (bits >> 32));
}

template<class T>
VString* VBoxed<T>::ToString() { return FormatValue(value); }

template<class T>
VString* VBoxed<T>::ToStringWithFormat(VString* format)
{
    std::u16string units(Vaxo::StringChars(format), static_cast<size_t>(Vaxo::StringLength(format)));
    // With an empty format, FormatObject comes back to ToString.
    return Vaxo::FormatObject(this, units);
}

// The member bodies are in this source file, so other files can link only against the types
// instantiated here. A new boxed type needs a line here and a FormatValue that accepts it.
template struct VBoxed<bool>;
template struct VBoxed<char16_t>;
template struct VBoxed<int8_t>;
template struct VBoxed<uint8_t>;
template struct VBoxed<int16_t>;
template struct VBoxed<uint16_t>;
template struct VBoxed<int32_t>;
template struct VBoxed<uint32_t>;
template struct VBoxed<int64_t>;
template struct VBoxed<uint64_t>;
template struct VBoxed<float>;
template struct VBoxed<double>;
template struct VBoxed<void*>;

namespace Vaxo
{
VString* ObjectToString(VObject* object)
{
    // Null has no method table to dispatch through, so it is answered here with the empty string.
    if (object == nullptr)
        return GetEmptyString();
    static std::atomic<const VMethod*> toString { nullptr };
    return CallVirtual<VString*>(object, CachedObjectMethod(toString, "ToString", 0));
}

bool ObjectEquals(VObject* object, VObject* other)
{
    // Null equals only null. A null `other` is passed on, and the Equals overrides above answer
    // false for it.
    if (object == nullptr)
        return other == nullptr;
    static std::atomic<const VMethod*> equals { nullptr };
    return CallVirtual<bool>(object, CachedObjectMethod(equals, "Equals", 1), other);
}

// The object must not be null: there is no answer for null here as there is in ObjectToString and
// ObjectEquals.
int32_t ObjectHashCode(VObject* object)
{
    static std::atomic<const VMethod*> getHashCode { nullptr };
    return CallVirtual<int32_t>(object, CachedObjectMethod(getHashCode, "GetHashCode", 0));
}

VObject* GetSystemType(VClass* klass)
{
    if (klass == nullptr)
        return nullptr;
    // The common case takes no lock. The acquire load pairs with the release store below, so a
    // thread that sees the pointer also sees the object's fields filled in.
    if (VObject* type = klass->systemType.load(std::memory_order_acquire))
        return type;
    static Mutex mutex;
    ScopedMutexLock lock(mutex);
    // Another thread may have stored the type while this one waited for the lock; without a second
    // look the class could get two type objects, and comparing types by reference would fail.
    if (VObject* type = klass->systemType.load())
        return type;
    // Type objects live as long as their classes, so they are never collected.
    VTypeObject* type = static_cast<VTypeObject*>(AllocateUncollectable(sizeof(VTypeObject)));
    type->klass = VClassOf<VTypeObject>::Get();
    type->typeClass = klass;
    // Published last, after both fields are set, because readers on the fast path do not take the
    // lock.
    klass->systemType.store(type, std::memory_order_release);
    return type;
}

VClass* GetClassFromSystemType(VObject* type)
{
    // An object that is not a type object gives null as well, so the cast below only sees a
    // VTypeObject or a class derived from it.
    if (type == nullptr || !IsSubclassOf(type->klass, VClassOf<VTypeObject>::Get(), false))
        return nullptr;
    return static_cast<VTypeObject*>(type)->typeClass;
}
}
