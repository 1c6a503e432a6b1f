/*
 * Decides whether a managed field is serialized, while collecting its type, flags and name from
 * the managed runtime. Init fills the info first and then hands it to a chain of tests in which
 * the first match settles the answer. The command list passed through serves only the depth test,
 * whose warning follows the enclosing pointers outward to print the path. The class tests after
 * Init answer separately whether a class can be nested and whether it is an array or list.
 */
#include "Runtime/ScriptSerialization/ScriptFieldInfo.h"

#include <cstring>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/CurrentThread.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingClassTable.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/ScriptSerialization/ScriptCommandList.h"

namespace
{
// Accessibility is a number in these low bits rather than separate flags, so it is masked out and
// compared whole.
constexpr uint32_t kFieldAccessMask = 0x7;

bool IsDelegateClass(ManagedClassPtr klass)
{
    // Looked up once, on the first call; a null result is kept too, and then no class counts as a
    // delegate.
    static ManagedClassPtr multicastDelegate = GetManagedClassFromImage(GetCoreLibraryImage(), "System", "MulticastDelegate");
    return multicastDelegate != nullptr && IsManagedClassDerivedFrom(klass, multicastDelegate);
}

bool IsLoadedScriptImage(ManagedImagePtr image)
{
    MonoManager* manager = MonoManager::GetIfExists();
    if (manager == nullptr || image == nullptr)
        return false;
    for (int32_t i = 0; i < manager->GetAssemblyCount(); ++i)
        if (manager->GetAssemblyImage(i) == image)
            return true;
    return false;
}

// The log context of the depth warning: the script of the declaring class, on the main thread only.
InstanceID DepthWarningContext(ManagedClassPtr declaringClass)
{
    if (!CurrentThread::IsMainThread())
        return kInstanceIDNone;
    ScriptingManager* manager = ScriptingManager::Get();
    MonoScript* script = manager != nullptr ? manager->FindMonoScriptByClass(declaringClass) : nullptr;
    return script != nullptr ? script->GetInstanceID() : kInstanceIDNone;
}

// Logs the chain of fields that led past the depth limit, once per list.
void ReportDepthLimit(const ScriptFieldInfo& info, ScriptCommandList& list)
{
    if (list.depthWarningReported)
        return;
    std::string hierarchy;
    // Numbers run outward from the cut field: it gets 8, the field enclosing it 7, and so on.
    int32_t number = kScriptFieldDepthCut;
    for (const ScriptFieldInfo* current = &info; current != nullptr; current = current->enclosing, --number)
        hierarchy += FormatString("%i: %s\n", number, FormatScriptFieldPath(*current).c_str());
    const std::string message = FormatString(
        "Serialization depth limit %i exceeded at '%s'. There may be an object composition cycle in one or more of your serialized "
        "classes.\n\nSerialization hierarchy:\n%s",
        kScriptFieldDepthLimit, FormatScriptFieldPath(info).c_str(), hierarchy.c_str());
    WarningStringObject(message.c_str(), DepthWarningContext(GetManagedFieldParent(info.field)));
    list.depthWarningReported = true;
}

bool IsSerializableScriptField(const ScriptFieldInfo& info, ManagedClassPtr listedClass, ScriptCommandList& list, const ScriptingClassTable& table)
{
    // Tested first, so a static or read-only field that lies too deep is dropped without a depth
    // warning.
    if ((info.attributes & (kVFieldAttrStatic | kVFieldAttrInitOnly | kVFieldAttrNotSerialized)) != 0)
        return false;
    if (info.typeKind == kVTypeClass)
    {
        if (IsDelegateClass(info.fieldClass))
            return false;
        // A class holding a field of its own type, such as Node with a field of class Node, would
        // nest without end, so that field is dropped; engine objects are exempt because they are
        // stored as references. A longer cycle, A to B to A, passes this test and is stopped by
        // the depth cut.
        const bool engineObject = table.object != nullptr && IsManagedClassDerivedFrom(info.fieldClass, table.object);
        if (info.fieldClass == GetManagedFieldParent(info.field) && !engineObject)
            return false;
    }
    // At depth 8 an int, string or struct field still passes, while a class field, array or list
    // is cut, references to engine objects included.
    const bool cuttable = info.typeKind == kVTypeClass || IsScriptArrayClass(info.fieldClass);
    if (info.depth >= kScriptFieldDepthCut && cuttable)
    {
        ReportDepthLimit(info, list);
        return false;
    }
    if (std::strchr(info.name, '.') != nullptr)
        return false;
    if ((info.attributes & kFieldAccessMask) == kVFieldAttrPublic)
        return true;
    // Looked up on the class given by the caller, not on the one declaring the field, which can be
    // a different class.
    if (table.serializePrivateVariables != nullptr && ManagedClassHasAttribute(listedClass, table.serializePrivateVariables))
        return true;
    return table.serializeField != nullptr && ManagedFieldHasAttribute(info.field, table.serializeField);
}
}

bool ScriptFieldInfo::Init(ManagedFieldPtr managedField, ManagedClassPtr listedClass, int32_t fieldDepth, const ScriptFieldInfo* enclosingField,
                           ScriptCommandList& list, const ScriptingClassTable& table)
{
    field = managedField;
    type = GetManagedFieldType(managedField);
    fieldClass = GetManagedClassFromType(type);
    typeKind = GetManagedTypeKind(type);
    attributes = GetManagedFieldFlags(managedField);
    name = GetManagedFieldName(managedField);
    depth = fieldDepth;
    // Only the pointer is kept, so the enclosing info has to outlive this one.
    enclosing = enclosingField;
    metaFlags = kScriptFieldMetaFlag;
    return IsSerializableScriptField(*this, listedClass, list, table);
}

bool IsSerializableNestedClass(ManagedClassPtr klass)
{
    if (klass == nullptr)
        return false;
    const uint32_t flags = GetManagedClassFlags(klass);
    if ((flags & kVTypeAttrSerializable) == 0 || (flags & (kVTypeAttrAbstract | kVTypeAttrInterface)) != 0)
        return false;
    if (IsManagedClassInterface(klass) || IsManagedClassGeneric(klass))
        return false;
    const ManagedImagePtr image = GetManagedClassImage(klass);
    // Core library classes are refused even when marked serializable, and without a MonoManager no
    // class passes.
    return image != GetCoreLibraryImage() && IsLoadedScriptImage(image);
}

bool IsScriptArrayClass(ManagedClassPtr klass)
{
    return klass != nullptr && (GetManagedTypeKind(GetManagedClassType(klass)) == kVTypeSZArray || IsManagedGenericList(klass));
}

std::string FormatScriptFieldPath(const ScriptFieldInfo& info)
{
    ManagedClassPtr declaring = GetManagedFieldParent(info.field);
    const char* nameSpace = GetManagedClassNamespace(declaring);
    if (nameSpace != nullptr && nameSpace[0] != '\0')
        return FormatString("%s::%s.%s", nameSpace, GetManagedClassName(declaring), info.name);
    return FormatString("%s.%s", GetManagedClassName(declaring), info.name);
}
