#include "Platform/Vaxo/VaxoClassBuilder.h"

#include <cstring>
#include <initializer_list>
#include <mutex>
#include <unordered_map>

namespace Vaxo::Detail
{
namespace
{
std::mutex& KeyMutex()
{
    static std::mutex mutex;
    return mutex;
}

// A member declared for several classes (a shared layout) keeps its first declaration.
std::unordered_map<const void*, const VMethod*>& MethodsByKey()
{
    static std::unordered_map<const void*, const VMethod*> methods;
    return methods;
}
}

VMethod* AddMethod(VClass* klass, const char* name, uint32_t flags, const void* key)
{
    VMethod* method = new VMethod();
    method->name = name;
    method->klass = klass;
    method->flags = flags;
    method->slot = -1;
    method->key = key;
    klass->methods.push_back(method);
    if (key != nullptr)
    {
        std::lock_guard<std::mutex> lock(KeyMutex());
        MethodsByKey().emplace(key, method);
    }
    return method;
}
}

namespace
{
constexpr const char* kTopFolders[] = { "Classes/", "Game/", "Platform/", "Runtime/", "ScriptingAPI/", "Tools/", "bench/", "fuzz/", "tests/" };

bool StartsWithTopFolder(const char* file)
{
    for (const char* top : kTopFolders)
        if (std::strncmp(file, top, std::strlen(top)) == 0)
            return true;
    return false;
}

// The path from the earliest top folder inside FILE on (one that follows a '/'), or null.
const char* FromEarliestTopFolder(const char* file)
{
    const char* earliest = nullptr;
    for (const char* top : kTopFolders)
        for (const char* at = std::strstr(file, top); at != nullptr; at = std::strstr(at + 1, top))
            if (at > file && at[-1] == '/')
            {
                if (earliest == nullptr || at < earliest)
                    earliest = at;
                break;
            }
    return earliest;
}
}

// Traces name files below the source tree's root: the compiler names them from the root (as it
// names this file) or relative to the folder it ran in ("../Game/..." from a build folder inside
// the tree; "../../work/quorl/Game/..." from one outside it, as the compiler cache rewrites them).
const char* Vaxo::RelativeToSourceTree(const char* file)
{
    static const std::string root = [] {
        const std::string self = __FILE__;
        const size_t at = self.rfind("Platform/Vaxo/VaxoClassBuilder.cpp");
        return at != std::string::npos ? self.substr(0, at) : std::string();
    }();
    if (!root.empty() && std::strncmp(file, root.c_str(), root.size()) == 0)
        return file + root.size();
    while (std::strncmp(file, "../", 3) == 0 || std::strncmp(file, "./", 2) == 0)
        file += file[1] == '.' ? 3 : 2;
    if (StartsWithTopFolder(file))
        return file;
    // An object compiled in another clone of the tree (a compiler cache shares them between
    // clones), or from a build folder outside it, names its files from a folder above the root:
    // the path from the tree's first top folder on.
    const char* fromTop = FromEarliestTopFolder(file);
    return fromTop != nullptr ? fromTop : file;
}

namespace Vaxo::Detail
{
void SetMethodLocation(VMethod* method, const SourcePlace& where)
{
    method->sourceFile = RelativeToSourceTree(where.file);
    method->sourceLine = static_cast<int32_t>(where.line);
}

void SetClassLocation(VClass* klass, const SourcePlace& where)
{
    klass->sourceFile = RelativeToSourceTree(where.file);
    klass->sourceLine = static_cast<int32_t>(where.line);
}

namespace
{
std::unordered_map<const void*, VClass*>& StaticFieldClasses()
{
    static std::unordered_map<const void*, VClass*> classes;
    return classes;
}
}

void RecordStaticFieldClass(const void* address, VClass* klass)
{
    std::lock_guard<std::mutex> lock(KeyMutex());
    StaticFieldClasses().emplace(address, klass);
}

VClass* ClassOfStaticField(const void* address)
{
    std::lock_guard<std::mutex> lock(KeyMutex());
    auto found = StaticFieldClasses().find(address);
    return found != StaticFieldClasses().end() ? found->second : nullptr;
}

bool DeclaresMethodNamed(const VClass* klass, const char* name)
{
    for (const VMethod* method : klass->methods)
        if (std::strcmp(method->name, name) == 0)
            return true;
    return false;
}

const VMethod* FindMethodByKey(const void* key)
{
    std::lock_guard<std::mutex> lock(KeyMutex());
    auto found = MethodsByKey().find(key);
    return found != MethodsByKey().end() ? found->second : nullptr;
}

void AddDeclarationFault(VClass* klass, const std::string& fault)
{
    klass->declarationFaults.push_back(fault);
}

void RaiseFromNativeExceptionIn(const VMethod* method, const std::exception& exception)
{
    ScopedManagedFrame frame(method);
    RaiseFromNativeException(exception);
}

void RunConstructorBodies(const VClass* klass, VObject* self)
{
    if (klass == nullptr)
        return;
    RunConstructorBodies(klass->parent, self);
    if (klass->constructorBody != nullptr)
        klass->constructorBody(self);
}

VField* AddField(VClass* klass, const char* name, VTypeResolver type, uint32_t flags, int32_t offset, void* staticAddress)
{
    VField* field = new VField();
    field->name = name;
    field->parent = klass;
    field->typeResolver = type;
    field->flags = flags;
    field->offset = offset;
    field->staticAddress = staticAddress;
    klass->fields.push_back(field);
    return field;
}

void MarkValueType(VClass* klass, VTypeKind kind)
{
    klass->isValueType = true;
    klass->flags |= kVTypeAttrSealed;
    klass->byValType.kind = kind;
    klass->byRefType.kind = kind;
}

void NestClass(VClass* inner, VClass* outer)
{
    inner->declaringClass = outer;
    outer->nestedClasses.push_back(inner);
}
}
