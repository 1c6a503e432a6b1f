#pragma once
#include <cstdint>

#include "Runtime/Objects/ScriptingTypes.h"

// Managed classes and methods found by name. Class searches cover the core library and then every
// loaded script assembly in load order; the assembly name given is carried into error lines only.
// Nothing here is cached: callers keep the handles they need.

// Method filters; combine with |.
enum ManagedMethodFilter : uint32_t
{
    kMethodFilterNone = 0,
    kMethodFilterInstanceOnly = 1 << 0,
    kMethodFilterStaticOnly = 1 << 1,
    kMethodFilterNoParameters = 1 << 2,
    kMethodFilterThisClassOnly = 1 << 3,
};

constexpr int32_t kAnyParameterCount = -1;

// The core library's image first, then each image of the script domain manager in index order
// (null images skipped); the first image that has the class wins.
ManagedClassPtr FindManagedClassInLoadedImages(const char* nameSpace, const char* name);
ManagedClassPtr FindManagedClassInAssemblies(const char* assembly, const char* nameSpace, const char* name);
// "Outer/Inner/Innermost" walks nested classes from the first, top-level one.
ManagedClassPtr FindManagedClassByPath(const char* assembly, const char* nameSpace, const char* path);
// As FindManagedClassByPath; logs "Unable to find type [assembly]namespace.path" when absent.
ManagedClassPtr FindManagedClassOrReport(const char* assembly, const char* nameSpace, const char* path);

// The first method of the class (then of its bases, unless filtered to this class) with the name,
// the parameter count (kAnyParameterCount for any) and the filters.
ScriptMethodRef FindManagedMethod(ManagedClassPtr klass, const char* name, int32_t paramCount, uint32_t filters);
ScriptMethodRef FindManagedMethodOfClass(ManagedClassPtr klass, const char* name);
ScriptMethodRef FindManagedMethodWithFlags(ManagedClassPtr klass, const char* name, uint32_t filters);
ScriptMethodRef FindManagedMethodInAssemblies(const char* assembly, const char* nameSpace, const char* className, const char* methodName);
ScriptMethodRef FindManagedMethodByPath(const char* assembly, const char* nameSpace, const char* classPath, const char* methodName);
// As FindManagedMethodByPath; logs "Unable to find method name in [assembly]namespace.path" when absent.
ScriptMethodRef FindManagedMethodOrReport(const char* assembly, const char* nameSpace, const char* classPath, const char* methodName);
// Declared by the class or one of its bases, searched class by class, stopping before `stop`.
ScriptMethodRef FindManagedMethodBelow(const char* name, ManagedClassPtr klass, ManagedClassPtr stop);
// Walking up from the class: the first class that is no generic definition, or the stop class.
ManagedClassPtr FirstNonGenericAncestor(ManagedClassPtr klass, ManagedClassPtr stop);
