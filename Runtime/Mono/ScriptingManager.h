#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Objects/ScriptingTypes.h"
#include "Runtime/Objects/GlobalGameManager.h"
#include "Runtime/Objects/PPtr.h"

class MonoScript;
class MonoScriptCache;

// Core-library classes and methods the engine uses everywhere; null where the library lacks one.
struct CommonScriptingClasses
{
    ManagedImagePtr engineImage = nullptr;
    ManagedClassPtr enumClass = nullptr;
    ManagedClassPtr iEnumerator = nullptr;
    ManagedClassPtr systemObject = nullptr;
    ManagedClassPtr intPtr = nullptr;
    ManagedClassPtr uInt16 = nullptr;
    ManagedClassPtr uInt32 = nullptr;
    ManagedClassPtr int16 = nullptr;
    ManagedClassPtr int64 = nullptr;
    ManagedClassPtr boolean = nullptr;
    ManagedClassPtr multicastDelegate = nullptr;
    ManagedClassPtr hashtable = nullptr;
    ManagedClassPtr arrayList = nullptr;
    ManagedClassPtr dateTime = nullptr;
    ManagedClassPtr iDictionary = nullptr;
    ManagedClassPtr iList = nullptr;
    ManagedClassPtr byteClass = nullptr;
    ManagedClassPtr charClass = nullptr;
    ManagedClassPtr int32 = nullptr;
    ManagedClassPtr string = nullptr;
    ManagedClassPtr single = nullptr;
    ManagedClassPtr singleArray = nullptr;
    ManagedClassPtr doubleClass = nullptr;
    ScriptMethodRef iEnumeratorMoveNext;
    ScriptMethodRef iEnumeratorGetCurrent;
    ScriptMethodRef iDisposableDispose;
};

// Class IDs of the managed types that stand for values rather than engine objects.
enum ManagedValueClassID : int32_t
{
    kManagedClassIDInt32 = 100000,
    kManagedClassIDBoolean = 100001,
    kManagedClassIDSingle = 100002,
    kManagedClassIDCollision = 100004,
    kManagedClassIDCollision2D = 100007,
};

// Modules that cache managed classes of their own register a builder (run at every rebuild of the
// class tables) and a clearer (kept for an unload of the script assemblies, which the player
// never performs).
using ScriptClassCacheCallback = void (*)();
void RegisterScriptClassCacheCallbacks(ScriptClassCacheCallback builder, ScriptClassCacheCallback clearer);
// Runs every registered builder: the caches see the classes the images hold now.
void RebuildScriptClassCaches();

// The engine's store of what it knows about managed classes: the managed wrapper class of every
// native class ID and back, and the common core-library classes. Filled by the script domain
// manager after its assemblies are loaded.
class ScriptingManager : public GlobalGameManager
{
public:
    static constexpr int kManagerTableSlot = 5;

    explicit ScriptingManager(MemoryLabel label);

    static ScriptingManager* Get();

    // Runs every module's class-cache builder, then fills the common classes.
    void InitCommonClasses();
    // Every registered class ID gets the managed class of its nearest ancestor (itself first) that
    // has one; classes found under their own name also get a reverse entry.
    virtual void RebuildClassIDTable();

    // The table entry, else the entries of the base class IDs in turn; null when none.
    ManagedClassPtr FindManagedClassForClassID(ClassID classID) const;
    // The entry itself, without walking up; null outside the table.
    ManagedClassPtr GetClassForClassID(ClassID classID) const;
    // -1 when the class stands for no class ID.
    int32_t GetClassIDForClass(ManagedClassPtr klass) const;
    int32_t GetClassIDTableSize() const { return static_cast<int32_t>(m_ClassIDToClass.size()); }
    ManagedObjectPtr NewInstanceOfClass(ManagedClassPtr klass) const;

    const CommonScriptingClasses& GetCommonClasses() const { return m_CommonClasses; }

    // The script assets in memory, by InstanceID. A search drops entries whose object is gone and
    // answers the first script (lowest InstanceID) that matches, else null.
    MonoScript* FindMonoScriptByClassName(const std::string& className);
    MonoScript* FindMonoScriptByClass(ManagedClassPtr klass);
    void AddMonoScriptToSet(MonoScript* script);

    // The shared script caches by class. The map holds one reference of each cache it keeps: the
    // one the cache was built with. The loading thread binds scripts while the main thread creates
    // and destroys them, so every use of the map takes its lock.
    // The map's cache of the class, no reference added (only safe while the caller holds one);
    // null when the map has none.
    MonoScriptCache* FindScriptCache(ManagedClassPtr klass) const;
    // The map's cache of the class with a reference added for the caller, in one step under the
    // lock, so that the last other holder's release cannot free it in between; null when none.
    MonoScriptCache* AcquireScriptCache(ManagedClassPtr klass);
    // Keeps a new cache (count 1, the map's reference) under its class and answers it with a
    // reference added for the caller. When another thread stored one for the class meanwhile,
    // that one is answered the same way and the new one is freed.
    MonoScriptCache* AddAndAcquireScriptCache(MonoScriptCache* built);
    // Drops the map's cache of the class when only the map still holds it.
    void ReleaseScriptCacheIfUnused(ManagedClassPtr klass);

protected:
    // The script assets of the build; stored by the script domain manager.
    std::set<PPtr<MonoScript>> m_Scripts;

private:
    template<class Matches>
    MonoScript* FindMonoScript(Matches matches);
    ManagedClassPtr ManagedClassForNativeName(const char* name, ManagedClassPtr objectClass) const;
    void AppendValueClassPairs();

    CommonScriptingClasses m_CommonClasses;
    std::vector<ManagedClassPtr> m_ClassIDToClass;
    std::vector<std::pair<ManagedClassPtr, int32_t>> m_ClassToClassID;   // sorted by class
    mutable Mutex m_ScriptCachesMutex;
    std::map<ManagedClassPtr, MonoScriptCache*> m_ScriptCaches;
};
