/*
 * Rebuilds an object graph from a save stream in one forward pass over the bytes. Read checks the
 * header, then hands each top-level record to TopLevel; class records yield a ClassLayout that
 * says where the member values after them go. Objects are entered by id as soon as they are
 * allocated, while references are only noted as fixups, since they may point at objects further
 * on. Once MessageEnd is reached the fixups are resolved and type-checked, and the root is looked
 * up by its id.
 */
#include "Game/Util/NrbfReader.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "Game/Util/NrbfFormat.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoList.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"

namespace Game::Nrbf
{
namespace
{
// Inline object records nest; a stream cannot nest them deeper than this.
constexpr int kMaxNesting = 64;
// Object and string arrays may hold long runs of nulls in a few bytes: a stream's arrays of
// references hold no more elements than this together, so a short stream cannot ask for much memory.
constexpr int64_t kMaxReferenceElements = 1 << 22;

// What the stream says a class's members are, matched to the class's own.
struct ClassLayout
{
    VClass* klass;
    std::vector<Member> members;   // in stream order
};

// A slot (a field or an array element) that a later record fills.
struct Fixup
{
    // The slot is kept as holder plus byte offset, which serves fields and array elements alike.
    VObject* holder;
    size_t offset;
    int32_t id;
    VClass* required;   // the slot's class; null for System.Object
};

// Holds the state of one pass over one stream, so an instance is good for a single Read.
class StreamReader
{
public:
    StreamReader(const uint8_t* bytes, size_t size) : m_Next(bytes), m_End(bytes + size), m_Kept(Vaxo::NewList<VObject*>()) {}

    VObject* Read()
    {
        if (Record() != RecordType::SerializedStreamHeader)
            Fail("the stream does not start with its header");
        const int32_t rootId = Int32();
        Int32();   // header id
        // The major version is read before the minor one, as || evaluates its left side first.
        if (Int32() != 1 || Int32() != 0)
            Fail("unknown format version");
        // A stream without MessageEnd runs into the length check in Take and raises. Bytes after
        // MessageEnd are not looked at.
        for (RecordType type; (type = Record()) != RecordType::MessageEnd;)
            TopLevel(type);
        // Must wait until the last record is read: the writer queues objects, so a reference
        // usually comes before the object it names.
        for (const Fixup& fixup : m_Fixups)
            Store(fixup.holder, fixup.offset, Object(fixup.id), fixup.required);
        return Object(rootId);
    }

private:
    // Only Take moves this, and it never passes m_End.
    const uint8_t* m_Next;
    const uint8_t* m_End;
    VList<VObject*>* m_Kept;   // every object made, reachable while native maps hold them
    // Filled by Keep. Boxed primitives carry no id and are missing here.
    std::unordered_map<int32_t, VObject*> m_Objects;
    std::unordered_map<int32_t, ClassLayout> m_Layouts;   // by the id of the instance that described it
    std::unordered_map<int32_t, std::string> m_Libraries;
    std::vector<Fixup> m_Fixups;
    int m_Nesting = 0;
    int64_t m_ReferenceElements = 0;

    [[noreturn]] void Fail(const std::string& what) { RaiseSerializationFailure("The save stream is not valid: " + what + "."); }

    const uint8_t* Take(size_t count)
    {
        // Compares sizes rather than forming m_Next + count, which could point past the buffer for
        // a large count.
        if (static_cast<size_t>(m_End - m_Next) < count)
            Fail("it ends early");
        const uint8_t* at = m_Next;
        m_Next += count;
        return at;
    }
    size_t Remaining() const { return static_cast<size_t>(m_End - m_Next); }
    uint8_t Byte() { return *Take(1); }
    RecordType Record() { return static_cast<RecordType>(Byte()); }
    int32_t Int32()
    {
        int32_t value;
        // Copied because the position in the stream may not be aligned for an int32_t; the bytes
        // are taken in the machine's order.
        std::memcpy(&value, Take(sizeof value), sizeof value);
        return value;
    }
    int32_t Count()
    {
        // Counts become loop bounds and array lengths, so a negative one stops here.
        const int32_t count = Int32();
        if (count < 0)
            Fail("a negative count");
        return count;
    }

    std::string Text()
    {
        // The length comes in groups of seven bits, lowest first, with the high bit set on all but
        // the last byte. 0xAC 0x02 gives 0x2C + (2 << 7) = 300 bytes.
        uint32_t length = 0;
        for (int shift = 0;; shift += 7)
        {
            if (shift > 28)
                Fail("a text length of more than five bytes");
            const uint8_t part = Byte();
            length |= static_cast<uint32_t>(part & 0x7F) << shift;
            if ((part & 0x80) == 0)
                break;
        }
        // Take checks the length against the bytes left before the string is allocated.
        return std::string(reinterpret_cast<const char*>(Take(length)), length);
    }

    char16_t Char()
    {
        const uint8_t first = Byte();
        if (first < 0x80)
            return first;
        // The lead byte gives the number of bytes that follow. 0x80 to 0xBF cannot start a char,
        // and 0xF0 upwards would need two UTF-16 units, so both are refused.
        const int extra = first >= 0xE0 ? 2 : first >= 0xC0 ? 1 : -1;
        if (extra < 0 || first >= 0xF0)
            Fail("a char that is not one UTF-16 unit of UTF-8");
        uint32_t unit = first & (extra == 2 ? 0x0F : 0x1F);
        for (int i = 0; i < extra; ++i)
        {
            const uint8_t next = Byte();
            if ((next & 0xC0) != 0x80)
                Fail("a malformed UTF-8 char");
            // Each following byte adds six bits. For 0xC3 0xA9 the unit starts at 3 and becomes (3
            // << 6) | 0x29 = 0xE9.
            unit = (unit << 6) | (next & 0x3F);
        }
        return static_cast<char16_t>(unit);
    }

    void Primitive(PrimitiveType primitive, void* into)
    {
        // Char goes first because its stored size varies and PrimitiveSize reports 0 for it, which
        // below means an unknown type.
        if (primitive == PrimitiveType::Char)
        {
            const char16_t unit = Char();
            std::memcpy(into, &unit, sizeof unit);
            return;
        }
        const int32_t size = PrimitiveSize(primitive);
        if (size == 0)
            Fail("an unknown primitive type");
        std::memcpy(into, Take(static_cast<size_t>(size)), static_cast<size_t>(size));
        // A bool in memory has to be 0 or 1, so other byte values are turned into 1.
        if (primitive == PrimitiveType::Boolean && *static_cast<uint8_t*>(into) > 1)
            *static_cast<uint8_t*>(into) = 1;
    }

    VObject* Object(int32_t id)
    {
        const auto found = m_Objects.find(id);
        if (found == m_Objects.end())
            Fail("a reference to object " + std::to_string(id) + ", which the stream does not hold");
        return found->second;
    }

    void Keep(int32_t id, VObject* object)
    {
        // emplace leaves an existing entry alone and reports it, so a repeated id raises instead
        // of replacing an object others may refer to.
        if (!m_Objects.emplace(id, object).second)
            Fail("object " + std::to_string(id) + " is defined twice");
        m_Kept->Add(object);
    }

    static void Store(VObject* holder, size_t offset, VObject* value, VClass* required)
    {
        // Null fits every slot, and a null required class accepts every object. Without this test
        // a field could point at an object of a class it was not declared for.
        if (value != nullptr && required != nullptr && Vaxo::IsInstance(value, required) == nullptr)
            RaiseSerializationFailure("The save stream is not valid: an object of type '" + FullNameOf(value->klass) + "' where '" +
                                      FullNameOf(required) + "' belongs.");
        std::memcpy(reinterpret_cast<uint8_t*>(holder) + offset, &value, sizeof value);
    }

    void TopLevel(RecordType type)
    {
        if (type == RecordType::BinaryLibrary)
        {
            // Needs its own statement: an assignment evaluates its right side first, so reading
            // the id inside the index would take the text before it.
            const int32_t id = Int32();
            m_Libraries[id] = Text();
            return;
        }
        ObjectRecord(type);
    }

    // An object record (a class instance, a string or an array); returns the object.
    VObject* ObjectRecord(RecordType type)
    {
        // Every object record opens with its own id, read here or in the array methods. The
        // remaining record types, system classes among them, raise.
        switch (type)
        {
            case RecordType::ClassWithMembersAndTypes: return Instance(Int32(), &StreamReader::DescribedLayout);
            case RecordType::ClassWithId: return Instance(Int32(), &StreamReader::KnownLayout);
            case RecordType::BinaryObjectString:
            {
                // Read before the text because the stream has them in that order, and the
                // evaluation order of call arguments is not fixed.
                const int32_t id = Int32();
                VString* text = Vaxo::NewStringUtf8(Text().c_str());
                Keep(id, text);
                return text;
            }
            case RecordType::ArraySinglePrimitive: return PrimitiveArray();
            case RecordType::ArraySingleObject: return ReferenceArray(Vaxo::ClassOfType<VObject*>());
            case RecordType::ArraySingleString: return ReferenceArray(Vaxo::ClassOfType<VString*>());
            default: Fail("a record of type " + std::to_string(static_cast<int>(type)) + ", which the save files never write");
        }
    }

    // layoutOf reads the rest of the class record, after which the stream stands at the first
    // member value. The two record types differ only in that step.
    VObject* Instance(int32_t id, const ClassLayout& (StreamReader::*layoutOf)(int32_t))
    {
        // The reference stays good while nested objects add layouts of their own, because
        // unordered_map does not move its elements when it grows.
        const ClassLayout& layout = (this->*layoutOf)(id);
        VObject* object = Vaxo::NewObject(layout.klass);
        Keep(id, object);
        for (const Member& member : layout.members)
        {
            const size_t offset = static_cast<size_t>(member.field->offset);
            // Primitives are copied straight into the field; everything else starts with a record
            // type of its own. A field declared as System.Object passes null as the required
            // class, so it takes whatever object arrives.
            if (member.type == BinaryType::Primitive)
                Primitive(member.primitive, reinterpret_cast<uint8_t*>(object) + offset);
            else
                Value(object, offset, member.field->GetType()->kind == kVTypeObject ? nullptr : member.field->GetType()->klass);
        }
        return object;
    }

    const ClassLayout& KnownLayout(int32_t /*id*/)
    {
        // The number read here is the id of an earlier instance whose record described the class,
        // not a class number.
        const auto found = m_Layouts.find(Int32());
        if (found == m_Layouts.end())
            Fail("a class record that refers to no described class");
        return found->second;
    }

    // The class record's names and types, checked against the registered class of that name.
    const ClassLayout& DescribedLayout(int32_t id)
    {
        const std::string name = Text();
        const int32_t count = Count();
        std::vector<std::string> names;
        // Nothing is reserved from the count. Each name takes at least one byte, so a count that
        // is too large raises at the end of the stream before much memory is used.
        for (int32_t i = 0; i < count; ++i)
            names.push_back(Text());
        std::vector<std::pair<BinaryType, PrimitiveType>> types;
        // The type bytes of all members come first and the additional information follows in a
        // second run, hence two loops.
        for (int32_t i = 0; i < count; ++i)
            types.emplace_back(static_cast<BinaryType>(Byte()), PrimitiveType::None);
        for (auto& [type, primitive] : types)
            AdditionalInfo(type, primitive);
        // The library id closes the class record, so the class can only be looked up after all
        // names and types are read.
        VClass* klass = ClassNamed(name, LibraryName(Int32()));
        std::vector<Member> known = MembersOf(klass);
        if (known.size() != names.size())
            Fail("class '" + name + "' has other members than the stream's");
        ClassLayout layout {klass, {}};
        // Keeps the stream's order, because the values follow in that order. If the stream lists b
        // before a, the first value goes to b wherever the class declares it.
        for (size_t i = 0; i < names.size(); ++i)
            layout.members.push_back(Matching(known, names[i], types[i].first, types[i].second));
        // Stored under this instance's id, which later ClassWithId records name.
        return m_Layouts.emplace(id, std::move(layout)).first->second;
    }

    void AdditionalInfo(BinaryType type, PrimitiveType& primitive)
    {
        switch (type)
        {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: primitive = static_cast<PrimitiveType>(Byte()); return;
            case BinaryType::Class:
                // The declared class name and library id are read only to get past them; Store
                // checks the object against the field's own class.
                Text();
                Int32();
                return;
            case BinaryType::String:
            case BinaryType::Object:
            case BinaryType::ObjectArray:
            case BinaryType::StringArray: return;
            default: Fail("a member type the save files never write");
        }
    }

    const std::string& LibraryName(int32_t id)
    {
        const auto found = m_Libraries.find(id);
        if (found == m_Libraries.end())
            Fail("a class of a library the stream does not name");
        return found->second;
    }

    // A registered serializable class of a loaded image: the library's simple name is the image's.
    VClass* ClassNamed(const std::string& fullName, const std::string& library)
    {
        const std::string image = library.substr(0, library.find(',')) + ".dll";
        // Splits at the last dot: "Game.Save.Slot" is class Slot in namespace Game.Save. Without a
        // dot the namespace is empty.
        const size_t dot = fullName.rfind('.');
        const std::string nameSpace = dot == std::string::npos ? "" : fullName.substr(0, dot);
        const std::string name = dot == std::string::npos ? fullName : fullName.substr(dot + 1);
        VImage* found = Vaxo::FindImage(image.c_str());
        VClass* klass = found != nullptr ? Vaxo::FindClass(found, nameSpace.c_str(), name.c_str()) : nullptr;
        // Abstract classes and interfaces have no instances to allocate, and value types and
        // generics are outside what MembersOf accepts.
        if (klass == nullptr || (klass->flags & kVTypeAttrSerializable) == 0 || klass->isValueType || klass->isInterface ||
            (klass->flags & kVTypeAttrAbstract) != 0 || klass->genericParameterCount != 0 || klass->runtimeLayout)
            RaiseSerializationFailure("Unable to load type " + fullName + " from the save stream: no serializable class of that name in " + library + ".");
        return klass;
    }

    Member Matching(const std::vector<Member>& known, const std::string& name, BinaryType type, PrimitiveType primitive)
    {
        for (const Member& member : known)
            if (member.name == name)
            {
                // Both must agree, since Primitive writes the stored size directly at the field's
                // offset. An Int64 accepted for an Int32 field would write eight bytes over four.
                if (member.type != type || member.primitive != primitive)
                    Fail("member '" + name + "' is stored with another type than its class gives it");
                return member;
            }
        Fail("member '" + name + "' is not a member of its class");
    }

    // A reference slot's value: null, a reference (filled once the whole stream is read), a
    // boxed primitive, or an object record in place.
    void Value(VObject* holder, size_t offset, VClass* required)
    {
        const RecordType type = Record();
        // Nothing is written, so the slot stays as the new object or array has it.
        if (type == RecordType::ObjectNull)
            return;
        if (type == RecordType::MemberReference)
        {
            m_Fixups.push_back({holder, offset, Int32(), required});
            return;
        }
        // Nested finishes the whole inner object, with its own members, before the outer slot is
        // filled.
        Store(holder, offset, Nested(type), required);
    }

    VObject* Nested(RecordType type)
    {
        if (type == RecordType::MemberPrimitiveTyped)
        {
            const auto primitive = static_cast<PrimitiveType>(Byte());
            // Checked before the value is read, so a bad type byte cannot reach Box with a null
            // class.
            VClass* klass = PrimitiveClass(primitive);
            if (klass == nullptr)
                Fail("an unknown primitive type");
            // Eight bytes hold the largest primitive; smaller ones fill the first bytes, where Box
            // picks them up.
            uint64_t value = 0;
            Primitive(primitive, &value);
            VObject* boxed = Vaxo::Box(klass, &value);
            // A box has no id, so it bypasses Keep and goes into the list directly.
            m_Kept->Add(boxed);
            return boxed;
        }
        // A library record may stand in front of an inline object. It is taken in, and the record
        // after it supplies the value.
        if (type == RecordType::BinaryLibrary)
        {
            TopLevel(type);
            return Nested(Record());
        }
        // Each level recurses through ObjectRecord, Instance and Value, so the limit bounds the
        // call stack. 64 open inline records pass and the 65th raises; the top-level record around
        // them is not counted.
        if (++m_Nesting > kMaxNesting)
            Fail("objects nested too deep");
        VObject* object = ObjectRecord(type);
        --m_Nesting;
        return object;
    }

    VObject* PrimitiveArray()
    {
        const int32_t id = Int32();
        const int32_t length = Count();
        const auto primitive = static_cast<PrimitiveType>(Byte());
        VClass* element = PrimitiveClass(primitive);
        if (element == nullptr)
            Fail("an array of an unknown primitive type");
        // Every element takes its size in the stream (a char at least one byte).
        if (static_cast<uint64_t>(length) * static_cast<uint64_t>(std::max(PrimitiveSize(primitive), 1)) > Remaining())
            Fail("an array longer than the stream");
        // Reached only when the stream can still hold the elements: 1000 Int32 values need 4000
        // more bytes.
        VArray* array = Vaxo::NewArray(element, length);
        Keep(id, array);
        for (int32_t i = 0; i < length; ++i)
            Primitive(primitive, Vaxo::ArrayElementAddress(array, i, array->klass->arrayElementSize));
        return array;
    }

    VObject* ReferenceArray(VClass* element)
    {
        const int32_t id = Int32();
        const int32_t length = Count();
        // A running total over all reference arrays. Two arrays of 3,000,000 elements each pass
        // the limit of 4,194,304 together, and the second raises before it is allocated.
        m_ReferenceElements += length;
        if (m_ReferenceElements > kMaxReferenceElements)
            Fail("arrays of references too long");
        VArray* array = Vaxo::NewArray(element, length);
        Keep(id, array);
        // Elements of an object array may be of any class, those of a string array must be
        // strings.
        VClass* required = element == Vaxo::ClassOfType<VObject*>() ? nullptr : element;
        for (int32_t i = 0; i < length;)
        {
            const RecordType type = Record();
            // One record can stand for a run of nulls, with its length in a byte or an Int32. A
            // run of zero is not skipped: it falls through to Nested, which rejects the record
            // type.
            int32_t nulls = type == RecordType::ObjectNullMultiple256 ? Byte() : type == RecordType::ObjectNullMultiple ? Count() : 0;
            if (nulls > length - i)
                Fail("more nulls than the array holds");
            if (nulls > 0)
            {
                // Steps over the run without writing. With 5 elements and i at 2, a run of 3 ends
                // the array and a run of 4 has already raised.
                i += nulls;
                continue;
            }
            // Turned into an offset from the array object itself, as Store and Fixup expect for a
            // holder.
            const size_t offset = static_cast<size_t>(static_cast<uint8_t*>(Vaxo::ArrayElementAddress(array, i, sizeof(VObject*))) -
                                                      reinterpret_cast<uint8_t*>(array));
            if (type == RecordType::MemberReference)
                m_Fixups.push_back({array, offset, Int32(), required});
            else if (type != RecordType::ObjectNull)
                Store(array, offset, Nested(type), required);
            ++i;
        }
        return array;
    }
};
}

VObject* ReadStream(const uint8_t* bytes, size_t size) { return StreamReader(bytes, size).Read(); }
}
