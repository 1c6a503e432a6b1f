/*
 * Compares and hashes boxed value types field by field, using the class's field records. Equals
 * and GetHashCode walk the same instance fields, and FieldEquals and FieldHash both choose their
 * treatment through KindOf, so a change to how one kind compares needs a matching change to how it
 * hashes. Classes without instance fields fall back to the raw bytes behind the object header.
 */
#include "Platform/Vaxo/VaxoValueTypeEquality.h"

#include <cmath>
#include <cstring>

#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoSystemObject.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"

namespace
{
// How one instance field of a value type compares.
enum class FieldKind
{
    kReference,
    kBits,     // integers, characters, booleans and enums: equal when their bytes are
    kSingle,
    kDouble,
    kStruct,   // a nested value type: its own Equals and GetHashCode
};

FieldKind KindOf(const VClass* fieldClass)
{
    // A field whose class is null is also treated as a reference.
    if (fieldClass == nullptr || !fieldClass->isValueType)
        return FieldKind::kReference;
    // Enums are settled before the switch, so they compare by bytes whatever kind their type
    // record carries.
    if (fieldClass->isEnum)
        return FieldKind::kBits;
    switch (fieldClass->byValType.kind)
    {
        case kVTypeR4: return FieldKind::kSingle;
        case kVTypeR8: return FieldKind::kDouble;
        case kVTypeValueType:
        case kVTypeGenericInst: return FieldKind::kStruct;
        default: return FieldKind::kBits;
    }
}

template<class F>
F Read(const VObject* box, const VField* field)
{
    F value;
    // The offset counts from the start of the box, header included. Copying the bytes avoids any
    // alignment or aliasing trouble.
    std::memcpy(&value, reinterpret_cast<const uint8_t*>(box) + field->offset, sizeof(F));
    return value;
}

uint32_t BytesHash(const uint8_t* bytes, size_t size)
{
    // FNV-1a.
    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * 16777619u;
    return hash;
}

const uint8_t* Address(const VObject* box, const VField* field) { return reinterpret_cast<const uint8_t*>(box) + field->offset; }

// Floating fields are equal as numbers (0 and -0 are), and NaN equals NaN, as Single.Equals says.
template<class F>
bool FloatsEqual(F a, F b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

template<class F>
int32_t FloatHash(F value)
{
    // Values that compare equal must hash alike: 0 and -0 differ in their bits, as do the many NaN
    // patterns, so zeros hash to 0 and NaNs to -1.
    if (value == 0 || std::isnan(value))
        return std::isnan(value) ? -1 : 0;
    // Starts at zero because a float fills only four of the eight bytes. The fold then mixes a
    // double's upper half into the lower: 1.0 has the bits 0x3FF0000000000000 and hashes to
    // 0x3FF00000.
    int64_t bits = 0;
    std::memcpy(&bits, &value, sizeof(F));
    return static_cast<int32_t>(bits ^ (bits >> 32));
}

bool FieldEquals(const VObject* a, const VObject* b, const VField* field)
{
    VClass* fieldClass = Vaxo::GetClassFromType(field->typeResolver());
    switch (KindOf(fieldClass))
    {
        case FieldKind::kReference: return Vaxo::ObjectEquals(Read<VObject*>(a, field), Read<VObject*>(b, field));
        case FieldKind::kSingle: return FloatsEqual(Read<float>(a, field), Read<float>(b, field));
        case FieldKind::kDouble: return FloatsEqual(Read<double>(a, field), Read<double>(b, field));
        // The nested values are boxed because ObjectEquals works on objects.
        case FieldKind::kStruct: return Vaxo::ObjectEquals(Vaxo::Box(fieldClass, Address(a, field)), Vaxo::Box(fieldClass, Address(b, field)));
        case FieldKind::kBits: break;
    }
    return std::memcmp(Address(a, field), Address(b, field), static_cast<size_t>(Vaxo::GetValueStorageSize(fieldClass))) == 0;
}

int32_t FieldHash(const VObject* box, const VField* field)
{
    VClass* fieldClass = Vaxo::GetClassFromType(field->typeResolver());
    switch (KindOf(fieldClass))
    {
        case FieldKind::kReference:
        {
            VObject* value = Read<VObject*>(box, field);
            // Null has no object to ask, so it hashes to 0.
            return value != nullptr ? Vaxo::ObjectHashCode(value) : 0;
        }
        case FieldKind::kSingle: return FloatHash(Read<float>(box, field));
        case FieldKind::kDouble: return FloatHash(Read<double>(box, field));
        case FieldKind::kStruct: return Vaxo::ObjectHashCode(Vaxo::Box(fieldClass, Address(box, field)));
        case FieldKind::kBits: break;
    }
    return static_cast<int32_t>(BytesHash(Address(box, field), static_cast<size_t>(Vaxo::GetValueStorageSize(fieldClass))));
}

// Static fields and those with a negative offset take no part, since the offset is added to the
// box's address.
bool IsInstanceField(const VField* field) { return (field->flags & kVFieldAttrStatic) == 0 && field->offset >= 0; }

// A value class that declares no fields is compared and hashed by its bytes.
bool DeclaresFields(const VClass* klass)
{
    for (const VField* field : klass->fields)
        if (IsInstanceField(field))
            return true;
    return false;
}
}

bool VSystemValueType::Equals(VObject* other)
{
    // The classes must match exactly; this also ensures that the offsets and sizes used below fit
    // both boxes.
    if (other == nullptr || other->klass != klass)
        return false;
    // Without this branch the loop would find nothing to compare and call any two instances equal.
    // The instance size includes the header, so the header is subtracted.
    if (!DeclaresFields(klass))
        return std::memcmp(reinterpret_cast<const uint8_t*>(this) + kVObjectHeaderSize, reinterpret_cast<const uint8_t*>(other) + kVObjectHeaderSize,
                           static_cast<size_t>(klass->instanceSize) - kVObjectHeaderSize) == 0;
    for (const VField* field : klass->fields)
        if (IsInstanceField(field) && !FieldEquals(this, other, field))
            return false;
    return true;
}

int32_t VSystemValueType::GetHashCode()
{
    if (!DeclaresFields(klass))
        return static_cast<int32_t>(BytesHash(reinterpret_cast<const uint8_t*>(this) + kVObjectHeaderSize, static_cast<size_t>(klass->instanceSize) - kVObjectHeaderSize));
    // The multiplication makes field order count: field hashes 1 and 2 give (17 * 31 + 1) * 31 + 2
    // = 16370, and swapped they give 16400. Unsigned arithmetic lets overflow wrap in a defined
    // way.
    uint32_t hash = 17;
    for (const VField* field : klass->fields)
        if (IsInstanceField(field))
            hash = hash * 31 + static_cast<uint32_t>(FieldHash(this, field));
    return static_cast<int32_t>(hash);
}
