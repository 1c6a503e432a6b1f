#include "Platform/Vaxo/VaxoClassBuilder.h"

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
