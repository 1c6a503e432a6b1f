#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Mono/ManagedStringArg.h"
#include "Runtime/Objects/ScriptingTypes.h"

// The engine's only door into the managed runtime: thin free functions over it.

// Arrays and strings
int32_t GetManagedArrayLength(ManagedArrayPtr array);                 // 0 for null
int32_t GetManagedArrayLengthNoNullCheck(ManagedArrayPtr array);      // serialization's copy
void* ManagedArrayElementAddress(ManagedArrayPtr array, int32_t index, int32_t elementSize);  // no bounds check
void SetManagedArrayElementRef(ManagedArrayPtr array, int32_t index, ManagedObjectPtr object);
ManagedObjectPtr GetManagedArrayElementRef(ManagedArrayPtr array, int32_t index);
ManagedArrayPtr NewManagedArray(ManagedClassPtr elementClass, int32_t length);
// For a native call that writes every element before returning the array: an array of plain
// values is not cleared first (one with references is).
ManagedArrayPtr NewManagedArrayForOverwrite(ManagedClassPtr elementClass, int32_t length);
ManagedClassPtr GetManagedArrayClass(ManagedClassPtr elementClass, int32_t rank);
ManagedTypePtr GetManagedArrayElementType(ManagedClassPtr arrayClass);
int32_t GetManagedArrayClassElementSize(ManagedClassPtr arrayClass);
int32_t GetManagedArrayElementSize(ManagedClassPtr klass);
// The fields of a List<T> of references: its item array, size and version.
struct ManagedListFields
{
    ManagedArrayPtr* items;
    int32_t* size;
    int32_t* version;
};
ManagedListFields GetManagedListFields(ManagedObjectPtr list);
ManagedStringPtr NewManagedStringUtf8(const char* text);
ManagedStringPtr NewManagedStringUtf8Len(const char* bytes, int32_t byteCount);
std::string ManagedStringToUtf8(ManagedStringPtr string);
// Into the caller's buffer (null as ""), terminated, when it holds 4 bytes per UTF-16 unit and the
// terminator; false, writing nothing, otherwise.
bool ManagedStringToUtf8Buffer(ManagedStringPtr string, char* buffer, size_t capacity);

// Classes, types, methods and fields
const char* GetManagedClassName(ManagedClassPtr klass);
const char* GetManagedClassNamespace(ManagedClassPtr klass);
ManagedClassPtr GetManagedClassParent(ManagedClassPtr klass);
ManagedClassPtr GetManagedClassDeclaringClass(ManagedClassPtr klass);
ManagedImagePtr GetManagedClassImage(ManagedClassPtr klass);
const char* GetManagedClassImageName(ManagedClassPtr klass);
ManagedTypePtr GetManagedClassType(ManagedClassPtr klass);
ManagedClassPtr GetManagedClassFromType(ManagedTypePtr type);
ManagedClassPtr GetManagedElementClassOfType(ManagedTypePtr type);
int32_t GetManagedTypeKind(ManagedTypePtr type);
char* GetManagedTypeName(ManagedTypePtr type);   // free with FreeManagedMemory
void FreeManagedMemory(void* block);
ManagedClassPtr GetManagedClassFromSystemType(ManagedObjectPtr systemType);
ManagedObjectPtr GetManagedSystemType(ManagedClassPtr klass);
ManagedClassPtr GetManagedClassFromImage(ManagedImagePtr image, const char* nameSpace, const char* name);
ManagedImagePtr GetCoreLibraryImage();
uint32_t GetManagedClassFlags(ManagedClassPtr klass);
bool IsManagedClassValueType(ManagedClassPtr klass);
bool IsManagedClassEnum(ManagedClassPtr klass);
bool IsManagedClassAbstract(ManagedClassPtr klass);
bool IsManagedClassInterface(ManagedClassPtr klass);
bool IsManagedClassGeneric(ManagedClassPtr klass);
bool IsManagedClassGenericInstance(ManagedClassPtr klass);
int32_t GetManagedClassInstanceSize(ManagedClassPtr klass);
bool IsManagedSubclassOf(ManagedClassPtr klass, ManagedClassPtr other);
bool IsManagedClassDerivedFrom(ManagedClassPtr klass, ManagedClassPtr other);
bool ManagedClassHasAttribute(ManagedClassPtr klass, ManagedClassPtr attributeClass);
bool ManagedMethodHasAttribute(ManagedMethodPtr method, ManagedClassPtr attributeClass);
bool ManagedFieldHasAttribute(ManagedFieldPtr field, ManagedClassPtr attributeClass);
void GetManagedClassMethods(ManagedClassPtr klass, std::vector<ScriptMethodRef>& methods);
void GetManagedClassFields(ManagedClassPtr klass, std::vector<ManagedFieldPtr>& fields);
void GetManagedNestedClasses(ManagedClassPtr klass, std::vector<ManagedClassPtr>& classes);
ManagedFieldPtr GetManagedFieldByName(ManagedClassPtr klass, const char* name);
const char* GetManagedMethodName(ManagedMethodPtr method);
ManagedClassPtr GetManagedMethodClass(ManagedMethodPtr method);
ManagedTypePtr GetManagedMethodReturnType(ManagedMethodPtr method);
int32_t GetManagedMethodParamCount(ManagedMethodPtr method);
ManagedTypePtr GetManagedMethodParamType(ManagedMethodPtr method, int32_t index);
bool IsManagedMethodInstance(ManagedMethodPtr method);
ManagedMethodPtr GetManagedVirtualMethod(ManagedObjectPtr object, ManagedMethodPtr method);
const char* GetManagedFieldName(ManagedFieldPtr field);
ManagedTypePtr GetManagedFieldType(ManagedFieldPtr field);
ManagedClassPtr GetManagedFieldParent(ManagedFieldPtr field);
uint32_t GetManagedFieldFlags(ManagedFieldPtr field);
int32_t GetManagedFieldOffset(ManagedFieldPtr field);
bool IsManagedFieldPublic(uint32_t fieldFlags);
bool IsManagedGenericList(ManagedClassPtr klass);
ManagedFieldPtr GetManagedListItemsField(ManagedClassPtr klass);
std::string FormatUnsupportedEnumMessage(ManagedFieldPtr field);

// Objects and calls
ManagedClassPtr GetManagedObjectClass(ManagedObjectPtr object);
ManagedObjectPtr GetNullManagedObject();
ManagedObjectPtr NewManagedObject(ManagedClassPtr klass);      // null instead of raising
void RunManagedDefaultConstructor(ManagedObjectPtr object);    // the exception propagates
void RunManagedDefaultConstructorCatch(ManagedObjectPtr object, ManagedObjectPtr* exception);
void RunManagedDefaultConstructorLogged(ManagedObjectPtr object);
ManagedObjectPtr BoxManagedValue(ManagedClassPtr klass, const void* value);
void* UnboxManagedValue(ManagedObjectPtr object);
ManagedObjectPtr InvokeManagedMethod(ManagedMethodPtr method, ManagedObjectPtr target, void** args, ManagedObjectPtr* exception);

// GC handles, collection and threads
GCHandleId NewPinnedGCHandle(ManagedObjectPtr object);
ManagedObjectPtr GetGCHandleTarget(GCHandleId handle);
void FreeGCHandle(GCHandleId handle);
void CollectManagedGarbage();
// Runs the finalizers of the objects found dead so far (main thread; once per frame).
int32_t RunPendingManagedFinalizers();
// What managed code reaches, word by word (Platform/Vaxo/VaxoReachWalk.h): every block reached is
// reported once per walk.
typedef void (*ManagedReachCallback)(const void* block, size_t bytes, void* userData);
namespace Vaxo { struct ReachWalk; }
typedef Vaxo::ReachWalk ManagedReachWalk;
ManagedReachWalk* BeginManagedReachWalk(ManagedReachCallback report, void* userData);
void ReachManagedFromRoots(ManagedReachWalk* walk);
void ReachManagedFromObject(ManagedReachWalk* walk, ManagedObjectPtr root);
void EndManagedReachWalk(ManagedReachWalk* walk);
ManagedDomainPtr GetManagedRootDomain();
ManagedThreadPtr GetCurrentManagedThread();
ManagedThreadPtr AttachManagedThread(ManagedDomainPtr domain);
void DetachManagedThread(ManagedThreadPtr thread);

// Assemblies: the loaded image of that file name, matched also without its ".dll" or ".exe"
// ending; null when the runtime has none.
ManagedImagePtr OpenManagedAssembly(const char* fileName);
