/*
 * Holds what links native classes to managed ones: the common core classes, a table from class ID
 * to managed class with its reverse, the known scripts and the shared script caches.
 * InitCommonClasses has to run before RebuildClassIDTable, which takes the engine image and the
 * basic value classes from its results. The class lookups then read those tables without a lock;
 * only the script cache map is guarded by a mutex. Caches kept elsewhere join in through
 * registered callbacks, and their builders run at the start of InitCommonClasses.
 */
#include "Runtime/Mono/ScriptingManager.h"

#include <algorithm>

#include "Runtime/Core/Callbacks/CallbackArray.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/RectTransformScriptCalls.h"
#include "Runtime/Mono/ScriptingClassTable.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ScriptingLookup.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/ManagerTable.h"

namespace
{
// Serves only the error text, since the class search disregards the assembly name.
constexpr const char* kCoreLibrary = "mscorlib.dll";
// Where the managed counterpart of a native class is looked for, in order.
constexpr const char* kEngineNamespaces[] = { "QuorlEngine", "QuorlEngine.Audio", "QuorlEngine.Experimental.Director", "QuorlEngine.VR" };

// A function-local static is constructed on first use, so callbacks can be registered from static
// initializers elsewhere, whose order is not fixed.
CallbackArray<>& ClassCacheBuilders()
{
    static CallbackArray<> builders;
    return builders;
}

CallbackArray<>& ClassCacheClearers()
{
    static CallbackArray<> clearers;
    return clearers;
}

ManagedClassPtr CoreClass(const char* nameSpace, const char* name) { return FindManagedClassOrReport(kCoreLibrary, nameSpace, name); }
ScriptMethodRef CoreMethod(const char* nameSpace, const char* name, const char* method)
{
    return FindManagedMethodOrReport(kCoreLibrary, nameSpace, name, method);
}

// The list order decides: a name present in two of the namespaces gives the class from the earlier
// one.
ManagedClassPtr FindInEngineNamespaces(ManagedImagePtr engineImage, const char* name)
{
    for (const char* nameSpace : kEngineNamespaces)
        if (ManagedClassPtr klass = GetManagedClassFromImage(engineImage, nameSpace, name))
            return klass;
    return nullptr;
}
}

void RegisterScriptClassCacheCallbacks(ScriptClassCacheCallback builder, ScriptClassCacheCallback clearer)
{
    ClassCacheBuilders().Register(builder);
    ClassCacheClearers().Register(clearer);
}

void RebuildScriptClassCaches()
{
    ClassCacheBuilders().Invoke();
}

ScriptingManager::ScriptingManager(MemoryLabel label) : GlobalGameManager(label)
{
    // From here on Get can return the manager, even before its classes are initialised.
    GetManagerTable().Set(kManagerTableSlot, this);
    ConnectRectTransformToScripts();
}

ScriptingManager* ScriptingManager::Get()
{
    // The cast is unchecked and relies on this slot holding a ScriptingManager, as set by the
    // constructor.
    return static_cast<ScriptingManager*>(GetManagerTable().Get(kManagerTableSlot));
}

void ScriptingManager::InitCommonClasses()
{
    RebuildScriptClassCaches();
    CommonScriptingClasses& common = m_CommonClasses;
    ManagedClassPtr engineObject = ScriptingClassTable::Get().object;
    // Without the engine's object class the image stays null, and ManagedClassForNativeName then
    // answers null for each name.
    common.engineImage = engineObject != nullptr ? GetManagedClassImage(engineObject) : nullptr;
    // A class that is not found is logged by the helper and leaves its field null, while the
    // remaining lookups still run. Users of these fields therefore have to allow for null.
    common.iEnumerator = CoreClass("System.Collections", "IEnumerator");
    common.systemObject = CoreClass("System", "Object");
    common.string = CoreClass("System", "String");
    common.int32 = CoreClass("System", "Int32");
    common.single = CoreClass("System", "Single");
    common.doubleClass = CoreClass("System", "Double");
    common.byteClass = CoreClass("System", "Byte");
    common.charClass = CoreClass("System", "Char");
    common.intPtr = CoreClass("System", "IntPtr");
    common.uInt16 = CoreClass("System", "UInt16");
    common.uInt32 = CoreClass("System", "UInt32");
    common.int16 = CoreClass("System", "Int16");
    common.int64 = CoreClass("System", "Int64");
    common.boolean = CoreClass("System", "Boolean");
    common.multicastDelegate = CoreClass("System", "MulticastDelegate");
    common.hashtable = CoreClass("System.Collections", "Hashtable");
    common.arrayList = CoreClass("System.Collections", "ArrayList");
    common.iList = CoreClass("System.Collections", "IList");
    common.iDictionary = CoreClass("System.Collections", "IDictionary");
    common.dateTime = CoreClass("System", "DateTime");
    common.iEnumeratorMoveNext = CoreMethod("System.Collections", "IEnumerator", "MoveNext");
    // A property getter is an ordinary method in the metadata, named with the get_ prefix.
    common.iEnumeratorGetCurrent = CoreMethod("System.Collections", "IEnumerator", "get_Current");
    common.iDisposableDispose = CoreMethod("System", "IDisposable", "Dispose");
    common.enumClass = CoreClass("System", "Enum");
    // Derived from the Single class found above, so it has to come after it and is null when that
    // one is.
    common.singleArray = common.single != nullptr ? GetManagedArrayClass(common.single, 1) : nullptr;
}

// The base class test rejects managed types that merely share a native class's name. Without it
// such a type would enter the tables as that class's counterpart.
ManagedClassPtr ScriptingManager::ManagedClassForNativeName(const char* name, ManagedClassPtr objectClass) const
{
    if (m_CommonClasses.engineImage == nullptr)
        return nullptr;
    ManagedClassPtr klass = FindInEngineNamespaces(m_CommonClasses.engineImage, name);
    return klass != nullptr && IsManagedSubclassOf(klass, objectClass) ? klass : nullptr;
}

// Builds both directions from scratch. The forward table gives a class without a managed
// counterpart that of its nearest ancestor. The reverse list takes direct matches only, so a
// managed class leads back to the native class of its own name and not to one that merely inherits
// it.
void ScriptingManager::RebuildClassIDTable()
{
    std::vector<int32_t> classIDs;
    ClassRegistry::FindDerivedClasses(0, classIDs, false);
    // The table is indexed by ID directly, so it needs one slot more than the highest: IDs 1, 4
    // and 20 give 21 slots, and the gaps stay null. With no classes at all there is a single slot.
    const int32_t highest = classIDs.empty() ? 0 : *std::max_element(classIDs.begin(), classIDs.end());
    m_ClassIDToClass.assign(static_cast<size_t>(highest) + 1, nullptr);
    m_ClassToClassID.clear();

    ManagedClassPtr objectClass = FindManagedClassInAssemblies(ScriptingClassTable::kEngineAssembly, "QuorlEngine", "Object");
    for (int32_t classID : classIDs)
    {
        ManagedClassPtr klass = ManagedClassForNativeName(ClassRegistry::GetClassName(classID), objectClass);
        if (klass != nullptr)
            m_ClassToClassID.emplace_back(klass, classID);
        // Climbs only if the class has no counterpart of its own, and ends after the root, ID 0,
        // has been tried. If 20 derives from 4 and 4 from 1, and only 1 has a managed class,
        // ancestor goes to 4 and then 1, and slot 20 receives the class of 1.
        for (ClassID ancestor = classID; klass == nullptr && ancestor != 0;)
        {
            ancestor = ClassRegistry::GetSuperClassID(ancestor);
            klass = ManagedClassForNativeName(ClassRegistry::GetClassName(ancestor), objectClass);
        }
        m_ClassIDToClass[classID] = klass;
    }
    // Appended after the native classes so that, should a managed class occur in both, the pair
    // from the registry comes first and survives the steps below.
    AppendValueClassPairs();
    // GetClassIDForClass searches by halves and needs the pairs ordered by class pointer. The sort
    // must be stable so that, among pairs with the same class, the one added first is kept by the
    // unique step. With A before B, the pairs (B,7), (A,3), (B,9) end as (A,3), (B,7).
    std::stable_sort(m_ClassToClassID.begin(), m_ClassToClassID.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    m_ClassToClassID.erase(std::unique(m_ClassToClassID.begin(), m_ClassToClassID.end(),
                                       [](const auto& a, const auto& b) { return a.first == b.first; }),
                           m_ClassToClassID.end());
}

// These pairs exist only in the direction from class to ID; the forward table has no slots filled
// for them here.
void ScriptingManager::AppendValueClassPairs()
{
    const std::pair<ManagedClassPtr, int32_t> candidates[] = {
        { FindInEngineNamespaces(m_CommonClasses.engineImage, "Collision"), kManagedClassIDCollision },
        { FindInEngineNamespaces(m_CommonClasses.engineImage, "Collision2D"), kManagedClassIDCollision2D },
        { m_CommonClasses.boolean, kManagedClassIDBoolean },
        { m_CommonClasses.int32, kManagedClassIDInt32 },
        { m_CommonClasses.single, kManagedClassIDSingle },
    };
    // Missing classes are left out, since a null key would make a lookup of the null class return
    // a real ID.
    for (const auto& pair : candidates)
        if (pair.first != nullptr)
            m_ClassToClassID.push_back(pair);
}

// Slots filled by RebuildClassIDTable already hold the inherited class, so the climb matters for
// IDs outside the table or with a null slot. The climb stops on reaching 0 without reading its
// slot; that slot is read only when 0 itself was asked for.
ManagedClassPtr ScriptingManager::FindManagedClassForClassID(ClassID classID) const
{
    for (;;)
    {
        if (ManagedClassPtr klass = GetClassForClassID(classID))
            return klass;
        if (classID == 0)
            return nullptr;
        classID = ClassRegistry::GetSuperClassID(classID);
        if (classID == 0)
            return nullptr;
    }
}

// An ID outside the table, negative ones included, gives null instead of an access beyond the
// vector.
ManagedClassPtr ScriptingManager::GetClassForClassID(ClassID classID) const
{
    return classID >= 0 && classID < GetClassIDTableSize() ? m_ClassIDToClass[classID] : nullptr;
}

int32_t ScriptingManager::GetClassIDForClass(ManagedClassPtr klass) const
{
    // The search gives the first pair not below the class, which may belong to another class or be
    // the end, hence both tests before the ID is used. The result is -1 for a class without an ID.
    auto found = std::lower_bound(m_ClassToClassID.begin(), m_ClassToClassID.end(), klass,
                                  [](const auto& pair, ManagedClassPtr value) { return pair.first < value; });
    return found != m_ClassToClassID.end() && found->first == klass ? found->second : -1;
}

ManagedObjectPtr ScriptingManager::NewInstanceOfClass(ManagedClassPtr klass) const
{
    return klass != nullptr ? NewManagedObject(klass) : nullptr;
}

// Searches the script set and tidies it on the way, so even a plain lookup can change m_Scripts.
// It stops at the first match, leaving stale entries behind that point for a later search. No lock
// is taken here.
template<class Matches>
MonoScript* ScriptingManager::FindMonoScript(Matches matches)
{
    for (auto entry = m_Scripts.begin(); entry != m_Scripts.end();)
    {
        Object* object = PPtrBase::Dereference(entry->GetInstanceID());
        // The class ID has to be checked before the cast, because the entry is only an instance ID
        // and need not lead to a script.
        if (object == nullptr || object->GetClassID() != MonoScript::kClassID)
        {
            // Erasing invalidates the iterator, so the loop goes on from the one returned and
            // skips the increment.
            entry = m_Scripts.erase(entry);
            continue;
        }
        MonoScript* script = static_cast<MonoScript*>(object);
        if (matches(*script))
            return script;
        ++entry;
    }
    return nullptr;
}

// Only the class name is compared, without a namespace. If several scripts share it, the first in
// the set's order is returned.
MonoScript* ScriptingManager::FindMonoScriptByClassName(const std::string& className)
{
    return FindMonoScript([&](const MonoScript& script) { return className == script.GetClassName().c_str(); });
}

MonoScript* ScriptingManager::FindMonoScriptByClass(ManagedClassPtr klass)
{
    // A null class would otherwise match the first script whose own class is null.
    if (klass == nullptr)
        return nullptr;
    return FindMonoScript([&](const MonoScript& script) { return script.GetClass() == klass; });
}

// The entry is made from the instance ID and not the pointer, so a script may be destroyed without
// being removed here; FindMonoScript drops such entries when it meets them.
void ScriptingManager::AddMonoScriptToSet(MonoScript* script)
{
    if (script != nullptr)
        m_Scripts.insert(PPtr<MonoScript>(script->GetInstanceID()));
}

// Takes no reference, so the pointer is good only while someone else holds the cache. Use
// AcquireScriptCache to keep it.
MonoScriptCache* ScriptingManager::FindScriptCache(ManagedClassPtr klass) const
{
    ScopedMutexLock lock(m_ScriptCachesMutex);
    auto found = m_ScriptCaches.find(klass);
    return found != m_ScriptCaches.end() ? found->second : nullptr;
}

MonoScriptCache* ScriptingManager::AcquireScriptCache(ManagedClassPtr klass)
{
    ScopedMutexLock lock(m_ScriptCachesMutex);
    auto found = m_ScriptCaches.find(klass);
    if (found == m_ScriptCaches.end())
        return nullptr;
    // Must happen under the lock: between the search and this step, ReleaseScriptCacheIfUnused
    // could otherwise remove the cache and drop the map's reference.
    found->second->Acquire();
    return found->second;
}

// Takes over the caller's reference to the cache it is given. If the class is new, that reference
// becomes the map's own; otherwise it is released and the cache already in the map is used. The
// result carries one further reference for the caller, so a cache arriving with a count of 1 comes
// back with 2.
MonoScriptCache* ScriptingManager::AddAndAcquireScriptCache(MonoScriptCache* built)
{
    MonoScriptCache* kept = nullptr;
    {
        ScopedMutexLock lock(m_ScriptCachesMutex);
        // An existing entry is not replaced by emplace, which returns whichever cache the map
        // holds. That settles the case of two threads building a cache for the same class: the
        // first one in is kept.
        kept = m_ScriptCaches.emplace(built->GetKeyClass(), built).first->second;
        kept->Acquire();
    }
    if (kept != built)
        built->Release();
    return kept;
}

// Drops the map's entry once nobody else holds the cache. Checking the count and erasing happen
// under one lock, so no new holder can slip in between; an unknown class or a cache still in use
// is left alone.
void ScriptingManager::ReleaseScriptCacheIfUnused(ManagedClassPtr klass)
{
    MonoScriptCache* unused = nullptr;
    {
        ScopedMutexLock lock(m_ScriptCachesMutex);
        auto found = m_ScriptCaches.find(klass);
        // A count of one is the map's own reference: no holder is left to take another one, as
        // new holders only reach a kept cache through the map, under this lock.
        if (found == m_ScriptCaches.end() || found->second->GetReferenceCount() > 1)
            return;
        unused = found->second;
        m_ScriptCaches.erase(found);
    }
    // Done after the lock is given up, so that whatever the last release tears down does not run
    // under the map's mutex.
    unused->Release();
}
