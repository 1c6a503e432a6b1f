/*
 * Maps script classes and their fields to the codes of the save format, for the reader and the
 * writer alike. MembersOf walks a class and its serializable bases, and Describe sorts each stored
 * field into a BinaryType, using PrimitiveOf to tell primitives from the rest. The other primitive
 * tables turn a code into a byte size or a runtime class. Unsupported types end in
 * RaiseSerializationFailure, which uses the image that RegisterSerializationException stores, so
 * registration has to come first.
 */
#include "Game/Util/NrbfFormat.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoString.h"

namespace Game::Nrbf
{
namespace
{
constexpr const char* kExceptionNamespace = "System.Runtime.Serialization";
constexpr const char* kExceptionName = "SerializationException";
// Null until RegisterSerializationException runs; RaiseSerializationFailure looks the exception
// class up in it.
VImage* s_ExceptionImage = nullptr;

std::string ImageBaseName(const VImage* image)
{
    std::string name = image->fileName;
    const std::string suffix = ".dll";
    // The strict size test keeps a file named just ".dll" whole instead of leaving an empty name.
    // "Game.dll" becomes "Game".
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        name.resize(name.size() - suffix.size());
    return name;
}

Member Describe(const VField* field, std::string name)
{
    const VType* type = field->GetType();
    // Starts out as a primitive, which is final when PrimitiveOf knows the kind. Otherwise
    // primitive is None and the switch replaces the type.
    Member member {std::move(name), field, BinaryType::Primitive, PrimitiveOf(type->kind), nullptr};
    if (member.primitive != PrimitiveType::None)
        return member;
    switch (type->kind)
    {
        case kVTypeString: member.type = BinaryType::String; return member;
        case kVTypeObject: member.type = BinaryType::Object; return member;
        case kVTypeClass:
            member.type = BinaryType::Class;
            member.klass = type->klass;
            return member;
        case kVTypeSZArray:
        {
            // For arrays the primitive describes the element: int[] gives PrimitiveArray with
            // Int32, string[] gives StringArray with None. An array of a script class leaves the
            // switch and raises below.
            const VClass* element = type->klass->elementClass;
            member.primitive = PrimitiveOf(element->byValType.kind);
            if (member.primitive != PrimitiveType::None)
                member.type = BinaryType::PrimitiveArray;
            else if (element->byValType.kind == kVTypeString)
                member.type = BinaryType::StringArray;
            else if (element->byValType.kind == kVTypeObject)
                member.type = BinaryType::ObjectArray;
            else
                break;
            return member;
        }
        default: break;
    }
    // Uses member.name because the name parameter was moved from above.
    RaiseSerializationFailure("Member '" + member.name + "' of type '" + FullNameOf(type->klass) + "' is not a kind the save files store.");
}

// Static fields belong to no instance, and fields flagged as not serialized are left out of the
// stream.
bool IsStored(const VField* field) { return !field->IsStatic() && (field->flags & kVFieldAttrNotSerialized) == 0; }
}

PrimitiveType PrimitiveOf(VTypeKind kind)
{
    switch (kind)
    {
        case kVTypeBoolean: return PrimitiveType::Boolean;
        case kVTypeU1: return PrimitiveType::Byte;
        case kVTypeChar: return PrimitiveType::Char;
        case kVTypeR8: return PrimitiveType::Double;
        case kVTypeI2: return PrimitiveType::Int16;
        case kVTypeI4: return PrimitiveType::Int32;
        case kVTypeI8: return PrimitiveType::Int64;
        case kVTypeI1: return PrimitiveType::SByte;
        case kVTypeR4: return PrimitiveType::Single;
        case kVTypeU2: return PrimitiveType::UInt16;
        case kVTypeU4: return PrimitiveType::UInt32;
        case kVTypeU8: return PrimitiveType::UInt64;
        // None doubles as the test for "not a primitive" in Describe and in the writer.
        default: return PrimitiveType::None;
    }
}

int32_t PrimitiveSize(PrimitiveType primitive)
{
    switch (primitive)
    {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte: return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16: return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single: return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double: return 8;
        // Char and unknown codes both land here, so callers must deal with Char before they use
        // the size.
        default: return 0;
    }
}

VClass* PrimitiveClass(PrimitiveType primitive)
{
    switch (primitive)
    {
        case PrimitiveType::Boolean: return Vaxo::ClassOfType<bool>();
        case PrimitiveType::Byte: return Vaxo::ClassOfType<uint8_t>();
        case PrimitiveType::Char: return Vaxo::ClassOfType<char16_t>();
        case PrimitiveType::Double: return Vaxo::ClassOfType<double>();
        case PrimitiveType::Int16: return Vaxo::ClassOfType<int16_t>();
        case PrimitiveType::Int32: return Vaxo::ClassOfType<int32_t>();
        case PrimitiveType::Int64: return Vaxo::ClassOfType<int64_t>();
        case PrimitiveType::SByte: return Vaxo::ClassOfType<int8_t>();
        case PrimitiveType::Single: return Vaxo::ClassOfType<float>();
        case PrimitiveType::UInt16: return Vaxo::ClassOfType<uint16_t>();
        case PrimitiveType::UInt32: return Vaxo::ClassOfType<uint32_t>();
        case PrimitiveType::UInt64: return Vaxo::ClassOfType<uint64_t>();
        // Null marks a code that is no primitive; the reader relies on this to reject type bytes
        // taken from a stream.
        default: return nullptr;
    }
}

std::vector<Member> MembersOf(VClass* klass)
{
    // Value types and generic instances are refused with the same message as classes without the
    // flag.
    if ((klass->flags & kVTypeAttrSerializable) == 0 || klass->isValueType || klass->genericDefinition != nullptr)
        RaiseSerializationFailure("Type '" + FullNameOf(klass) + "' in Assembly '" + LibraryNameOf(klass->image) + "' is not marked as serializable.");
    std::vector<Member> members;
    for (const VField* field : klass->fields)
        if (IsStored(field))
            members.push_back(Describe(field, field->name));
    // The walk stops at the first base that is not serializable, even if one above it is. A field
    // hp inherited from Base is listed as "Base+hp", so it cannot clash with an hp of the class
    // itself.
    for (const VClass* base = klass->parent; base != nullptr && (base->flags & kVTypeAttrSerializable) != 0; base = base->parent)
        for (const VField* field : base->fields)
            if (IsStored(field))
                members.push_back(Describe(field, std::string(base->name) + "+" + field->name));
    return members;
}

std::string FullNameOf(const VClass* klass)
{
    return klass->nameSpace[0] != '\0' ? std::string(klass->nameSpace) + "." + klass->name : std::string(klass->name);
}

std::string LibraryNameOf(const VImage* image)
{
    // The reader uses only the part before the first comma, and adds ".dll" to it to find the
    // image again.
    return ImageBaseName(image) + ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
}

void RaiseSerializationFailure(const std::string& message)
{
    Vaxo::Raise(Vaxo::NewException(s_ExceptionImage, kExceptionNamespace, kExceptionName, message.c_str()));
}

void RegisterSerializationException(const char* image)
{
    Vaxo::DerivedClass<VException>(Vaxo::FindClassInCoreLibrary("System", "SystemException"), image, kExceptionNamespace, kExceptionName);
    s_ExceptionImage = Vaxo::GetOrCreateImage(image);
}
}
