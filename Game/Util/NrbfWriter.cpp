/*
 * Turns an object graph into one save stream, breadth first. Write gives the root its id and then
 * empties a queue of pending objects; writing an object puts references in its slots and queues
 * whatever was not seen before. Strings and boxed primitives are not queued but written where they
 * first occur. IdOf hands out ids and keeps shared objects and cycles from being written twice,
 * and a class is described in full only with its first instance.
 */
#include "Game/Util/NrbfWriter.h"

#include <cstring>
#include <deque>
#include <string>
#include <unordered_map>

#include "Game/Util/NrbfFormat.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"

namespace Game::Nrbf
{
namespace
{
constexpr int32_t kRootId = 1;
constexpr int32_t kHeaderId = -1;

class StreamWriter
{
public:
    // Moves the buffer out at the end, so a writer serves one call.
    std::vector<uint8_t> Write(VObject* root)
    {
        Vaxo::CheckNotNull(root);
        // Has to be the first call that takes an id: m_NextId starts at kRootId, so the root gets
        // the id the header announces.
        IdOf(root);
        Record(RecordType::SerializedStreamHeader);
        Int32(kRootId);
        Int32(kHeaderId);
        Int32(1);   // major version
        Int32(0);   // minor version
        // IdOf does not queue strings, so a root string is written here and the loop below finds
        // nothing to do.
        if (root->klass == Vaxo::ClassOfType<VString*>())
        {
            Record(RecordType::BinaryObjectString);
            Int32(kRootId);
            Text(Vaxo::StringToUtf8(static_cast<VString*>(root)));
        }
        // WriteObject may add to the queue while it is being emptied. The loop ends even for
        // cyclic graphs, because an object is queued only when it gets its id.
        while (!m_Pending.empty())
        {
            VObject* next = m_Pending.front();
            m_Pending.pop_front();
            WriteObject(next);
        }
        Record(RecordType::MessageEnd);
        return std::move(m_Bytes);
    }

private:
    std::vector<uint8_t> m_Bytes;
    std::unordered_map<VObject*, int32_t> m_Ids;
    std::unordered_map<const VClass*, int32_t> m_ClassRecords;   // class -> id of the instance that described it
    std::unordered_map<const VImage*, int32_t> m_Libraries;
    std::deque<VObject*> m_Pending;
    // Objects and libraries draw from the same numbers, so no id is used for both.
    int32_t m_NextId = kRootId;

    void Record(RecordType type) { m_Bytes.push_back(static_cast<uint8_t>(type)); }
    void Byte(uint8_t value) { m_Bytes.push_back(value); }
    void Raw(const void* data, size_t size)
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        m_Bytes.insert(m_Bytes.end(), bytes, bytes + size);
    }
    void Int32(int32_t value) { Raw(&value, sizeof value); }

    void Text(const std::string& text)
    {
        // Writes the byte length, not the character count, seven bits at a time with the lowest
        // first. 300 gives 0xAC and then 0x02; an empty text is a single 0 byte.
        for (auto length = static_cast<uint32_t>(text.size());; length >>= 7)
        {
            if (length < 0x80)
            {
                Byte(static_cast<uint8_t>(length));
                break;
            }
            Byte(static_cast<uint8_t>(length | 0x80));
        }
        Raw(text.data(), text.size());
    }

    // A char is stored as its UTF-8 form.
    void Char(char16_t unit)
    {
        if (unit < 0x80)
            Byte(static_cast<uint8_t>(unit));
        else if (unit < 0x800)
        {
            // 0xE9 is written as 0xC3 0xA9: the upper bits 3 go into the first byte, the lower six
            // into the second.
            Byte(static_cast<uint8_t>(0xC0 | (unit >> 6)));
            Byte(static_cast<uint8_t>(0x80 | (unit & 0x3F)));
        }
        else
        {
            Byte(static_cast<uint8_t>(0xE0 | (unit >> 12)));
            Byte(static_cast<uint8_t>(0x80 | ((unit >> 6) & 0x3F)));
            Byte(static_cast<uint8_t>(0x80 | (unit & 0x3F)));
        }
    }

    void Primitive(PrimitiveType primitive, const void* value)
    {
        // PrimitiveSize is 0 for a char, so Raw would write nothing for it.
        if (primitive == PrimitiveType::Char)
            Char(*static_cast<const char16_t*>(value));
        else
            Raw(value, static_cast<size_t>(PrimitiveSize(primitive)));
    }

    // The object's id, given on first sight; a new object is queued to be written after the
    // current one.
    int32_t IdOf(VObject* object)
    {
        // Keyed by address: two equal strings that are separate objects get separate ids. An id is
        // used up only when the entry is new.
        const auto [entry, added] = m_Ids.try_emplace(object, m_NextId);
        if (added)
        {
            ++m_NextId;
            if (object->klass != Vaxo::ClassOfType<VString*>())
                m_Pending.push_back(object);
        }
        return entry->second;
    }

    // Writes a BinaryLibrary record the first time an image is seen, so it may only be called
    // between records, not in the middle of one.
    int32_t LibraryOf(const VImage* image)
    {
        const auto [entry, added] = m_Libraries.try_emplace(image, m_NextId);
        if (added)
        {
            ++m_NextId;
            Record(RecordType::BinaryLibrary);
            Int32(entry->second);
            Text(LibraryNameOf(image));
        }
        return entry->second;
    }

    void WriteObject(VObject* object)
    {
        const VClass* klass = object->klass;
        if (klass->rank == 1)
            WriteArray(static_cast<VArray*>(object));
        else if (PrimitiveOf(klass->byValType.kind) != PrimitiveType::None || klass->isValueType)
            RaiseSerializationFailure("A boxed value of type '" + FullNameOf(klass) + "' is stored only as a member.");
        else
            WriteInstance(object);
    }

    void WriteInstance(VObject* object)
    {
        VClass* klass = object->klass;
        // Raises for a class that cannot be stored before any byte of its record is written.
        const std::vector<Member> members = MembersOf(klass);
        const int32_t id = m_Ids.at(object);
        // A later instance names its own id and then the id of the first instance of its class,
        // whose names and types also hold for it.
        if (const auto described = m_ClassRecords.find(klass); described != m_ClassRecords.end())
        {
            Record(RecordType::ClassWithId);
            Int32(id);
            Int32(described->second);
        }
        else
            Describe(klass, members, id);
        // The values carry no names, so they must follow in the very order Describe listed the
        // members.
        for (const Member& member : members)
        {
            const uint8_t* address = reinterpret_cast<const uint8_t*>(object) + member.field->offset;
            if (member.type == BinaryType::Primitive)
                Primitive(member.primitive, address);
            else
                Value(*reinterpret_cast<VObject* const*>(address));
        }
    }

    // The class record with its members' names and types, after the libraries it names.
    void Describe(VClass* klass, const std::vector<Member>& members, int32_t id)
    {
        const int32_t library = LibraryOf(klass->image);
        // Libraries of member classes are written ahead as well. Further down the record is
        // already open, which is why the lookup there is a plain at().
        for (const Member& member : members)
            if (member.type == BinaryType::Class)
                LibraryOf(member.klass->image);
        m_ClassRecords.emplace(klass, id);
        Record(RecordType::ClassWithMembersAndTypes);
        Int32(id);
        Text(FullNameOf(klass));
        Int32(static_cast<int32_t>(members.size()));
        for (const Member& member : members)
            Text(member.name);
        for (const Member& member : members)
            Byte(static_cast<uint8_t>(member.type));
        // A second pass, as the format puts all type bytes before the details. String and object
        // members have no details.
        for (const Member& member : members)
        {
            if (member.type == BinaryType::Primitive || member.type == BinaryType::PrimitiveArray)
                Byte(static_cast<uint8_t>(member.primitive));
            else if (member.type == BinaryType::Class)
            {
                // Names the class the field is declared with; the object in it may be of a derived
                // class.
                Text(FullNameOf(member.klass));
                Int32(m_Libraries.at(member.klass->image));
            }
        }
        Int32(library);
    }

    // A reference member or element: null, a string written in place the first time, a boxed
    // primitive in place, or a reference to an object written later.
    void Value(VObject* value)
    {
        if (value == nullptr)
        {
            Record(RecordType::ObjectNull);
            return;
        }
        // Tested before IdOf, so a box never gets an id. One box held by two fields is written out
        // twice and read back as two objects.
        const PrimitiveType primitive = PrimitiveOf(value->klass->byValType.kind);
        if (primitive != PrimitiveType::None)
        {
            Record(RecordType::MemberPrimitiveTyped);
            Byte(static_cast<uint8_t>(primitive));
            Primitive(primitive, Vaxo::Unbox(value));
            return;
        }
        if (value->klass->isValueType)
            RaiseSerializationFailure("A boxed value of type '" + FullNameOf(value->klass) + "' is not a kind the save files store.");
        // Must be asked before IdOf, which enters the object and would make every value look seen.
        const bool seen = m_Ids.count(value) != 0;
        const int32_t id = IdOf(value);
        // A string first met as id 5 is written in place with that id; the next slot holding it
        // gets a MemberReference to 5. Other objects get a reference even the first time, as IdOf
        // has queued them.
        if (seen || value->klass != Vaxo::ClassOfType<VString*>())
        {
            Record(RecordType::MemberReference);
            Int32(id);
            return;
        }
        Record(RecordType::BinaryObjectString);
        Int32(id);
        Text(Vaxo::StringToUtf8(static_cast<VString*>(value)));
    }

    void WriteArray(VArray* array)
    {
        const VClass* element = array->klass->elementClass;
        const int32_t id = m_Ids.at(array);
        if (const PrimitiveType primitive = PrimitiveOf(element->byValType.kind); primitive != PrimitiveType::None)
        {
            Record(RecordType::ArraySinglePrimitive);
            Int32(id);
            Int32(array->length);
            Byte(static_cast<uint8_t>(primitive));
            for (int32_t i = 0; i < array->length; ++i)
                Primitive(primitive, Vaxo::ArrayElementAddress(array, i, array->klass->arrayElementSize));
            return;
        }
        // Nested arrays and arrays of script classes are refused, matching the array kinds
        // Describe accepts for fields.
        if (element->byValType.kind != kVTypeString && element->byValType.kind != kVTypeObject)
            RaiseSerializationFailure("An array of '" + FullNameOf(element) + "' is not a kind the save files store.");
        Record(element->byValType.kind == kVTypeString ? RecordType::ArraySingleString : RecordType::ArraySingleObject);
        Int32(id);
        Int32(array->length);
        for (int32_t i = 0; i < array->length;)
        {
            // Counts the nulls from i onwards. {null, null, null, "a"} gives one record for a run
            // of 3, then the string.
            int32_t nulls = 0;
            while (i + nulls < array->length && VArrayElements<VObject*>(array)[i + nulls] == nullptr)
                ++nulls;
            if (nulls > 0)
                Nulls(nulls);
            else
                Value(VArrayElements<VObject*>(array)[i]);
            // Moves past the whole run, or past the one element Value has written.
            i += nulls > 0 ? nulls : 1;
        }
    }

    void Nulls(int32_t count)
    {
        // Picks the shortest record, for a count of at least 1. A run of 255 still fits the byte
        // form, while 256 needs the Int32 form.
        if (count == 1)
            Record(RecordType::ObjectNull);
        else if (count < 256)
        {
            Record(RecordType::ObjectNullMultiple256);
            Byte(static_cast<uint8_t>(count));
        }
        else
        {
            Record(RecordType::ObjectNullMultiple);
            Int32(count);
        }
    }
};
}

std::vector<uint8_t> WriteStream(VObject* root) { return StreamWriter().Write(root); }
}
