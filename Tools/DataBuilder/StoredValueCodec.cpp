/*
 * Converts between JSON values and stored bytes by walking a type tree. ShapeOf classifies a node,
 * and Encoder, Decoder, MakeZero and Merge branch on its answer, so a change there affects all
 * four. Encoder and Decoder recurse through Field, which handles a node's contents and then the
 * alignment its flag asks for. MakeZero and Merge work on JSON alone: one builds a complete
 * default value, the other lays a partial description over a value. Merge checks field names,
 * while the types of the values are tested by Encoder.
 */
#include "Tools/DataBuilder/StoredValueCodec.h"

#include <cstring>
#include <limits>

#include "Runtime/Serialize/Transfer/ByteSwap.h"
#include "Runtime/Serialize/Transfer/TransferOptions.h"

namespace
{
enum class ScalarKind
{
    kSigned,
    kUnsigned,
    kFloat,
    kBool,
};

// The size sets the bytes taken and the integer range, the kind which JSON values are accepted.
struct ScalarType
{
    const char* name;
    size_t size;
    ScalarKind kind;
};

// Type names are matched exactly, and a leaf whose type has no row here can be neither encoded nor
// decoded. As "char" is signed, its byte FF decodes to -1.
constexpr ScalarType kScalarTypes[] = {
    {"bool", 1, ScalarKind::kBool},          {"char", 1, ScalarKind::kSigned},
    {"SInt8", 1, ScalarKind::kSigned},       {"UInt8", 1, ScalarKind::kUnsigned},
    {"SInt16", 2, ScalarKind::kSigned},      {"UInt16", 2, ScalarKind::kUnsigned},
    {"int", 4, ScalarKind::kSigned},         {"unsigned int", 4, ScalarKind::kUnsigned},
    {"SInt32", 4, ScalarKind::kSigned},      {"UInt32", 4, ScalarKind::kUnsigned},
    {"SInt64", 8, ScalarKind::kSigned},      {"UInt64", 8, ScalarKind::kUnsigned},
    {"float", 4, ScalarKind::kFloat},        {"double", 8, ScalarKind::kFloat},
};

const ScalarType* FindScalarType(const char* name)
{
    for (const ScalarType& type : kScalarTypes)
        if (std::strcmp(type.name, name) == 0)
            return &type;
    return nullptr;
}

bool AlignsAfter(const TypeTreeCursor& node)
{
    return (node->m_MetaFlag & kTransferAlignAfter) != 0;
}

size_t Aligned(size_t position)
{
    // Rounds up to a multiple of 4: 5 becomes 8, and 8 stays 8.
    return (position + 3) & ~size_t(3);
}

// A packed colour's "rgba" is four bytes in r, g, b, a order, which the engine reads unswapped in
// either byte order: its number keeps the memory order of this machine in big-endian files too.
bool IsPackedColour(const TypeTreeCursor& node)
{
    const TypeTreeCursor only = node.FirstChild();
    // A colour type with separate channel children has more than one child and is treated as an
    // ordinary struct.
    return std::strcmp(node.GetType(), "ColorRGBA") == 0 && only && !only.NextSibling() &&
           std::strcmp(only.GetName(), "rgba") == 0;
}

std::string Describe(const TypeTreeCursor& node)
{
    return std::string(node.GetName()) + " (" + node.GetType() + ")";
}

// Writes the value as it lies in memory, or with its bytes reversed. On a little-endian machine
// uint32_t 1 gives 01 00 00 00, and 00 00 00 01 with bigEndian set.
template<class T>
void AppendValue(std::vector<uint8_t>& out, T value, bool bigEndian)
{
    if (bigEndian)
        value = SwapEndianBytes(value);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

// Copies through memcpy because a value in the stored bytes need not lie at an address aligned for
// T.
template<class T>
T ReadValue(const uint8_t* data)
{
    T value;
    std::memcpy(&value, data, sizeof(T));
    return value;
}

// Appends the stored form of a JSON value to m_Out, with the type tree and not the JSON deciding
// order and width. The first failure sets m_Error and stops the walk; bytes appended before it
// stay in m_Out.
class Encoder
{
public:
    Encoder(bool bigEndian, const EmbeddedFiles& files, std::vector<uint8_t>& out, std::string& error)
        : m_BigEndian(bigEndian), m_Files(files), m_Out(out), m_Error(error)
    {
    }

    bool Field(const TypeTreeCursor& node, const rapidjson::Value& value)
    {
        if (!Contents(node, value))
            return false;
        // Padding follows the contents and is measured from the start of m_Out, so the caller's
        // buffer should begin where the stored object does. After 5 bytes, three zeros are added.
        if (AlignsAfter(node))
            m_Out.resize(Aligned(m_Out.size()), 0);
        return true;
    }

private:
    bool Contents(const TypeTreeCursor& node, const rapidjson::Value& value)
    {
        switch (StoredValueCodec::ShapeOf(node))
        {
            case StoredValueCodec::Shape::kScalar: return Scalar(node, value);
            case StoredValueCodec::Shape::kArray: return Array(node, value);
            case StoredValueCodec::Shape::kCollapsed:
            // The wrapper node has no bytes of its own, so the value goes straight to its array
            // child. Going through Field keeps the alignment flag of that child in effect.
            case StoredValueCodec::Shape::kString: return Field(node.FirstChild(), value);
            case StoredValueCodec::Shape::kStruct: return IsPackedColour(node) ? PackedColour(node, value) : Struct(node, value);
        }
        return false;
    }

    bool PackedColour(const TypeTreeCursor& node, const rapidjson::Value& value)
    {
        const bool bigEndian = m_BigEndian;
        // Field has no byte-order parameter, so the shared flag is switched for the nested call
        // and restored whether or not Struct succeeds.
        m_BigEndian = false;
        const bool encoded = Struct(node, value);
        m_BigEndian = bigEndian;
        return encoded;
    }

    bool Struct(const TypeTreeCursor& node, const rapidjson::Value& value)
    {
        if (!value.IsObject())
            return Fail("expected an object for " + Describe(node));
        for (TypeTreeCursor child = node.FirstChild(); child; child = child.NextSibling())
        {
            // Members are looked up by name, so their order in the JSON is free, but each child
            // must be present. JSON members without a matching child are not reported.
            auto member = value.FindMember(child.GetName());
            if (member == value.MemberEnd())
                return Fail("missing field " + Describe(child));
            if (!Field(child, member->value))
                return false;
        }
        return true;
    }

    bool Array(const TypeTreeCursor& node, const rapidjson::Value& value)
    {
        // An array node has two children: the first describes the count, the second is the type
        // shared by the elements.
        TypeTreeCursor size = node.FirstChild();
        TypeTreeCursor element = size.NextSibling();
        if (value.IsObject() && value.HasMember("file"))
            return FileBytes(node, element, value["file"]);
        if (value.IsString())
        {
            // Text is stored as a count of bytes, not of characters, without a terminating zero:
            // "abc" gives a count of 3 and three bytes.
            AppendValue<int32_t>(m_Out, static_cast<int32_t>(value.GetStringLength()), m_BigEndian);
            m_Out.insert(m_Out.end(), value.GetString(), value.GetString() + value.GetStringLength());
            return true;
        }
        if (!value.IsArray())
            return Fail("expected an array for " + Describe(node));
        AppendValue<int32_t>(m_Out, static_cast<int32_t>(value.Size()), m_BigEndian);
        for (const rapidjson::Value& item : value.GetArray())
            if (!Field(element, item))
                return false;
        return true;
    }

    // {"file": path}: a byte array holds the file's contents, so large blobs (font faces) stay
    // out of the description.
    bool FileBytes(const TypeTreeCursor& node, const TypeTreeCursor& element, const rapidjson::Value& path)
    {
        const ScalarType* type = FindScalarType(element.GetType());
        // The file's length becomes the element count, which is right only when an element takes
        // one byte.
        if (type == nullptr || type->size != 1)
            return Fail("a file gives bytes only, not " + Describe(node));
        if (!path.IsString())
            return Fail("expected a file path for " + Describe(node));
        std::string bytes, reason;
        if (!m_Files.Read(path.GetString(), bytes, reason))
            return Fail(reason + " (for " + Describe(node) + ")");
        // The stored count is a signed 32-bit number, so a longer file could not be described by
        // it.
        if (bytes.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
            return Fail(std::string(path.GetString()) + " is too large for " + Describe(node));
        AppendValue<int32_t>(m_Out, static_cast<int32_t>(bytes.size()), m_BigEndian);
        m_Out.insert(m_Out.end(), bytes.begin(), bytes.end());
        return true;
    }

    bool Scalar(const TypeTreeCursor& node, const rapidjson::Value& value)
    {
        const ScalarType* type = FindScalarType(node.GetType());
        if (type == nullptr)
            return Fail("no stored form for " + Describe(node));
        if (type->kind == ScalarKind::kBool)
        {
            if (!value.IsBool() && !value.IsInt())
                return Fail("expected true or false for " + Describe(node));
            // A number is accepted for a bool as well, and any value other than 0 is stored as 1.
            m_Out.push_back(value.IsBool() ? value.GetBool() : value.GetInt() != 0);
            return true;
        }
        if (!value.IsNumber())
            return Fail("expected a number for " + Describe(node));
        if (type->kind == ScalarKind::kFloat)
        {
            // GetDouble also converts JSON integers, so 1 and 1.0 are stored alike. A 4-byte field
            // keeps the nearest float.
            if (type->size == 4)
                AppendValue<float>(m_Out, static_cast<float>(value.GetDouble()), m_BigEndian);
            else
                AppendValue<double>(m_Out, value.GetDouble(), m_BigEndian);
            return true;
        }
        return Integer(node, *type, value);
    }

    bool Integer(const TypeTreeCursor& node, const ScalarType& type, const rapidjson::Value& value)
    {
        const int bits = static_cast<int>(type.size * 8);
        uint64_t raw;
        if (type.kind == ScalarKind::kSigned)
        {
            if (!value.IsInt64())
                return Fail("integer out of range for " + Describe(node));
            const int64_t number = value.GetInt64();
            // 64 bits are handled apart because the shift by 63 leaves the range of int64_t. For 8
            // bits the limits come out as -128 and 127.
            const int64_t low = bits == 64 ? std::numeric_limits<int64_t>::min() : -(int64_t(1) << (bits - 1));
            const int64_t high = bits == 64 ? std::numeric_limits<int64_t>::max() : (int64_t(1) << (bits - 1)) - 1;
            if (number < low || number > high)
                return Fail("integer out of range for " + Describe(node));
            raw = static_cast<uint64_t>(number);
        }
        else
        {
            // IsUint64 already rejects negative numbers and fractions. The shift keeps whatever
            // lies above the field's width: for 8 bits 255 >> 8 is 0 and passes, 256 >> 8 is 1 and
            // fails. Shifting by 64 would be undefined, hence the test of bits before it.
            if (!value.IsUint64() || (bits < 64 && value.GetUint64() >> bits != 0))
                return Fail("integer out of range for " + Describe(node));
            raw = value.GetUint64();
        }
        // Once the range is checked, cutting raw to the field's width loses nothing: -2 in one
        // byte is FE, which SignedValue turns back into -2.
        switch (type.size)
        {
            case 1: m_Out.push_back(static_cast<uint8_t>(raw)); break;
            case 2: AppendValue<uint16_t>(m_Out, static_cast<uint16_t>(raw), m_BigEndian); break;
            case 4: AppendValue<uint32_t>(m_Out, static_cast<uint32_t>(raw), m_BigEndian); break;
            default: AppendValue<uint64_t>(m_Out, raw, m_BigEndian); break;
        }
        return true;
    }

    bool Fail(const std::string& message)
    {
        m_Error = message;
        return false;
    }

    // Not const, as PackedColour changes it for the length of one call.
    bool m_BigEndian;
    const EmbeddedFiles& m_Files;
    std::vector<uint8_t>& m_Out;
    std::string& m_Error;
};

// Walks the type tree over a byte buffer in the order Encoder writes, with m_Position as the place
// reached. It has no byte-order flag, so multi-byte values are taken in this machine's order.
class Decoder
{
public:
    Decoder(const uint8_t* data, size_t size, StoredValueCodec::Allocator& allocator, std::string& error)
        : m_Data(data), m_Size(size), m_Allocator(allocator), m_Error(error)
    {
    }

    bool Field(const TypeTreeCursor& node, rapidjson::Value& out)
    {
        if (!Contents(node, out))
            return false;
        if (AlignsAfter(node))
            m_Position = Aligned(m_Position);
        return true;
    }

private:
    bool Contents(const TypeTreeCursor& node, rapidjson::Value& out)
    {
        switch (StoredValueCodec::ShapeOf(node))
        {
            case StoredValueCodec::Shape::kScalar: return Scalar(node, out);
            case StoredValueCodec::Shape::kArray: return Array(node, out, false);
            case StoredValueCodec::Shape::kCollapsed: return Field(node.FirstChild(), out);
            case StoredValueCodec::Shape::kString:
            {
                // Array is called directly to ask for text, which bypasses Field, so the alignment
                // flag of the array node has to be applied here. The flag of the string node
                // itself is left to the Field call around this one.
                TypeTreeCursor array = node.FirstChild();
                if (!Array(array, out, true))
                    return false;
                if (AlignsAfter(array))
                    m_Position = Aligned(m_Position);
                return true;
            }
            case StoredValueCodec::Shape::kStruct:
            {
                out.SetObject();
                for (TypeTreeCursor child = node.FirstChild(); child; child = child.NextSibling())
                {
                    rapidjson::Value value;
                    if (!Field(child, value))
                        return false;
                    // The name is copied with the allocator, so the result does not depend on the
                    // type tree's own strings.
                    out.AddMember(rapidjson::Value(child.GetName(), m_Allocator), value, m_Allocator);
                }
                return true;
            }
        }
        return false;
    }

    // The pointer handed out leads into the caller's buffer and is no copy. m_Position moves only
    // on success.
    bool Take(size_t count, const uint8_t*& bytes)
    {
        if (count > m_Size - m_Position)
        {
            m_Error = "the stored bytes end early";
            return false;
        }
        bytes = m_Data + m_Position;
        m_Position += count;
        return true;
    }

    bool Array(const TypeTreeCursor& node, rapidjson::Value& out, bool asText)
    {
        const uint8_t* bytes;
        if (!Take(4, bytes))
            return false;
        const int32_t count = ReadValue<int32_t>(bytes);
        if (count < 0 || static_cast<size_t>(count) > m_Size - m_Position)
        {
            m_Error = "an array count does not fit the stored bytes";
            return false;
        }
        if (asText)
        {
            // The result can be ignored: the same comparison has just passed above, and m_Position
            // has not moved since.
            Take(static_cast<size_t>(count), bytes);
            // The explicit length keeps zero bytes inside the text, and the allocator makes a copy
            // that outlives the buffer.
            out.SetString(reinterpret_cast<const char*>(bytes), static_cast<rapidjson::SizeType>(count), m_Allocator);
            return true;
        }
        TypeTreeCursor element = node.FirstChild().NextSibling();
        out.SetArray();
        for (int32_t i = 0; i < count; ++i)
        {
            rapidjson::Value value;
            if (!Field(element, value))
                return false;
            out.PushBack(value, m_Allocator);
        }
        return true;
    }

    bool Scalar(const TypeTreeCursor& node, rapidjson::Value& out)
    {
        const ScalarType* type = FindScalarType(node.GetType());
        const uint8_t* bytes;
        if (type == nullptr)
        {
            m_Error = "no stored form for " + Describe(node);
            return false;
        }
        if (!Take(type->size, bytes))
            return false;
        switch (type->kind)
        {
            case ScalarKind::kBool: out.SetBool(bytes[0] != 0); break;
            case ScalarKind::kFloat:
                // A float widens to double without loss, so encoding the decoded number gives the
                // same four bytes again.
                out.SetDouble(type->size == 4 ? ReadValue<float>(bytes) : ReadValue<double>(bytes));
                break;
            case ScalarKind::kSigned: out.SetInt64(SignedValue(bytes, type->size)); break;
            case ScalarKind::kUnsigned: out.SetUint64(UnsignedValue(bytes, type->size)); break;
        }
        return true;
    }

    // Reading through the signed type of the right width extends the sign: the byte FE gives -2
    // here and 254 in UnsignedValue.
    static int64_t SignedValue(const uint8_t* bytes, size_t size)
    {
        switch (size)
        {
            case 1: return ReadValue<int8_t>(bytes);
            case 2: return ReadValue<int16_t>(bytes);
            case 4: return ReadValue<int32_t>(bytes);
            default: return ReadValue<int64_t>(bytes);
        }
    }
    static uint64_t UnsignedValue(const uint8_t* bytes, size_t size)
    {
        switch (size)
        {
            case 1: return ReadValue<uint8_t>(bytes);
            case 2: return ReadValue<uint16_t>(bytes);
            case 4: return ReadValue<uint32_t>(bytes);
            default: return ReadValue<uint64_t>(bytes);
        }
    }

    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Position = 0;
    StoredValueCodec::Allocator& m_Allocator;
    std::string& m_Error;
};
}

// Decides the shape from the tree's structure; the type name only separates strings from other
// wrappers. A node whose sole child is an array collapses into it, so its JSON is a plain list and
// not an object with one member. The leaf test comes before the child is dereferenced, and a node
// without children counts as a scalar whatever its type is called.
StoredValueCodec::Shape StoredValueCodec::ShapeOf(const TypeTreeCursor& node)
{
    if (node->IsArray())
        return Shape::kArray;
    TypeTreeCursor child = node.FirstChild();
    if (!child)
        return Shape::kScalar;
    if (child->IsArray() && !child.NextSibling())
        return std::strcmp(node.GetType(), "string") == 0 ? Shape::kString : Shape::kCollapsed;
    return Shape::kStruct;
}

bool StoredValueCodec::Decode(const TypeTreeCursor& root, const uint8_t* data, size_t size, rapidjson::Value& out,
                              Allocator& allocator, std::string& error)
{
    return Decoder(data, size, allocator, error).Field(root, out);
}

// Appends to out without clearing it, and padding depends on the length already there.
bool StoredValueCodec::Encode(const TypeTreeCursor& root, const rapidjson::Value& value, bool bigEndian,
                              std::vector<uint8_t>& out, std::string& error, const EmbeddedFiles& files)
{
    return Encoder(bigEndian, files, out, error).Field(root, value);
}

// Builds a value that has each field of the type, as Encoder's Struct fails on a missing one.
// Lists start empty, and the integer 0 also serves for floats, since Encoder accepts any number
// there.
void StoredValueCodec::MakeZero(const TypeTreeCursor& node, rapidjson::Value& out, Allocator& allocator)
{
    switch (ShapeOf(node))
    {
        case Shape::kScalar:
            if (std::strcmp(node.GetType(), "bool") == 0)
                out.SetBool(false);
            else
                out.SetInt(0);
            break;
        case Shape::kArray:
        case Shape::kCollapsed: out.SetArray(); break;
        case Shape::kString: out.SetString("", allocator); break;
        case Shape::kStruct:
            out.SetObject();
            for (TypeTreeCursor child = node.FirstChild(); child; child = child.NextSibling())
            {
                rapidjson::Value value;
                MakeZero(child, value, allocator);
                out.AddMember(rapidjson::Value(child.GetName(), allocator), value, allocator);
            }
            break;
    }
}

// Structs are merged field by field and lists are replaced whole. Over {"x": 1, "y": 2}, the
// override {"y": 5} gives {"x": 1, "y": 5}. On failure, target keeps the fields merged before the
// bad one.
bool StoredValueCodec::Merge(const TypeTreeCursor& node, rapidjson::Value& target, const rapidjson::Value& overrides,
                             Allocator& allocator, std::string& error)
{
    const Shape shape = ShapeOf(node);
    if (shape == Shape::kStruct && overrides.IsObject() && target.IsObject())
    {
        for (const auto& member : overrides.GetObject())
        {
            auto field = target.FindMember(member.name.GetString());
            TypeTreeCursor child = node.FirstChild();
            while (child && std::strcmp(child.GetName(), member.name.GetString()) != 0)
                child = child.NextSibling();
            // The name must exist both in the value and in the type, so a misspelled field is an
            // error here, whereas Encoder would pass over it.
            if (field == target.MemberEnd() || !child)
            {
                error = std::string("unknown field ") + member.name.GetString() + " in " + Describe(node);
                return false;
            }
            if (!Merge(child, field->value, member.value, allocator, error))
                return false;
        }
        return true;
    }
    if ((shape == Shape::kArray || shape == Shape::kCollapsed) && overrides.IsArray())
    {
        // A collapsed node reaches its array one level down; the element type is then the array's
        // second child in both cases.
        TypeTreeCursor array = shape == Shape::kArray ? node : node.FirstChild();
        TypeTreeCursor element = array.FirstChild().NextSibling();
        target.SetArray();
        for (const rapidjson::Value& item : overrides.GetArray())
        {
            rapidjson::Value value;
            // Each element starts from zero and not from the old element at its index, so [{"y":
            // 5}] gives [{"x": 0, "y": 5}] for a type with x and y.
            MakeZero(element, value, allocator);
            if (!Merge(element, value, item, allocator, error))
                return false;
            target.PushBack(value, allocator);
        }
        return true;
    }
    // Reached by scalars, strings, {"file": path} in place of a list, and values that do not match
    // the shape. They are copied unchecked, and a mismatch such as a number for a struct shows up
    // when Encoder meets it.
    target.CopyFrom(overrides, allocator);
    return true;
}
