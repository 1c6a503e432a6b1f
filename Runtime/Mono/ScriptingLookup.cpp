/*
 * Finds managed classes and methods by name on top of the glue functions. Class searches come down
 * to FindManagedClassInLoadedImages, and nested paths continue from the class it finds. Method
 * searches come down to FindDeclaredMethod, which examines a single class, with the walk up the
 * parents done around it. A miss is a null class or an empty method reference, and since the
 * method searches accept a null class, a failed class search simply becomes a failed method
 * search. Logging is left to the two functions that report.
 */
#include "Runtime/Mono/ScriptingLookup.h"

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingGlue.h"

namespace
{
// Each filter bit can only reject, so the bits combine as an "and". Static-only together with
// instance-only lets nothing through.
bool PassesFilters(ManagedMethodPtr method, uint32_t filters)
{
    const bool isInstance = IsManagedMethodInstance(method);
    if ((filters & kMethodFilterStaticOnly) != 0 && isInstance)
        return false;
    if ((filters & kMethodFilterInstanceOnly) != 0 && !isInstance)
        return false;
    return (filters & kMethodFilterNoParameters) == 0 || GetManagedMethodParamCount(method) == 0;
}

bool MethodMatches(ManagedMethodPtr method, const char* name, int32_t paramCount, uint32_t filters)
{
    // The name is compared first, exactly and with case, so the count and filters are examined
    // only for methods that bear it.
    return std::strcmp(GetManagedMethodName(method), name) == 0
        && (paramCount == kAnyParameterCount || paramCount == GetManagedMethodParamCount(method))
        && PassesFilters(method, filters);
}

// Among overloads the first in the class's method order wins, so with kAnyParameterCount the order
// decides which one comes back. The method list is gathered anew on each call, which makes this
// costly to repeat.
ScriptMethodRef FindDeclaredMethod(ManagedClassPtr klass, const char* name, int32_t paramCount, uint32_t filters)
{
    std::vector<ScriptMethodRef> methods;
    GetManagedClassMethods(klass, methods);
    for (const ScriptMethodRef& method : methods)
        if (MethodMatches(method.method, name, paramCount, filters))
            return method;
    return ScriptMethodRef {};
}

// Looks only one level down; FindManagedClassByPath calls it once for each further part of the
// path.
ManagedClassPtr FindNestedClass(ManagedClassPtr outer, const std::string& name)
{
    std::vector<ManagedClassPtr> nested;
    GetManagedNestedClasses(outer, nested);
    for (ManagedClassPtr klass : nested)
        if (name == GetManagedClassName(klass))
            return klass;
    return nullptr;
}
}

ManagedClassPtr FindManagedClassInLoadedImages(const char* nameSpace, const char* name)
{
    if (ManagedClassPtr klass = GetManagedClassFromImage(GetCoreLibraryImage(), nameSpace, name))
        return klass;
    MonoManager* manager = MonoManager::GetIfExists();
    // Without a manager there are no script images to go through, so the search ends with the core
    // library.
    if (manager == nullptr)
        return nullptr;
    for (int32_t i = 0; i < manager->GetAssemblyCount(); ++i)
    {
        ManagedImagePtr image = manager->GetAssemblyImage(i);
        if (image == nullptr)
            continue;
        if (ManagedClassPtr klass = GetManagedClassFromImage(image, nameSpace, name))
            return klass;
    }
    return nullptr;
}

// The assembly takes no part in the search. If two images hold a class of this namespace and name,
// the earlier image's class is returned, whichever assembly was asked for.
ManagedClassPtr FindManagedClassInAssemblies(const char* /*assembly*/, const char* nameSpace, const char* name)
{
    return FindManagedClassInLoadedImages(nameSpace, name);
}

ManagedClassPtr FindManagedClassByPath(const char* assembly, const char* nameSpace, const char* path)
{
    // A plain class name needs no splitting and skips the string copies.
    if (std::strchr(path, '/') == nullptr)
        return FindManagedClassInAssemblies(assembly, nameSpace, path);
    const std::string text(path);
    size_t start = 0;
    size_t slash = text.find('/');
    ManagedClassPtr klass = FindManagedClassInAssemblies(assembly, nameSpace, text.substr(0, slash).c_str());
    // For "A/B/C" the lookup above finds A with slash at 1. The first round takes B from index 2
    // with slash at 3, the second takes C from index 4 with no slash left, and the loop ends. A
    // part that is not found makes klass null and stops the walk at once.
    while (klass != nullptr && slash != std::string::npos)
    {
        start = slash + 1;
        slash = text.find('/', start);
        klass = FindNestedClass(klass, text.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    }
    return klass;
}

ManagedClassPtr FindManagedClassOrReport(const char* assembly, const char* nameSpace, const char* path)
{
    ManagedClassPtr klass = FindManagedClassByPath(assembly, nameSpace, path);
    if (klass == nullptr)
        ErrorString(FormatString("Unable to find type [%s]%s.%s", assembly, nameSpace, path));
    return klass;
}

ScriptMethodRef FindManagedMethod(ManagedClassPtr klass, const char* name, int32_t paramCount, uint32_t filters)
{
    // A class is searched completely before its parent, so an override is found ahead of the
    // method it overrides. A null class skips the loop and gives an empty reference.
    for (; klass != nullptr; klass = GetManagedClassParent(klass))
    {
        if (ScriptMethodRef method = FindDeclaredMethod(klass, name, paramCount, filters))
            return method;
        // Tested after the search, so that the starting class itself is examined in either case.
        if ((filters & kMethodFilterThisClassOnly) != 0)
            break;
    }
    return ScriptMethodRef {};
}

// Bases are searched as well, and static and instance methods are taken alike.
ScriptMethodRef FindManagedMethodOfClass(ManagedClassPtr klass, const char* name)
{
    return FindManagedMethodWithFlags(klass, name, kMethodFilterNone);
}

ScriptMethodRef FindManagedMethodWithFlags(ManagedClassPtr klass, const char* name, uint32_t filters)
{
    return klass != nullptr ? FindManagedMethod(klass, name, kAnyParameterCount, filters) : ScriptMethodRef {};
}

ScriptMethodRef FindManagedMethodInAssemblies(const char* assembly, const char* nameSpace, const char* className, const char* methodName)
{
    return FindManagedMethodOfClass(FindManagedClassInAssemblies(assembly, nameSpace, className), methodName);
}

ScriptMethodRef FindManagedMethodByPath(const char* assembly, const char* nameSpace, const char* classPath, const char* methodName)
{
    return FindManagedMethodOfClass(FindManagedClassByPath(assembly, nameSpace, classPath), methodName);
}

// A missing class and a missing method end in the same message, as both arrive here as an empty
// reference.
ScriptMethodRef FindManagedMethodOrReport(const char* assembly, const char* nameSpace, const char* classPath, const char* methodName)
{
    ScriptMethodRef method = FindManagedMethodByPath(assembly, nameSpace, classPath, methodName);
    if (!method)
        ErrorString(FormatString("Unable to find method %s in [%s]%s.%s", methodName, assembly, nameSpace, classPath));
    return method;
}

ScriptMethodRef FindManagedMethodBelow(const char* name, ManagedClassPtr klass, ManagedClassPtr stop)
{
    // The this-class-only filter confines each inner search to one class; without it the first
    // search would run up through the parents and past the stop class. If the stop class is no
    // ancestor, the walk goes on to the root.
    for (; klass != nullptr && klass != stop; klass = GetManagedClassParent(klass))
        if (ScriptMethodRef method = FindManagedMethod(klass, name, kAnyParameterCount, kMethodFilterThisClassOnly))
            return method;
    return ScriptMethodRef {};
}

// The stop class is returned even if it is generic itself. The result is null when the chain of
// parents ends before either condition is met.
ManagedClassPtr FirstNonGenericAncestor(ManagedClassPtr klass, ManagedClassPtr stop)
{
    while (klass != nullptr && klass != stop && IsManagedClassGeneric(klass))
        klass = GetManagedClassParent(klass);
    return klass;
}
