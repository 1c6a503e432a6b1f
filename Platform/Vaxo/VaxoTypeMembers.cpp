/*
 * Implements the reflection members of System.Type on top of the runtime's class records. Most
 * methods start from the object's typeClass, read its fields or walk its parent chain, and wrap
 * what they find as a type or method object. The GetMethod forms all funnel into one search by
 * name, static or instance kind and parameter types, while invocation by name is passed on to the
 * runtime. The registration at the end binds these functions to the names managed code sees.
 */
#include "Platform/Vaxo/VaxoTypeMembers.h"

#include <cstring>
#include <string>
#include <vector>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoMethodInfo.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoReflection.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoSystemObject.h"

namespace Vaxo
{
namespace
{
// Fixed text that ends the qualified name of each class, whatever its assembly.
constexpr const char* kAssemblyIdentity = ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

bool KindAllowed(const VMethod& method, int32_t bindingFlags)
{
    // A static method needs the static flag and an instance method the instance flag; with neither
    // flag set nothing matches.
    return method.IsStatic() ? (bindingFlags & kVBindingStatic) != 0 : (bindingFlags & kVBindingInstance) != 0;
}

bool ParametersAre(const VMethod& method, const VArrayOf<VObject*>* types)
{
    // No type list means that any signature will do, as opposed to an empty list, which matches
    // only methods without parameters.
    if (types == nullptr)
        return true;
    if (method.ParamCount() != types->length)
        return false;
    for (int32_t i = 0; i < method.ParamCount(); ++i)
    {
        // Compares resolved classes by identity, so a parameter of a base class does not match a
        // derived argument type. The const_cast serves only to reach the elements, which are not
        // changed.
        if (GetClassFromType(method.params[i].typeResolver()) != GetClassFromSystemType(VArrayElements<VObject*>(const_cast<VArrayOf<VObject*>*>(types))[i]))
            return false;
    }
    return true;
}

std::string AssemblyName(const VImage* image)
{
    std::string name = image != nullptr ? image->fileName : std::string();
    // "Game.dll" becomes "Game"; a name that is nothing but the extension stays as it is.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".dll") == 0)
        name.resize(name.size() - 4);
    return name;
}

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    // The text has a character other than a space or tab at this point, so the search from the end
    // is sure to find one.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

VClass* FindByFullName(VImage* image, const std::string& fullName)
{
    // Splits at the last dot: "System.Collections.ArrayList" gives the namespace
    // "System.Collections" and the name "ArrayList". Without a dot the namespace is empty.
    const size_t dot = fullName.rfind('.');
    const std::string nameSpace = dot == std::string::npos ? std::string() : fullName.substr(0, dot);
    const std::string name = dot == std::string::npos ? fullName : fullName.substr(dot + 1);
    return image != nullptr ? FindClass(image, nameSpace.c_str(), name.c_str()) : nullptr;
}

VClass* ClassOfTypeArgument(VObject* type)
{
    VClass* klass = GetClassFromSystemType(type);
    // Catches a null entry in a list of type arguments before an instance is built from it.
    if (klass == nullptr)
        RaiseArgumentNullException("typeArguments");
    return klass;
}
}

const VMethod* FindMethodByTypes(VClass* klass, const char* name, int32_t bindingFlags, const VArrayOf<VObject*>* types)
{
    // Goes from the class toward its root, so a method declared in a derived class hides a match
    // in its base. Within one class the first match in the method list wins, which matters for
    // overloads when no types are given.
    for (VClass* current = klass; current != nullptr; current = current->parent)
    {
        for (const VMethod* method : current->methods)
        {
            if (std::strcmp(method->name, name) == 0 && KindAllowed(*method, bindingFlags) && ParametersAre(*method, types))
                return method;
        }
    }
    return nullptr;
}
}

VString* VSystemTypeObject::ClassName(bool full)
{
    if (!full)
        return Vaxo::NewStringUtf8(typeClass->name);
    // The name comes in a block that this method has to free, and the string must be made before
    // that.
    char* name = Vaxo::GetTypeName(&typeClass->byValType);
    VString* text = Vaxo::NewStringUtf8(name);
    Vaxo::FreeMemoryBlock(name);
    return text;
}

VString* VSystemTypeObject::get_AssemblyQualifiedName()
{
    // A class Game.Unit from Game.dll gets the suffix ", Game" followed by the fixed identity.
    const std::string suffix = ", " + Vaxo::AssemblyName(typeClass->image) + Vaxo::kAssemblyIdentity;
    return Vaxo::StringConcat(ClassName(true), Vaxo::NewStringUtf8(suffix.c_str()));
}

VObject* VSystemTypeObject::get_BaseType() { return Vaxo::GetSystemType(typeClass->parent); }

bool VSystemTypeObject::get_IsPrimitive()
{
    const VTypeKind kind = typeClass->byValType.kind;
    // The range test depends on the order of the kind values between Boolean and R8; the two
    // native-integer kinds are tested by themselves.
    return (kind >= kVTypeBoolean && kind <= kVTypeR8) || kind == kVTypeI || kind == kVTypeU;
}

bool VSystemTypeObject::get_IsValueType() { return typeClass->isValueType; }
bool VSystemTypeObject::get_IsEnum() { return typeClass->isEnum; }
bool VSystemTypeObject::get_IsInterface() { return typeClass->isInterface; }
bool VSystemTypeObject::get_IsArray() { return typeClass->rank > 0 && typeClass->elementClass != nullptr; }
// True for an instance made from a generic definition and also for the definition itself, which
// has parameters but no definition of its own.
bool VSystemTypeObject::get_IsGenericType() { return typeClass->genericDefinition != nullptr || typeClass->genericParameterCount > 0; }

bool VSystemTypeObject::IsAssignableFrom(VObject* other)
{
    VClass* source = Vaxo::GetClassFromSystemType(other);
    // A null type gives false here, whereas IsSubclassOf raises an exception for it.
    return source != nullptr && Vaxo::IsAssignableFrom(typeClass, source);
}

bool VSystemTypeObject::IsSubclassOf(VObject* other)
{
    VClass* base = Vaxo::GetClassFromSystemType(other);
    if (base == nullptr)
        Vaxo::RaiseArgumentNullException("c");
    // A type is not its own subclass, so equality is ruled out first.
    return base != typeClass && Vaxo::IsSubclassOf(typeClass, base, false);
}

VObject* VSystemTypeObject::GetType(VString* typeName)
{
    if (typeName == nullptr)
        Vaxo::RaiseArgumentNullException("typeName");
    const std::string text = Vaxo::StringToUtf8(typeName);
    const size_t comma = text.find(',');
    // Without a comma the count is npos and the whole text is the name.
    const std::string fullName = Vaxo::Trimmed(text.substr(0, comma));
    if (comma != std::string::npos)
    {
        const std::string assembly = Vaxo::Trimmed(text.substr(comma + 1, text.find(',', comma + 1) - comma - 1));
        return Vaxo::GetSystemType(Vaxo::FindByFullName(Vaxo::FindImage((assembly + ".dll").c_str()), fullName));
    }
    // A name without an assembly is tried in the core library first, so a core type wins over one
    // of the same name elsewhere; then the images follow in their list order.
    if (VClass* core = Vaxo::FindByFullName(Vaxo::GetCoreLibraryImage(), fullName))
        return Vaxo::GetSystemType(core);
    for (VImage* image : Vaxo::GetImages())
        if (VClass* found = Vaxo::FindByFullName(image, fullName))
            return Vaxo::GetSystemType(found);
    return nullptr;
}

VObject* VSystemTypeObject::GetMethod(VString* name) { return GetMethodWithFlags(name, Vaxo::kDefaultLookupFlags); }

VObject* VSystemTypeObject::GetMethodWithFlags(VString* name, int32_t bindingFlags)
{
    return GetMethodWithFlagsAndTypes(name, bindingFlags, nullptr, nullptr, nullptr);
}

VObject* VSystemTypeObject::GetMethodWithTypes(VString* name, VArrayOf<VObject*>* types)
{
    // Null has to be stopped here, because further down it would mean that any signature matches.
    Vaxo::CheckNotNull(types);
    return GetMethodWithFlagsAndTypes(name, Vaxo::kDefaultLookupFlags, nullptr, types, nullptr);
}

// The other GetMethod forms end here, and this is where the name is checked for null. The unnamed
// parameters are accepted to fit the signature and have no effect.
VObject* VSystemTypeObject::GetMethodWithFlagsAndTypes(VString* name, int32_t bindingFlags, VObject*, VArrayOf<VObject*>* types, VArray*)
{
    if (name == nullptr)
        Vaxo::RaiseArgumentNullException("name");
    return Vaxo::GetMethodInfo(Vaxo::FindMethodByTypes(typeClass, Vaxo::StringToUtf8(name).c_str(), bindingFlags, types));
}

VObject* VSystemTypeObject::GetConstructor(VArrayOf<VObject*>* types)
{
    if (types == nullptr)
        Vaxo::RaiseArgumentNullException("types");
    // Constructors are not inherited: only the class's own.
    for (const VMethod* method : typeClass->methods)
        if (std::strcmp(method->name, ".ctor") == 0 && Vaxo::ParametersAre(*method, types))
            return Vaxo::GetMethodInfo(method);
    // An instance of a generic class falls back on its definition's constructors, after its own
    // list has given no match.
    if (typeClass->genericDefinition != nullptr)
        for (const VMethod* method : typeClass->genericDefinition->methods)
            if (std::strcmp(method->name, ".ctor") == 0 && Vaxo::ParametersAre(*method, types))
                return Vaxo::GetMethodInfo(method);
    return nullptr;
}

VObject* VSystemTypeObject::MakeGenericType(VArrayOf<VObject*>* typeArguments)
{
    if (typeArguments == nullptr)
        Vaxo::RaiseArgumentNullException("typeArguments");
    // Only an open definition has a parameter count above zero, so plain classes are refused here,
    // before the lengths are compared.
    if (typeClass->genericParameterCount == 0)
        Vaxo::RaiseCoreException("InvalidOperationException", "%s is not a GenericTypeDefinition. MakeGenericType may only be called on a type for which Type.IsGenericTypeDefinition is true.",
                                 typeClass->name);
    if (typeArguments->length != typeClass->genericParameterCount)
        Vaxo::RaiseCoreException("ArgumentException", "The number of generic arguments provided doesn't equal the arity of the generic type definition.");
    std::vector<VClass*> arguments;
    // The arguments are resolved in order before the instance is made, so a null entry raises its
    // exception with nothing built.
    for (int32_t i = 0; i < typeArguments->length; ++i)
        arguments.push_back(Vaxo::ClassOfTypeArgument(VArrayElements<VObject*>(typeArguments)[i]));
    return Vaxo::GetSystemType(Vaxo::MakeGenericInstance(typeClass, arguments));
}

VArrayOf<VObject*>* VSystemTypeObject::GetGenericArguments()
{
    const std::vector<VClass*>& arguments = typeClass->genericArguments;
    auto* types = Vaxo::NewArrayOf<VObject*>(static_cast<int32_t>(arguments.size()));
    // A class without generic arguments gives an empty array, not null.
    for (size_t i = 0; i < arguments.size(); ++i)
        VArrayElements<VObject*>(types)[i] = Vaxo::GetSystemType(arguments[i]);
    return types;
}

VArrayOf<VObject*>* VSystemTypeObject::GetCustomAttributes(bool inherit)
{
    std::vector<VClass*> attributes;
    // Without inherit the step yields null and the loop runs once. With it, the class's own
    // attributes come before those of its bases, and an attribute found on both appears twice.
    for (VClass* current = typeClass; current != nullptr; current = inherit ? current->parent : nullptr)
        attributes.insert(attributes.end(), current->attributes.begin(), current->attributes.end());
    auto* result = Vaxo::NewArrayOf<VObject*>(static_cast<int32_t>(attributes.size()));
    for (size_t i = 0; i < attributes.size(); ++i)
    {
        // Each call creates new attribute objects through the default constructor, so changing one
        // does not affect a later result.
        VObject* attribute = Vaxo::NewObject(attributes[i]);
        Vaxo::RunDefaultConstructor(attribute);
        VArrayElements<VObject*>(result)[i] = attribute;
    }
    return result;
}

bool VSystemTypeObject::IsDefined(VObject* attributeType, bool inherit)
{
    VClass* wanted = Vaxo::GetClassFromSystemType(attributeType);
    if (wanted == nullptr)
        Vaxo::RaiseArgumentNullException("attributeType");
    // Walks the same chain as GetCustomAttributes but only compares classes, so no attribute
    // object is created. It stops at the first match.
    for (VClass* current = typeClass; current != nullptr; current = inherit ? current->parent : nullptr)
        for (VClass* attribute : current->attributes)
            if (Vaxo::IsSubclassOf(attribute, wanted, false))
                return true;
    return false;
}

VObject* VSystemTypeObject::InvokeMember(VString* name, int32_t bindingFlags, VObject*, VObject* target, VArrayOf<VObject*>* arguments, VArray*, VObject*, VArray*)
{
    Vaxo::CheckNotNull(name);
    // The unnamed parameters are ignored; only the name, flags, target and arguments reach the
    // invocation.
    return Vaxo::InvokeMethodByName(typeClass, Vaxo::StringToUtf8(name).c_str(), bindingFlags, target, arguments);
}

namespace Vaxo
{
void RegisterTypeMembers(const char* image)
{
    // The four lookup functions are bound to the one name GetMethod and differ there by their
    // parameters. In C++ they have separate names, which lets each be given as a template argument
    // without an ambiguous overload.
    Class<VTypeObject>(image, "System", "Type")
        .RuntimeLayout()
        .Flags(kVTypeAttrPublic | kVTypeAttrAbstract)
        .Method<&VSystemTypeObject::get_Name>("get_Name")
        .Method<&VSystemTypeObject::get_FullName>("get_FullName")
        .Method<&VSystemTypeObject::get_AssemblyQualifiedName>("get_AssemblyQualifiedName")
        .Method<&VSystemTypeObject::get_BaseType>("get_BaseType")
        .Method<&VSystemTypeObject::get_IsPrimitive>("get_IsPrimitive")
        .Method<&VSystemTypeObject::get_IsValueType>("get_IsValueType")
        .Method<&VSystemTypeObject::get_IsEnum>("get_IsEnum")
        .Method<&VSystemTypeObject::get_IsInterface>("get_IsInterface")
        .Method<&VSystemTypeObject::get_IsGenericType>("get_IsGenericType")
        .Method<&VSystemTypeObject::get_IsArray>("get_IsArray")
        .Method<&VSystemTypeObject::IsAssignableFrom>("IsAssignableFrom")
        .Method<&VSystemTypeObject::IsSubclassOf>("IsSubclassOf")
        .Method<&VSystemTypeObject::GetType>("GetType")
        .Method<&VSystemTypeObject::GetMethod>("GetMethod")
        .Method<&VSystemTypeObject::GetMethodWithFlags>("GetMethod")
        .Method<&VSystemTypeObject::GetMethodWithTypes>("GetMethod")
        .Method<&VSystemTypeObject::GetMethodWithFlagsAndTypes>("GetMethod")
        .Method<&VSystemTypeObject::GetConstructor>("GetConstructor")
        .Method<&VSystemTypeObject::MakeGenericType>("MakeGenericType")
        .Method<&VSystemTypeObject::GetGenericArguments>("GetGenericArguments")
        .Method<&VSystemTypeObject::GetCustomAttributes>("GetCustomAttributes")
        .Method<&VSystemTypeObject::IsDefined>("IsDefined")
        .Method<&VSystemTypeObject::InvokeMember>("InvokeMember")
        .Override<&VSystemTypeObject::ToString>("ToString");
}
}
