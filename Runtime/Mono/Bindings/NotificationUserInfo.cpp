/*
 * Converts notification user info between property-list trees and managed collections. ToManaged
 * and FromManaged choose a conversion by kind or class and call each other's container helpers
 * recursively for nested dictionaries and lists. Null values are dropped in both directions, while
 * a key that is no string or a managed value of an unsupported class raises one shared exception
 * and ends the whole conversion. Binary data has no managed type of its own here: it becomes a
 * list of boxed bytes, and such a list becomes data again.
 */
#include "Runtime/Mono/Bindings/NotificationUserInfo.h"

#include <cmath>
#include <string>

#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoCollections.h"
#include "Platform/Vaxo/VaxoDateTime.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"
#include "Runtime/Mono/ScriptingExceptions.h"

namespace
{
// Ticks of 2001-01-01 00:00:00, the reference date of property-list dates.
constexpr int64_t kReferenceDateTicks = 631139040000000000ll;
constexpr double kTicksPerSecond = 10000000.0;

[[noreturn]] void ThrowInvalidUserInfoType()
{
    ThrowManagedEngineException("Invalid key/value type.");
}

template<class T>
ManagedObjectPtr BoxValue(T value)
{
    return Vaxo::Box(Vaxo::ClassOfType<T>(), &value);
}

// Compares the exact class, so a boxed enum does not count as its underlying integer. The value
// must not be null.
template<class T>
bool IsBoxed(ManagedObjectPtr value)
{
    return value->klass == Vaxo::ClassOfType<T>();
}

// Reads the boxed contents as T without checking, so the class must have been tested first.
template<class T>
T Unboxed(ManagedObjectPtr value)
{
    return *static_cast<T*>(Vaxo::Unbox(value));
}

VSystemArrayList* NewArrayList()
{
    return static_cast<VSystemArrayList*>(Vaxo::NewObject(VClassOf<VSystemArrayList>::Get()));
}

ManagedObjectPtr NumberToManaged(const PropertyListObject& number)
{
    // The type letter decides which field holds the value: real for 'd' and 'f', integer for the
    // others. A 'c' becomes a bool, so an integer of 5 gives true. Other letters give null, which
    // the containers leave out instead of raising an error.
    switch (number.numberType)
    {
        case 'c': return BoxValue<bool>(number.integer != 0);
        case 'd': return BoxValue<double>(number.real);
        case 'f': return BoxValue<float>(static_cast<float>(number.real));
        case 'i': return BoxValue<int32_t>(static_cast<int32_t>(number.integer));
        case 'q': return BoxValue<int64_t>(number.integer);
        default: return nullptr;
    }
}

ManagedObjectPtr ToManaged(const PropertyListObject& value);

VSystemHashtable* DictionaryToHashtable(const PropertyListObject& dictionary)
{
    auto* table = static_cast<VSystemHashtable*>(Vaxo::NewObject(VClassOf<VSystemHashtable>::Get()));
    // Keys and values are parallel arrays: values[i] belongs to keys[i], so both must have the
    // same length.
    for (size_t i = 0; i < dictionary.keys.size(); ++i)
    {
        if (dictionary.keys[i].kind != PropertyListObject::kString)
            ThrowInvalidUserInfoType();
        ManagedObjectPtr value = ToManaged(dictionary.values[i]);
        // An entry whose value has no managed form is skipped, so the table can hold fewer entries
        // than the dictionary.
        if (value != nullptr)
            table->Add(Vaxo::NewStringUtf8(dictionary.keys[i].text.c_str()), value);
    }
    return table;
}

ManagedObjectPtr ToManaged(const PropertyListObject& value)
{
    switch (value.kind)
    {
        case PropertyListObject::kDictionary: return DictionaryToHashtable(value);
        case PropertyListObject::kArray:
        {
            VSystemArrayList* list = NewArrayList();
            for (const PropertyListObject& element : value.values)
                if (ManagedObjectPtr converted = ToManaged(element))
                    list->Add(converted);
            return list;
        }
        case PropertyListObject::kString: return Vaxo::NewStringUtf8(value.text.c_str(), value.text.size());
        case PropertyListObject::kData:
        {
            // Three bytes become a list of three boxed bytes, which ListToPropertyList recognises
            // by its first element. Empty data becomes an empty list, and that converts back to an
            // array, not to data.
            VSystemArrayList* list = NewArrayList();
            for (uint8_t byte : value.bytes)
                list->Add(BoxValue<uint8_t>(byte));
            return list;
        }
        case PropertyListObject::kDate:
        {
            // The value counts seconds from the reference date: 1.5 adds 15000000 ticks. The cast
            // drops any fraction of a tick, and a negative value gives an earlier date.
            const int64_t ticks = static_cast<int64_t>(value.real * kTicksPerSecond) + kReferenceDateTicks;
            const VDateTime date = VSystemDateTime::FromTicks(ticks, VDateTimeKind::Unspecified);
            return Vaxo::Box(VClassOf<VSystemDateTime>::Get(), &date);
        }
        case PropertyListObject::kNumber: return NumberToManaged(value);
        default: ThrowInvalidUserInfoType();
    }
}

PropertyListObject FromManaged(ManagedObjectPtr value);

PropertyListObject HashtableToDictionary(VSystemHashtable& table)
{
    PropertyListObject dictionary = PropertyListObject::Dictionary();
    table.ForEachEntry([&dictionary](VObject* key, VObject* value) {
        // The key is tested before the value, so a bad key raises even when its value is null and
        // would be skipped.
        if (key == nullptr || key->klass != VClassOf<VString>::Get())
            ThrowInvalidUserInfoType();
        if (value != nullptr)
            dictionary.Set(PropertyListObject::String(Vaxo::StringToUtf8(static_cast<VString*>(key))), FromManaged(value));
    });
    return dictionary;
}

// A list whose first element is a byte is data, and every element must then be a byte.
PropertyListObject ListToPropertyList(VSystemArrayList& list)
{
    const int32_t count = list.get_Count();
    // Only the first element decides. Bytes 1, 2, 3 give three bytes of data, and a byte followed
    // by an int raises. An int or null followed by a byte takes the array path and raises too,
    // because FromManaged has no case for a single byte.
    if (count > 0 && list.get_Item(0) != nullptr && IsBoxed<uint8_t>(list.get_Item(0)))
    {
        std::vector<uint8_t> bytes;
        for (int32_t i = 0; i < count; ++i)
        {
            ManagedObjectPtr element = list.get_Item(i);
            if (element == nullptr || !IsBoxed<uint8_t>(element))
                ThrowInvalidUserInfoType();
            bytes.push_back(Unboxed<uint8_t>(element));
        }
        return PropertyListObject::Data(std::move(bytes));
    }
    PropertyListObject array = PropertyListObject::Array();
    // Nulls are left out and later elements move up: 1, null, 2 becomes an array of two.
    for (int32_t i = 0; i < count; ++i)
        if (ManagedObjectPtr element = list.get_Item(i))
            array.values.push_back(FromManaged(element));
    return array;
}

PropertyListObject FromManaged(ManagedObjectPtr value)
{
    // The value must not be null; callers filter nulls out first. The class tests are exact, so an
    // instance of a class derived from Hashtable is not taken for one.
    VClass* klass = value->klass;
    if (klass == VClassOf<VSystemHashtable>::Get())
        return HashtableToDictionary(*static_cast<VSystemHashtable*>(value));
    if (klass == VClassOf<VSystemArrayList>::Get())
        return ListToPropertyList(*static_cast<VSystemArrayList*>(value));
    if (klass == VClassOf<VString>::Get())
        return PropertyListObject::String(Vaxo::StringToUtf8(static_cast<VString*>(value)));
    if (klass == VClassOf<VSystemDateTime>::Get())
    {
        // The date is brought to universal time before the reference is subtracted. Ticks 10000000
        // past the reference give 1.0 second.
        const int64_t ticks = VSystemDateTime::TicksOf(DateTimeToUniversalTime(Unboxed<VDateTime>(value)));
        return PropertyListObject::Date(static_cast<double>(ticks - kReferenceDateTicks) / kTicksPerSecond);
    }
    // Each supported number type has its own factory call, so an int and a long stay distinct in
    // the property list.
    if (IsBoxed<int32_t>(value))
        return PropertyListObject::Int32(Unboxed<int32_t>(value));
    if (IsBoxed<int64_t>(value))
        return PropertyListObject::Int64(Unboxed<int64_t>(value));
    if (IsBoxed<float>(value))
        return PropertyListObject::Float(Unboxed<float>(value));
    if (IsBoxed<double>(value))
        return PropertyListObject::Double(Unboxed<double>(value));
    if (IsBoxed<bool>(value))
        return PropertyListObject::Bool(Unboxed<bool>(value));
    // Reached by whatever matched no test above, such as a boxed short or an object of a script's
    // own class.
    ThrowInvalidUserInfoType();
}
}

namespace NotificationUserInfo
{
ManagedObjectPtr ToHashtable(const std::optional<PropertyListObject>& dictionary)
{
    return DictionaryToHashtable(dictionary ? *dictionary : PropertyListObject::Dictionary());
}

std::optional<PropertyListObject> FromDictionary(ManagedObjectPtr dictionary)
{
    // Null gives no dictionary at all, whereas an empty Hashtable gives a dictionary without
    // entries.
    if (dictionary == nullptr)
        return std::nullopt;
    // The top level must be a Hashtable; a list or string is accepted only as a value inside it.
    if (dictionary->klass != VClassOf<VSystemHashtable>::Get())
        ThrowInvalidUserInfoType();
    return HashtableToDictionary(*static_cast<VSystemHashtable*>(dictionary));
}
}
