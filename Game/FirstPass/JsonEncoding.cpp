/*
 * Writes a value as JSON by testing its runtime class and appending to one string builder.
 * EncodeValue is the centre: arrays, lists and maps call it again for each element or member, and
 * false travels up as soon as something has no JSON form. Text already appended is not taken back
 * on failure, so Encode gives up its own builder, while EncodeContainer leaves the partial text in
 * the caller's. The output is plain ASCII.
 */
#include <cstdio>
#include <string>

#include "Game/FirstPass/JsonCodec.h"
#include "Game/FirstPass/JsonConversions.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoConvert.h"
#include "Platform/Vaxo/VaxoDateTime.h"
#include "Platform/Vaxo/VaxoMetadata.h"
#include "Platform/Vaxo/VaxoNumberFormat.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoSystemObject.h"

namespace Game
{
namespace
{
// Each byte is widened to one UTF-16 unit, which is right only for ASCII text.
void AppendAscii(VStringBuilder* builder, const char* text)
{
    for (; *text != 0; ++text)
        builder->AppendChar(static_cast<char16_t>(*text));
}

bool IsPrimitiveNumber(const VClass* klass)
{
    using Vaxo::ClassOfType;
    // The classes are compared exactly, so bool and char16_t do not count as numbers; EncodeValue
    // has branches of its own for them.
    for (VClass* number : { ClassOfType<int8_t>(), ClassOfType<uint8_t>(), ClassOfType<int16_t>(), ClassOfType<uint16_t>(), ClassOfType<int32_t>(),
                            ClassOfType<uint32_t>(), ClassOfType<int64_t>(), ClassOfType<uint64_t>(), ClassOfType<float>(), ClassOfType<double>() })
        if (klass == number)
            return true;
    return false;
}

class JsonEncoder
{
public:
    explicit JsonEncoder(VStringBuilder* output) : builder(output) {}

    bool EncodeValue(VObject* value)
    {
        if (value == nullptr)
            return AppendAscii(builder, "null"), true;
        VClass* klass = value->klass;
        if (klass->rank > 0)
            return EncodeElements(static_cast<VArray*>(value), [&] { return static_cast<VArray*>(value)->length; });
        // Comparing the generic definition admits a list of any element type, for instance of
        // int32_t. The cast therefore serves only to reach the count and the item array, and
        // ElementAt reads the items by their real class.
        if (klass->genericDefinition == VClassOf<JsonGenericList>::Get()->genericDefinition)
        {
            auto* list = static_cast<JsonGenericList*>(value);
            return EncodeElements(nullptr, [list] { return list->_size; }, list);
        }
        if (klass == Vaxo::ClassOfType<VString*>())
            return EncodeString(static_cast<VString*>(value)), true;
        // A single character is written as a string of length one.
        if (klass == Vaxo::ClassOfType<char16_t>())
            return EncodeUnits(static_cast<const char16_t*>(Vaxo::Unbox(value)), 1), true;
        if (Vaxo::IsInstance(value, VClassOf<VSystemHashtable>::Get()) != nullptr)
            return EncodeHashtable(static_cast<VSystemHashtable*>(value));
        // Only these two dictionary types are matched, and exactly; a dictionary with other type
        // arguments ends at the final false. Hashtable and ArrayList go through IsInstance
        // instead.
        if (klass == VClassOf<VDictionary<VString*, VString*>>::Get())
            return EncodeStringMap(static_cast<VDictionary<VString*, VString*>*>(value));
        if (klass == VClassOf<JsonStringMap>::Get())
            return EncodeStringMap(static_cast<JsonStringMap*>(value));
        if (Vaxo::IsInstance(value, VClassOf<VSystemArrayList>::Get()) != nullptr)
        {
            auto* list = static_cast<VSystemArrayList*>(value);
            return EncodeElements(nullptr, [list] { return list->size; }, list);
        }
        if (klass == Vaxo::ClassOfType<bool>())
            return AppendAscii(builder, *static_cast<bool*>(Vaxo::Unbox(value)) ? "true" : "false"), true;
        // Numbers all pass through double, so 9007199254740993, which is 2^53 + 1, comes out as
        // its even neighbour 9007199254740992.
        if (IsPrimitiveNumber(klass))
            return EncodeNumber(VSystemConvert::ToDouble(value)), true;
        if (klass == VClassOf<VSystemDateTime>::Get())
            return EncodeDateTime(*static_cast<VDateTime*>(Vaxo::Unbox(value))), true;
        return false;
    }

private:
    VStringBuilder* builder;

    // Elements of an array, or of a list's item array (read again after every element, as the
    // count is); value-type elements are boxed.
    template<class CountOf>
    bool EncodeElements(VArray* array, CountOf count, VArrayList* list = nullptr)
    {
        builder->AppendChar(u'[');
        // For a list the count comes from its size field, because the item array may have spare
        // slots past the last element.
        for (int32_t i = 0; i < count(); ++i)
        {
            VArray* items = list != nullptr ? list->items : array;
            if (i > 0)
                builder->AppendChar(u',');
            if (!EncodeValue(ElementAt(items, i)))
                return false;
        }
        builder->AppendChar(u']');
        return true;
    }

    template<class CountOf>
    bool EncodeElements(VArray*, CountOf count, JsonGenericList* list)
    {
        // The cast lets the generic list share the loop above, which takes only the item array
        // from it; the size still comes from count.
        return EncodeElements(nullptr, count, reinterpret_cast<VArrayList*>(list));
    }

    static VObject* ElementAt(VArray* items, int32_t index)
    {
        // Reference elements are stored as pointers and can be passed on directly. Value types lie
        // inline, one arrayElementSize apart, and need a box because EncodeValue reads the class
        // from the object.
        VClass* element = items->klass->elementClass;
        if (!element->isValueType)
            return VArrayElements<VObject*>(items)[index];
        return Vaxo::Box(element, Vaxo::ArrayElementAddress(items, index, items->klass->arrayElementSize));
    }

    void AppendName(VString* name)
    {
        EncodeString(name);
        builder->AppendChar(u':');
    }

    bool EncodeHashtable(VSystemHashtable* table)
    {
        bool ok = true;
        bool first = true;
        builder->AppendChar(u'{');
        // The callback has no way to stop the walk, so after a failure ok turns the remaining
        // entries into no-ops.
        table->ForEachEntry([&](VObject* key, VObject* value) {
            if (!ok)
                return;
            if (!first)
                builder->AppendChar(u',');
            first = false;
            // Keys of any type become names through their text, so the integer key 5 is written as
            // "5".
            AppendName(Vaxo::ObjectToString(key));
            ok = EncodeValue(value);
        });
        builder->AppendChar(u'}');
        return ok;
    }

    template<class V>
    bool EncodeStringMap(VDictionary<VString*, V>* map)
    {
        bool first = true;
        builder->AppendChar(u'{');
        for (const VKeyValuePair<VString*, V>& pair : *map)
        {
            if (!first)
                builder->AppendChar(u',');
            first = false;
            AppendName(pair.key);
            if (!EncodeValue(pair.value))
                return false;
        }
        builder->AppendChar(u'}');
        return true;
    }

    // The text must not be null; EncodeValue has already written null values as the null word.
    void EncodeString(VString* text) { EncodeUnits(text->chars, text->length); }

    void EncodeUnits(const char16_t* units, int32_t length)
    {
        builder->AppendChar(u'"');
        for (int32_t i = 0; i < length; ++i)
            EncodeUnit(units[i]);
        builder->AppendChar(u'"');
    }

    void EncodeUnit(char16_t c)
    {
        const char* escape = nullptr;
        switch (c)
        {
            case u'\b': escape = "\\b"; break;
            case u'\t': escape = "\\t"; break;
            case u'\n': escape = "\\n"; break;
            case u'\f': escape = "\\f"; break;
            case u'\r': escape = "\\r"; break;
            case u'"': escape = "\\\""; break;
            case u'\\': escape = "\\\\"; break;
            default: break;
        }
        if (escape != nullptr)
            return AppendAscii(builder, escape);
        if (c >= 32 && c <= 126)
            return static_cast<void>(builder->AppendChar(c));
        // The longest result is six characters and the terminator, so eight bytes are enough.
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\u%04x", static_cast<unsigned>(c));
        AppendAscii(builder, hex);
    }

    void EncodeNumber(double value) { AppendAscii(builder, Vaxo::FormatNumber(Vaxo::FormattableNumber::Of(value), "").c_str()); }

    // Milliseconds since 1970-01-01 00:00:00, the value's kind left as it is.
    void EncodeDateTime(VDateTime value)
    {
        const int64_t ticks = VSystemDateTime::TicksOf(value) - VSystemDateTime::kUnixEpochTicks;
        // A tick is 100 nanoseconds, so 15000000 ticks after the epoch give 1500; earlier dates
        // come out negative.
        EncodeNumber(static_cast<double>(ticks) / 10000.0);
    }
};
}

VString* JsonCodec::Encode(VObject* value)
{
    VStringBuilder* builder = VStringBuilder::New();
    return JsonEncoder(builder).EncodeValue(value) ? builder->ToString() : nullptr;
}

bool JsonCodec::EncodeContainer(VObject* value, VStringBuilder* builder)
{
    if (value == nullptr || builder == nullptr)
        return false;
    // The type is checked before anything is written, so a refused value leaves the builder as it
    // was.
    if (Vaxo::IsInstance(value, VClassOf<VSystemHashtable>::Get()) == nullptr && Vaxo::IsInstance(value, VClassOf<VSystemArrayList>::Get()) == nullptr)
        return false;
    return JsonEncoder(builder).EncodeValue(value);
}
}
