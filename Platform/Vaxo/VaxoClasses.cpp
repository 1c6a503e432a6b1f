/*
 * Builds and looks up the runtime's class metadata: images hold registered classes, and array
 * classes and generic instances are made on demand and cached, so that one request keeps yielding
 * one pointer. Creation and most lookups run under one metadata mutex, which is taken again by
 * nested calls and so has to be re-entrant. Classes are first registered through NewClass and
 * filled in by their owner. FinishImage then runs their pending declaration hooks, lays out the
 * method tables and checks the result. Casts, virtual dispatch and attribute lookup walk the
 * parent chain and those tables, which are laid out on demand where a query needs them.
 */
#include "Platform/Vaxo/VaxoClasses.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "Platform/Vaxo/VaxoMethodTables.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/Mutex.h"

namespace Vaxo
{
namespace
{
// Metadata is created at start-up and on demand (array classes, generic instances) and never freed.
// Its tables are never destroyed either: static destructors that run after them may still look
// classes up, and the metadata stays reachable (not a leak) to the very end of the process.
Mutex& MetadataMutex()
{
    static Mutex mutex;
    return mutex;
}

std::vector<VImage*>& Images()
{
    static auto* images = new std::vector<VImage*>();
    return *images;
}

// Holds ranks above 1 only; the rank 1 array is cached in the element class itself, where it can
// be read without the lock.
std::map<std::pair<VClass*, int32_t>, VClass*>& MultiRankArrayClasses()
{
    static auto* classes = new std::map<std::pair<VClass*, int32_t>, VClass*>();
    return *classes;
}

// The key compares the arguments by pointer and in order, so the same definition with the same
// arguments finds the same instance, while swapped arguments make another one.
std::map<std::pair<VClass*, std::vector<VClass*>>, VClass*>& GenericInstances()
{
    static auto* instances = new std::map<std::pair<VClass*, std::vector<VClass*>>, VClass*>();
    return *instances;
}

// The copy lets callers pass short-lived buffers, as GetArrayClass does with the name it builds in
// a local string.
const char* CopyName(const std::string& name) { return strdup(name.c_str()); }

VTypeKind DefaultKindFor(const VClass* parent)
{
    if (parent != nullptr && parent->isValueType)
        return kVTypeValueType;
    return kVTypeClass;
}

// Both types live inside the class and are overwritten in place, so pointers handed out by
// GetClassType stay valid when the array and generic paths call this a second time with their own
// kind.
void SetTypes(VClass* klass, VTypeKind kind)
{
    klass->byValType = VType { kind, klass, false };
    klass->byRefType = VType { kind, klass, true };
}

// Nested classes are skipped here, so a nested class can share its name with a top-level one. With
// duplicates the first registered wins; CheckImage reports them later.
VClass* FindTopLevelClass(VImage* image, const char* nameSpace, const std::string& name)
{
    for (VClass* klass : image->classes)
        if (klass->declaringClass == nullptr && name == klass->name && std::strcmp(nameSpace, klass->nameSpace) == 0)
            return klass;
    return nullptr;
}

VClass* FindNestedClass(VClass* outer, const std::string& name)
{
    for (VClass* nested : outer->nestedClasses)
        if (name == nested->name)
            return nested;
    return nullptr;
}

void AppendTypeName(std::string& out, const VClass* klass)
{
    // The element is written first and its own brackets come out before these: a rank 2 array of
    // T[] gives "T[][,]". The comma count is rank - 1, so rank 3 gives "[,,]".
    if (klass->elementClass != nullptr && klass->rank > 0)
    {
        AppendTypeName(out, klass->elementClass);
        out += klass->rank == 1 ? "[]" : "[" + std::string(klass->rank - 1, ',') + "]";
        return;
    }
    // A nested class takes its prefix from the outer class, which already carries the namespace,
    // so its own namespace is not written.
    if (klass->declaringClass != nullptr)
    {
        AppendTypeName(out, klass->declaringClass);
        out += "/";
    }
    else if (klass->nameSpace[0] != '\0')
    {
        out += klass->nameSpace;
        out += ".";
    }
    out += klass->name;
    if (klass->genericArguments.empty())
        return;
    out += "<";
    for (size_t i = 0; i < klass->genericArguments.size(); ++i)
    {
        if (i != 0)
            out += ",";
        AppendTypeName(out, klass->genericArguments[i]);
    }
    out += ">";
}

// Finds the largest power of two, up to 8, that divides the size: 12 gives 4, 24 gives 8, 3 gives
// 1. A type's size is a multiple of its alignment, so for alignments up to 8 this is never below
// the real one, and genuine padding is not reported as a gap.
int32_t AlignmentOfSize(int32_t size)
{
    int32_t alignment = 1;
    while (alignment < 8 && size % (alignment * 2) == 0)
        alignment *= 2;
    return alignment;
}

// Integer division drops the remainder: 13 aligned to 8 is (13 + 7) / 8 * 8 = 16, and 16 stays 16.
int32_t AlignUp(int32_t value, int32_t alignment) { return (value + alignment - 1) / alignment * alignment; }

// Collects the faults of one class. Checking goes on after a fault, so one run reports as many
// problems as it can; ok only ever turns from true to false.
struct ClassChecker
{
    const VClass* klass;
    std::string className;
    bool ok = true;

    void Fault(const std::string& text)
    {
        ErrorString("Vaxo: " + className + ": " + text);
        ok = false;
    }

    // Fields cover the instance in declaration order; only alignment padding may lie between
    // them or after the last, so every byte the C++ layout holds is seen by serialization and
    // the collector.
    void CheckFields()
    {
        std::set<std::string> names;
        // Offsets and instanceSize count from the start of the object, header included, so a class
        // without a parent starts after the header and a derived one where its parent ends.
        int32_t nextFree = klass->parent != nullptr ? klass->parent->instanceSize : static_cast<int32_t>(kVObjectHeaderSize);
        for (const VField* field : klass->fields)
        {
            if (!names.insert(field->name).second)
                Fault("field '" + std::string(field->name) + "' declared twice");
            // Static fields take no room in the instance, but their names still have to differ
            // from those of the instance fields.
            if (field->IsStatic())
                continue;
            int32_t size = GetValueStorageSize(GetClassFromType(field->GetType()));
            if (size < 0)
            {
                Fault("field '" + std::string(field->name) + "' has a type that is not registered");
                continue;
            }
            // A field rejected here leaves nextFree alone, so the next field is measured against
            // the last one that was accepted.
            if (field->offset < nextFree || field->offset + size > klass->instanceSize)
            {
                Fault("field '" + std::string(field->name) + "' is out of declaration order or outside its object");
                continue;
            }
            // With nextFree at 20, an 8-byte field may start at 24, since 20 aligned to 8 is 24.
            // At 32 it is reported, with bytes 20-31 as uncovered.
            if (field->offset > AlignUp(nextFree, AlignmentOfSize(size)))
                Fault(UncoveredText(nextFree, field->offset) + " before field '" + field->name + "'");
            nextFree = field->offset + size;
        }
        // Up to 7 trailing bytes pass as padding: fields ending at 20 fit an instance size of 24,
        // but not one of 32.
        if (CoversItsBytes() && klass->instanceSize > AlignUp(nextFree, 8))
            Fault(UncoveredText(nextFree, klass->instanceSize) + " at its end");
    }

    // Primitives and enums are their value; runtime layouts and interfaces declare no bytes.
    bool CoversItsBytes() const
    {
        // A value type whose kind is neither the plain value type nor a generic instance has been
        // given a built-in kind, such as kVTypeI4.
        bool isPrimitive = klass->isValueType && klass->byValType.kind != kVTypeValueType && klass->byValType.kind != kVTypeGenericInst;
        return !klass->isInterface && klass->rank == 0 && !klass->isEnum && !isPrimitive && !klass->runtimeLayout;
    }

    static std::string UncoveredText(int32_t from, int32_t to)
    {
        // The end is exclusive on the way in and inclusive in the text: 20 and 24 print as "bytes
        // 20-23".
        return "bytes " + std::to_string(from) + "-" + std::to_string(to - 1) + " are covered by no declared field";
    }

    // Compares each method with the earlier ones only, so a pair is reported once. A static and an
    // instance method may share a signature.
    void CheckMethods()
    {
        for (size_t i = 0; i < klass->methods.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                if (klass->methods[i]->IsStatic() == klass->methods[j]->IsStatic() && HaveSameSignature(klass->methods[i], klass->methods[j]))
                    Fault("method '" + std::string(klass->methods[i]->name) + "' declared twice with one signature");
    }
};

bool CheckClass(VClass* klass)
{
    LayOutMethodTables(klass);
    ClassChecker checker { klass, {} };
    AppendTypeName(checker.className, klass);
    for (const std::string& fault : klass->declarationFaults)
        checker.Fault(fault);
    checker.CheckFields();
    checker.CheckMethods();
    return checker.ok;
}
}

// The lock spans both the search and the insertion; otherwise two threads could each miss the
// image and add it twice.
VImage* GetOrCreateImage(const char* fileName)
{
    ScopedMutexLock lock(MetadataMutex());
    if (VImage* image = FindImage(fileName))
        return image;
    VImage* image = new VImage();
    image->fileName = fileName;
    Images().push_back(image);
    return image;
}

VImage* FindImage(const char* fileName)
{
    ScopedMutexLock lock(MetadataMutex());
    for (VImage* image : Images())
        if (image->fileName == fileName)
            return image;
    return nullptr;
}

VImage* GetCoreLibraryImage() { return FindImage(kCoreLibraryImageName); }

const std::vector<VImage*>& GetImages() { return Images(); }

// Value-type status and holdsNoReferences are copied from the parent at this moment, so the parent
// has to be set up before its children are created. Duplicate names are accepted here.
VClass* NewClass(const char* imageName, const char* nameSpace, const char* name, VClass* parent, int32_t instanceSize)
{
    VImage* image = GetOrCreateImage(imageName);
    ScopedMutexLock lock(MetadataMutex());
    VClass* klass = new VClass();
    klass->name = CopyName(name);
    klass->nameSpace = CopyName(nameSpace);
    klass->image = image;
    klass->parent = parent;
    klass->instanceSize = instanceSize;
    if (parent != nullptr)
    {
        klass->isValueType = parent->isValueType;
        klass->holdsNoReferences = parent->holdsNoReferences;
    }
    SetTypes(klass, DefaultKindFor(parent));
    image->classes.push_back(klass);
    return klass;
}

// Makes a class that scans of image->classes will not meet, though it still points to its image.
// The lock is held across both steps so that the entry popped is the one NewClass just pushed.
VClass* NewUndeclaredClass(const char* imageName, const char* nameSpace, const char* name, VClass* parent, int32_t instanceSize)
{
    ScopedMutexLock lock(MetadataMutex());
    VClass* klass = NewClass(imageName, nameSpace, name, parent, instanceSize);
    klass->image->classes.pop_back();
    return klass;
}

// The name may be a path through nested classes. For "Outer/Inner/Leaf" the first slash is at 5
// and the next at 11, so the second part is 5 characters from 6, "Inner", and the last runs to the
// end. A part that is not found ends the walk with null.
VClass* FindClass(VImage* image, const char* nameSpace, const char* name)
{
    if (image == nullptr || nameSpace == nullptr || name == nullptr)
        return nullptr;
    ScopedMutexLock lock(MetadataMutex());
    std::string path(name);
    size_t slash = path.find('/');
    VClass* klass = FindTopLevelClass(image, nameSpace, path.substr(0, slash));
    while (klass != nullptr && slash != std::string::npos)
    {
        size_t next = path.find('/', slash + 1);
        klass = FindNestedClass(klass, path.substr(slash + 1, next == std::string::npos ? std::string::npos : next - slash - 1));
        slash = next;
    }
    return klass;
}

VClass* FindClassInCoreLibrary(const char* nameSpace, const char* name)
{
    return FindClass(GetCoreLibraryImage(), nameSpace, name);
}

// A class counts as its own subclass. With interfaces included, those of each ancestor are
// searched too, along with the interfaces they extend.
bool IsSubclassOf(const VClass* klass, const VClass* other, bool includeInterfaces)
{
    if (klass == nullptr || other == nullptr)
        return false;
    for (const VClass* current = klass; current != nullptr; current = current->parent)
    {
        if (current == other)
            return true;
        if (!includeInterfaces)
            continue;
        for (const VClass* implemented : current->interfaces)
            if (IsSubclassOf(implemented, other, true))
                return true;
    }
    return false;
}

bool IsAssignableFrom(const VClass* target, const VClass* source)
{
    if (IsSubclassOf(source, target, true))
        return true;
    // Arrays of reference types are covariant.
    bool bothArrays = target->rank > 0 && source->rank == target->rank && target->elementClass != nullptr && source->elementClass != nullptr;
    // The ranks must match, and the rule recurses, so string[][] can be assigned to object[][].
    // Value-type elements are shut out because their arrays store the values inline, not as
    // references: int[] is no object[].
    return bothArrays && !source->elementClass->isValueType && IsAssignableFrom(target->elementClass, source->elementClass);
}

VClass* GetArrayClass(VClass* elementClass, int32_t rank)
{
    if (elementClass == nullptr || rank < 1)
        return nullptr;
    // The fast path takes no lock. The acquire load pairs with the release store below, so a
    // thread that sees the pointer also sees the finished class.
    if (rank == 1)
        if (VClass* cached = elementClass->szArrayClass.load(std::memory_order_acquire))
            return cached;
    ScopedMutexLock lock(MetadataMutex());
    // Another thread may have made the class between the first look and taking the lock.
    if (rank == 1 && elementClass->szArrayClass.load() != nullptr)
        return elementClass->szArrayClass.load();
    auto found = MultiRankArrayClasses().find({ elementClass, rank });
    if (found != MultiRankArrayClasses().end())
        return found->second;

    VClass* arrayBase = FindClassInCoreLibrary("System", "Array");
    std::string name = std::string(elementClass->name) + (rank == 1 ? "[]" : "[" + std::string(rank - 1, ',') + "]");
    VClass* klass = NewUndeclaredClass(elementClass->image->fileName.c_str(), elementClass->nameSpace, name.c_str(), arrayBase, sizeof(VArray));
    klass->elementClass = elementClass;
    klass->declaringClass = nullptr;
    klass->rank = rank;
    klass->flags = kVTypeAttrPublic | kVTypeAttrSealed | kVTypeAttrSerializable;
    // Element size, kind and reference status are read once, so the element class must have its
    // final layout before its first array class is made.
    klass->arrayElementSize = GetValueStorageSize(elementClass);
    klass->holdsNoReferences = elementClass->isValueType && elementClass->holdsNoReferences;
    SetTypes(klass, rank == 1 ? kVTypeSZArray : kVTypeArray);
    // Publishing comes last, since lock-free readers may use the class as soon as the pointer is
    // stored.
    if (rank == 1)
        elementClass->szArrayClass.store(klass, std::memory_order_release);
    else
        MultiRankArrayClasses()[{ elementClass, rank }] = klass;
    return klass;
}

namespace
{
// The instance's own record of a definition's field, with the generic argument put in.
VField* SubstitutedField(const VField* field, VClass* instance, const std::vector<VType*>& argumentTypes)
{
    VField* copy = new VField(*field);
    copy->parent = instance;
    copy->substitutedType = argumentTypes[static_cast<size_t>(field->genericParameter)];
    return copy;
}
}

VClass* MakeGenericInstance(VClass* definition, const std::vector<VClass*>& arguments)
{
    if (definition == nullptr || definition->genericParameterCount != static_cast<int32_t>(arguments.size()))
        return nullptr;
    for (VClass* argument : arguments)
        if (argument == nullptr)
            return nullptr;
    // Both forms are prepared because a field of the definition may be typed as a parameter or as
    // a rank 1 array of it; genericParameterArray picks the list.
    std::vector<VType*> argumentTypes;
    std::vector<VType*> arrayTypes;
    for (VClass* argument : arguments)
    {
        argumentTypes.push_back(GetClassType(argument));
        arrayTypes.push_back(GetClassType(GetArrayClass(argument, 1)));
    }
    ScopedMutexLock lock(MetadataMutex());
    // A new key inserts a null entry, which is filled below under the same lock. References into a
    // std::map survive later insertions, so this one stays valid while the class is made.
    VClass*& instance = GenericInstances()[{ definition, arguments }];
    if (instance != nullptr)
        return instance;
    instance = NewUndeclaredClass(definition->image->fileName.c_str(), definition->nameSpace, definition->name, definition->parent, definition->instanceSize);
    instance->genericDefinition = definition;
    instance->genericArguments = arguments;
    instance->flags = definition->flags;
    // Fields that do not depend on a parameter are shared with the definition, so their parent is
    // still the definition. The lists are copied once: members added to the definition afterwards
    // do not reach this instance.
    for (const VField* field : definition->fields)
        instance->fields.push_back(field->genericParameter < 0 ? const_cast<VField*>(field)
                                                               : SubstitutedField(field, instance, field->genericParameterArray ? arrayTypes : argumentTypes));
    instance->methods = definition->methods;
    instance->interfaces = definition->interfaces;
    instance->holdsNoReferences = definition->holdsNoReferences;
    SetTypes(instance, kVTypeGenericInst);
    return instance;
}

// Bytes a value takes in a field or array element: 8 for references, and the contents without the
// object header for value types. A result of -1 means the size is unknown, which CheckFields turns
// into a fault.
int32_t GetValueStorageSize(const VClass* klass)
{
    if (klass == nullptr)
        return -1;
    switch (klass->byValType.kind)
    {
        case kVTypeVoid: return 0;
        case kVTypeBoolean: case kVTypeI1: case kVTypeU1: return 1;
        case kVTypeChar: case kVTypeI2: case kVTypeU2: return 2;
        case kVTypeI4: case kVTypeU4: case kVTypeR4: return 4;
        case kVTypeI8: case kVTypeU8: case kVTypeR8: case kVTypeI: case kVTypeU: case kVTypePtr: return 8;
        case kVTypeString: case kVTypeClass: case kVTypeObject: case kVTypeSZArray: case kVTypeArray: return 8;
        case kVTypeValueType:
            // An enum is stored as its underlying type, kept in elementClass; if that is null, the
            // result is -1.
            if (klass->isEnum)
                return GetValueStorageSize(klass->elementClass);
            return klass->instanceSize - static_cast<int32_t>(kVObjectHeaderSize);
        case kVTypeGenericInst:
            return klass->isValueType ? klass->instanceSize - static_cast<int32_t>(kVObjectHeaderSize) : 8;
        default: return -1;
    }
}

VType* GetClassType(VClass* klass) { return klass != nullptr ? &klass->byValType : nullptr; }
VType* GetClassByRefType(VClass* klass) { return klass != nullptr ? &klass->byRefType : nullptr; }
VClass* GetClassFromType(const VType* type) { return type != nullptr ? type->klass : nullptr; }

// The caller owns the returned string and releases it with FreeMemoryBlock, which matches the
// malloc behind strdup.
char* GetTypeName(const VType* type)
{
    if (type == nullptr || type->klass == nullptr)
        return nullptr;
    std::string name;
    AppendTypeName(name, type->klass);
    if (type->byRef)
        name += "&";
    return strdup(name.c_str());
}

void FreeMemoryBlock(void* block) { std::free(block); }

// Searches from the class upwards, so a field in a derived class hides one of the same name in a
// base.
VField* FindField(VClass* klass, const char* name)
{
    for (VClass* current = klass; current != nullptr; current = current->parent)
        for (VField* field : current->fields)
            if (std::strcmp(field->name, name) == 0)
                return field;
    return nullptr;
}

// A negative paramCount accepts any number of parameters, in which case the first overload
// declared in the nearest class is returned.
VMethod* FindMethod(VClass* klass, const char* name, int32_t paramCount)
{
    for (VClass* current = klass; current != nullptr; current = current->parent)
        for (VMethod* method : current->methods)
            if (std::strcmp(method->name, name) == 0 && (paramCount < 0 || method->ParamCount() == paramCount))
                return method;
    return nullptr;
}

// Non-virtual methods, and calls without an object, come back unchanged. Null means that the
// object's class has no entry for the method.
VMethod* GetVirtualMethod(const VObject* object, VMethod* method)
{
    if (object == nullptr || method == nullptr || (method->flags & kVMethodVirtual) == 0)
        return method;
    VClass* klass = object->klass;
    LayOutMethodTables(klass);
    // A class method keeps one slot down the hierarchy, but an interface method's place depends on
    // the implementing class and has to be looked up there.
    int32_t slot = method->klass->isInterface ? FindInterfaceSlot(klass, method) : method->slot;
    return slot >= 0 && slot < static_cast<int32_t>(klass->methodTable.size()) ? klass->methodTable[slot] : nullptr;
}

// An attribute derived from the requested class counts as a match; interfaces are not considered.
bool HasAttribute(const std::vector<VClass*>& attributes, const VClass* attributeClass)
{
    for (const VClass* attribute : attributes)
        if (IsSubclassOf(attribute, attributeClass, false))
            return true;
    return false;
}

bool HasAttribute(const std::vector<VMethodAttribute>& attributes, const VClass* attributeClass)
{
    for (const VMethodAttribute& attribute : attributes)
        if (IsSubclassOf(attribute.attributeClass, attributeClass, false))
            return true;
    return false;
}

// The method's own attributes come first, then those of the overridden methods, nearest base
// first. The pointers refer into the methods' attribute vectors and last only while those are not
// changed.
std::vector<const VMethodAttribute*> GetMethodAttributes(const VMethod* method, bool inherit)
{
    std::vector<const VMethodAttribute*> found;
    if (method == nullptr)
        return found;
    for (const VMethodAttribute& attribute : method->attributes)
        found.push_back(&attribute);
    if (!inherit || (method->flags & kVMethodOverride) == 0)
        return found;
    LayOutMethodTables(method->klass);
    for (VClass* base = method->klass->parent; base != nullptr; base = base->parent)
    {
        LayOutMethodTables(base);
        // A base whose table is too short for the slot does not have the method, so its ancestors
        // need no look either.
        if (method->slot < 0 || method->slot >= static_cast<int32_t>(base->methodTable.size()))
            break;
        const VMethod* overridden = base->methodTable[method->slot];
        // This base only inherited the entry. If A declares a method, B leaves it alone and C
        // overrides it, B's table still holds A's method; skipping it here keeps A's attributes
        // from being added twice.
        if (overridden->klass != base)
            continue;
        for (const VMethodAttribute& attribute : overridden->attributes)
            found.push_back(&attribute);
    }
    return found;
}

bool CheckImage(const VImage* image)
{
    bool ok = true;
    std::set<std::string> names;
    // By index: checking a class may make array or generic classes, which join the image.
    for (size_t i = 0; i < image->classes.size(); ++i)
    {
        VClass* klass = image->classes[i];
        std::string name;
        AppendTypeName(name, klass);
        if (!names.insert(name).second)
        {
            ErrorString("Vaxo: class " + name + " registered twice in " + image->fileName);
            ok = false;
        }
        // CheckClass stands on the left so that it runs even after an earlier class has failed.
        ok = CheckClass(klass) && ok;
    }
    return ok;
}

// An image that was never registered counts as success, as there is nothing to check.
bool FinishImage(const char* fileName)
{
    VImage* image = FindImage(fileName);
    if (image == nullptr)
        return true;
    // The hooks of all classes run before any table is laid out in the next loop. The exchange
    // clears the pointer before the call, so a hook runs once even if FinishImage is called again.
    // Indexing re-reads the size, so classes a hook registers in this image are visited too.
    for (size_t i = 0; i < image->classes.size(); ++i)
        if (VClass* klass = image->classes[i]; klass->declareDefinedMessages != nullptr)
            std::exchange(klass->declareDefinedMessages, nullptr)(klass);
    for (size_t i = 0; i < image->classes.size(); ++i)
        LayOutMethodTables(image->classes[i]);
    if (CheckImage(image))
        return true;
    ErrorString("Vaxo: " + image->fileName + " failed its self-check");
    return false;
}
}
