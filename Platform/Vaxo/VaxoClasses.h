#pragma once
#include <cstdint>
#include <vector>

#include "Platform/Vaxo/VaxoMetadata.h"

// Finding and querying classes, fields, methods and types.
namespace Vaxo
{
constexpr const char* kCoreLibraryImageName = "mscorlib.dll";

VImage* GetOrCreateImage(const char* fileName);
VImage* FindImage(const char* fileName);
VImage* GetCoreLibraryImage();
const std::vector<VImage*>& GetImages();

// Creates a class record in the image. The instance size includes the header; a null parent
// makes a root class.
VClass* NewClass(const char* imageName, const char* nameSpace, const char* name, VClass* parent, int32_t instanceSize);
// A class made at run time (array classes, generic instances, closures): it belongs to the image
// but is not one of its declared classes.
VClass* NewUndeclaredClass(const char* imageName, const char* nameSpace, const char* name, VClass* parent, int32_t instanceSize);
// "Outer/Inner" names a nested class.
VClass* FindClass(VImage* image, const char* nameSpace, const char* name);
VClass* FindClassInCoreLibrary(const char* nameSpace, const char* name);

// Whether `klass` is `other` or derives from it; with interfaces also when it implements it.
bool IsSubclassOf(const VClass* klass, const VClass* other, bool includeInterfaces);
bool IsAssignableFrom(const VClass* target, const VClass* source);

VClass* GetArrayClass(VClass* elementClass, int32_t rank);
VClass* MakeGenericInstance(VClass* definition, const std::vector<VClass*>& arguments);
// Storage size of one value of the class in a field or an array element (the element-size rules
// of the glue); -1 for kinds that have no storage size.
int32_t GetValueStorageSize(const VClass* klass);

VType* GetClassType(VClass* klass);
VType* GetClassByRefType(VClass* klass);
VClass* GetClassFromType(const VType* type);
// Full name ("System.Int32[]", "Outer/Inner"); the caller frees it with Vaxo::FreeMemoryBlock.
char* GetTypeName(const VType* type);
void FreeMemoryBlock(void* block);

VField* FindField(VClass* klass, const char* name);
// paramCount -1 accepts any count; the class's own methods first, then its bases'.
VMethod* FindMethod(VClass* klass, const char* name, int32_t paramCount);
// The override that the object's class uses for a virtual or interface method; the method
// itself when it is not virtual.
VMethod* GetVirtualMethod(const VObject* object, VMethod* method);

bool HasAttribute(const std::vector<VClass*>& attributes, const VClass* attributeClass);
bool HasAttribute(const std::vector<VMethodAttribute>& attributes, const VClass* attributeClass);
// The method's attributes in declaration order; with inherit, then those of the base methods it
// overrides, nearest base first.
std::vector<const VMethodAttribute*> GetMethodAttributes(const VMethod* method, bool inherit);

// The self-check of an image's declarations; logs each fault, naming class and member, and
// returns whether all was well. It checks: unique class names; fields with unique names and
// registered types that cover the instance in declaration order, leaving only alignment padding;
// no method declared twice with one signature; a registered base; overrides that replace a base
// virtual of their signature; every interface method implemented (abstract classes excepted).
bool CheckImage(const VImage* image);
// Ends an image's declaration: lays out its classes' method and interface tables, then runs the
// self-check. Every image's registration ends with it.
bool FinishImage(const char* fileName);
}
