/*
 * Answers questions about managed classes, types, methods and fields, partly by reading the
 * runtime's metadata structures directly and partly by asking Vaxo. Handles are the runtime's own
 * pointers, and many accessors dereference them unchecked, so callers have to rule out null first.
 * Member lists are appended to a vector of the caller. On top of these sit a few composed helpers,
 * which recognise the generic list, word an error message and find an assembly's image.
 */
#include <cstdio>
#include <cstring>

#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoSystemObject.h"
#include "Runtime/Mono/ScriptingGlue.h"

namespace
{
// The low four bits hold one access value, not separate flags, so they are masked and compared as
// a whole.
constexpr uint32_t kFieldAccessMask = 0x0F;
constexpr uint32_t kFieldAccessPublic = 6;

// Copies the name and then gives the runtime's block back, so callers here have nothing to free.
// The copy has to come first, as the text is gone after the free. A null name gives an empty text.
std::string TypeNameText(ManagedTypePtr type)
{
    char* name = GetManagedTypeName(type);
    std::string text = name != nullptr ? name : "";
    FreeManagedMemory(name);
    return text;
}
}

const char* GetManagedClassName(ManagedClassPtr klass) { return klass->name; }
const char* GetManagedClassNamespace(ManagedClassPtr klass) { return klass->nameSpace; }
ManagedClassPtr GetManagedClassParent(ManagedClassPtr klass) { return klass->parent; }
ManagedClassPtr GetManagedClassDeclaringClass(ManagedClassPtr klass) { return klass->declaringClass; }
ManagedImagePtr GetManagedClassImage(ManagedClassPtr klass) { return klass->image; }
// The text belongs to the image's fileName string, so it is valid only while the image lives and
// that string is unchanged.
const char* GetManagedClassImageName(ManagedClassPtr klass) { return klass->image->fileName.c_str(); }
ManagedTypePtr GetManagedClassType(ManagedClassPtr klass) { return Vaxo::GetClassType(klass); }
ManagedClassPtr GetManagedClassFromType(ManagedTypePtr type) { return Vaxo::GetClassFromType(type); }

// For an array type the class of its elements, otherwise the class of the type itself. Only one
// step is taken, so an element class that is itself an array is returned as it is. Null when the
// type has no class.
ManagedClassPtr GetManagedElementClassOfType(ManagedTypePtr type)
{
    ManagedClassPtr klass = Vaxo::GetClassFromType(type);
    return klass != nullptr && klass->rank > 0 ? klass->elementClass : klass;
}

int32_t GetManagedTypeKind(ManagedTypePtr type) { return type->kind; }
// The caller owns the returned block and hands it back through FreeManagedMemory, as TypeNameText
// does.
char* GetManagedTypeName(ManagedTypePtr type) { return Vaxo::GetTypeName(type); }
void FreeManagedMemory(void* block) { Vaxo::FreeMemoryBlock(block); }
ManagedClassPtr GetManagedClassFromSystemType(ManagedObjectPtr systemType) { return Vaxo::GetClassFromSystemType(systemType); }
ManagedObjectPtr GetManagedSystemType(ManagedClassPtr klass) { return Vaxo::GetSystemType(klass); }

ManagedClassPtr GetManagedClassFromImage(ManagedImagePtr image, const char* nameSpace, const char* name)
{
    return Vaxo::FindClass(image, nameSpace, name);
}

ManagedImagePtr GetCoreLibraryImage() { return Vaxo::GetCoreLibraryImage(); }
uint32_t GetManagedClassFlags(ManagedClassPtr klass) { return klass->flags; }
bool IsManagedClassValueType(ManagedClassPtr klass) { return klass->isValueType; }
bool IsManagedClassEnum(ManagedClassPtr klass) { return klass->isEnum; }
bool IsManagedClassAbstract(ManagedClassPtr klass) { return (klass->flags & kVTypeAttrAbstract) != 0; }

// Generic parameters, whether of a type or of a method, answer true as well, whatever their flags
// say.
bool IsManagedClassInterface(ManagedClassPtr klass)
{
    return (klass->flags & kVTypeAttrInterface) != 0 || klass->byValType.kind == kVTypeVar || klass->byValType.kind == kVTypeMVar;
}

// Looks at the class's own parameter count; an instance of a generic is recognised separately, by
// its link to the definition.
bool IsManagedClassGeneric(ManagedClassPtr klass) { return klass->genericParameterCount > 0; }
bool IsManagedClassGenericInstance(ManagedClassPtr klass) { return klass->genericDefinition != nullptr; }
int32_t GetManagedClassInstanceSize(ManagedClassPtr klass) { return klass->instanceSize; }
// Differs from IsManagedClassDerivedFrom only in the last argument given to the runtime, so the
// two are not interchangeable.
bool IsManagedSubclassOf(ManagedClassPtr klass, ManagedClassPtr other) { return Vaxo::IsSubclassOf(klass, other, true); }
bool IsManagedClassDerivedFrom(ManagedClassPtr klass, ManagedClassPtr other) { return Vaxo::IsSubclassOf(klass, other, false); }
bool ManagedClassHasAttribute(ManagedClassPtr klass, ManagedClassPtr attributeClass) { return Vaxo::HasAttribute(klass->attributes, attributeClass); }
bool ManagedMethodHasAttribute(ManagedMethodPtr method, ManagedClassPtr attributeClass) { return Vaxo::HasAttribute(method->attributes, attributeClass); }
bool ManagedFieldHasAttribute(ManagedFieldPtr field, ManagedClassPtr attributeClass) { return Vaxo::HasAttribute(field->attributes, attributeClass); }

// Appends without clearing, so a vector that is reused keeps its earlier entries. Only the class's
// own method list is read, not that of its parents, and its order is kept: FindDeclaredMethod
// relies on that when it returns the first match.
void GetManagedClassMethods(ManagedClassPtr klass, std::vector<ScriptMethodRef>& methods)
{
    for (ManagedMethodPtr method : klass->methods)
        methods.push_back(MakeScriptMethodRef(method));
}

void GetManagedClassFields(ManagedClassPtr klass, std::vector<ManagedFieldPtr>& fields)
{
    fields.insert(fields.end(), klass->fields.begin(), klass->fields.end());
}

void GetManagedNestedClasses(ManagedClassPtr klass, std::vector<ManagedClassPtr>& classes)
{
    classes.insert(classes.end(), klass->nestedClasses.begin(), klass->nestedClasses.end());
}

ManagedFieldPtr GetManagedFieldByName(ManagedClassPtr klass, const char* name) { return Vaxo::FindField(klass, name); }
const char* GetManagedMethodName(ManagedMethodPtr method) { return method->name; }
ManagedClassPtr GetManagedMethodClass(ManagedMethodPtr method) { return method->klass; }
ManagedTypePtr GetManagedMethodReturnType(ManagedMethodPtr method) { return method->returnType(); }
int32_t GetManagedMethodParamCount(ManagedMethodPtr method) { return method->ParamCount(); }

// The index is checked before the parameter array is read: with two parameters, 0 and 1 give a
// type, while 2 and -1 give null.
ManagedTypePtr GetManagedMethodParamType(ManagedMethodPtr method, int32_t index)
{
    return index >= 0 && index < method->ParamCount() ? method->params[index].typeResolver() : nullptr;
}

bool IsManagedMethodInstance(ManagedMethodPtr method) { return !method->IsStatic(); }
ManagedMethodPtr GetManagedVirtualMethod(ManagedObjectPtr object, ManagedMethodPtr method) { return Vaxo::GetVirtualMethod(object, method); }
const char* GetManagedFieldName(ManagedFieldPtr field) { return field->name; }
ManagedTypePtr GetManagedFieldType(ManagedFieldPtr field) { return field->GetType(); }
ManagedClassPtr GetManagedFieldParent(ManagedFieldPtr field) { return field->parent; }
uint32_t GetManagedFieldFlags(ManagedFieldPtr field) { return field->flags; }
int32_t GetManagedFieldOffset(ManagedFieldPtr field) { return field->offset; }
// Flags of 0x16 leave 6 after the mask and count as public; 0x11 leave 1 and do not.
bool IsManagedFieldPublic(uint32_t fieldFlags) { return (fieldFlags & kFieldAccessMask) == kFieldAccessPublic; }

// Accepts the open definition as well as its instances, since an instance is first traced back to
// its definition. The image is compared before the names, so a class of the same name and
// namespace in a script assembly does not pass. The number after the backtick is the count of type
// parameters and part of the metadata name.
bool IsManagedGenericList(ManagedClassPtr klass)
{
    ManagedClassPtr definition = klass->genericDefinition != nullptr ? klass->genericDefinition : klass;
    return definition->image == Vaxo::GetCoreLibraryImage() && std::strcmp(definition->name, "List`1") == 0
        && std::strcmp(definition->nameSpace, "System.Collections.Generic") == 0;
}

ManagedFieldPtr GetManagedListItemsField(ManagedClassPtr klass)
{
    if (klass == nullptr || !IsManagedGenericList(klass))
        return nullptr;
    // The field is picked by position, as the second one of the definition, so this depends on the
    // field order in the core library's list class. For an instance, too, the field returned is
    // the definition's. With fewer than two fields the answer is null.
    ManagedClassPtr definition = klass->genericDefinition != nullptr ? klass->genericDefinition : klass;
    return definition->fields.size() >= 2 ? definition->fields[1] : nullptr;
}

std::string FormatUnsupportedEnumMessage(ManagedFieldPtr field)
{
    std::string typeName = TypeNameText(field->GetType());
    // A longer message is cut to 1023 characters; snprintf still terminates it.
    char message[1024];
    std::snprintf(message, sizeof(message), "Unsupported enum type '%s' used for field '%s' in class '%s'", typeName.c_str(), field->name,
                  field->parent->name);
    return message;
}

ManagedImagePtr OpenManagedAssembly(const char* fileName)
{
    // The file name must not be null, as a std::string is built from it.
    const std::string name(fileName);
    // Endings are tried in the order listed and the first image found wins, so "Foo" finds Foo.dll
    // before Foo.exe. Null when none of them names an image.
    for (const char* ending : { "", ".dll", ".exe" })
        if (ManagedImagePtr image = Vaxo::FindImage((name + ending).c_str()))
            return image;
    return nullptr;
}
