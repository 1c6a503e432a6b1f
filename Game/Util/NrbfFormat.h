#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Vaxo/VaxoMetadata.h"

// The .NET Remoting binary format (MS-NRBF) as the save files use it: the record and type codes,
// and the serializable members of a script class in the order a standard binary formatter lists
// them (the class's own fields, then each serializable base's, named "Base+field").
namespace Game::Nrbf
{
enum class RecordType : uint8_t
{
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

enum class BinaryType : uint8_t
{
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t
{
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

// The primitive a runtime type kind is stored as; None for every other kind.
PrimitiveType PrimitiveOf(VTypeKind kind);
// The stored size of a primitive (a char is stored as UTF-8 and has no fixed size: 0).
int32_t PrimitiveSize(PrimitiveType primitive);
// The runtime class of a primitive.
VClass* PrimitiveClass(PrimitiveType primitive);

struct Member
{
    std::string name;
    const VField* field;
    BinaryType type;
    PrimitiveType primitive;   // Primitive and PrimitiveArray members
    VClass* klass;             // Class members: the declared class
};

// The members the formatter writes for instances of the class. Raises SerializationException
// for a class that is not serializable, or a member of a kind the save files do not store
// (value types other than primitives, arrays of other elements, generic collections).
std::vector<Member> MembersOf(VClass* klass);

// "Namespace.Name", and the library name of the class's image ("Game, Version=0.0.0.0, ...").
std::string FullNameOf(const VClass* klass);
std::string LibraryNameOf(const VImage* image);

[[noreturn]] void RaiseSerializationFailure(const std::string& message);
void RegisterSerializationException(const char* image);
}
