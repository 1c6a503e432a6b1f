/*
 * Turns a managed class into the table through which the engine calls its messages, and counts the
 * references to that table. AcquireMonoScriptCache asks the ScriptingManager first and otherwise
 * has BuildMonoScriptCache classify the class and, for a valid kind, match its instance methods by
 * name against g_Slots and the registered component messages. Methods with a wrong signature are
 * logged and leave an empty reference in their slot, just as absent ones do. g_Slots and the RPC
 * callback are globals read without a lock during a build, so they have to be set beforehand;
 * caches already built do not see later changes.
 */
#include "Runtime/Mono/MonoScriptCache.h"

#include <cstdio>
#include <cstring>
#include <map>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Mono/ScriptingClassTable.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/ScriptSerialization/ScriptCommandListCache.h"

namespace
{
constexpr const char* kLogFile = "Runtime/Mono/MonoScriptCache";
constexpr int kScriptErrorMode = kLogModeLog | kLogModeScriptCompileError;   // 0x804
// Has to be at least kScriptMessageSlotCount, the bound used both when slots are registered and
// when the table is filled.
constexpr int32_t kNameTableSize = 30;

// A null name means no method is looked up for the slot. A null checker means the general rule of
// MethodForBuiltinSlot applies: no parameters, and a coroutine only in the two coroutine slots.
struct MessageSlot
{
    // Only the pointer is kept, so a registered name has to outlive every later cache build.
    const char* name;
    ScriptMessageSlotChecker checker;
};

// Declared ahead of their definitions because the table below takes their addresses.
ScriptMethodRef CheckOnRenderImageSignature(ScriptMethodRef method, ManagedClassPtr klass, Object* requester);
ScriptMethodRef CheckOnSerializeNetworkViewSignature(ScriptMethodRef method, ManagedClassPtr klass, Object* requester);
ScriptMethodRef CheckOnNetworkInstantiateSignature(ScriptMethodRef method, ManagedClassPtr klass, Object* requester);
ScriptMethodRef CheckOnAudioFilterReadSignature(ScriptMethodRef method, ManagedClassPtr klass, Object* requester);

// The position of an entry is its ScriptMessageSlot value, so the order must follow that enum.
// "Start" and "Main" appear twice on purpose: slots 5 and 6 are for plain calls, 11 and 12 for
// starting a coroutine. Entries from 22 on begin with a null name until a module registers them.
MessageSlot g_Slots[kNameTableSize] = {
    { "Update", nullptr }, { "LateUpdate", nullptr }, { "FixedUpdate", nullptr }, { "Awake", nullptr }, { "AwakeInternal", nullptr },
    { "Start", nullptr }, { "Main", nullptr }, { "OnRenderObject", nullptr }, { "OnEnable", nullptr }, { "OnDisable", nullptr },
    { "OnDisableINTERNAL", nullptr }, { "Start", nullptr }, { "Main", nullptr }, { "OnRenderImage", &CheckOnRenderImageSignature },
    { "OnDrawGizmos", nullptr }, { "OnGUI", nullptr }, { "OnValidate", nullptr }, { "OnSerializeNetworkView", &CheckOnSerializeNetworkViewSignature },
    { "OnNetworkInstantiate", &CheckOnNetworkInstantiateSignature }, { "OnDestroy", nullptr }, { "OnAudioFilterRead", &CheckOnAudioFilterReadSignature },
    { "OnDidApplyAnimationProperties", nullptr },
};

RPCMethodCallback g_RPCMethodCallback = nullptr;

int32_t InstanceIDOf(const Object* object) { return object != nullptr ? object->GetInstanceID() : 0; }

// The requester's instance ID ties the message to the object that caused it; a null requester or
// an absent manager gives ID 0.
void LogScriptError(const std::string& text, Object* requester)
{
    const ScriptingManager* manager = ScriptingManager::Get();
    PostLogMessage(text.c_str(), 0, kLogFile, 0, kScriptErrorMode, InstanceIDOf(requester), manager != nullptr ? manager->GetInstanceID() : 0);
}

std::string ClassName(ManagedClassPtr klass) { return klass != nullptr ? GetManagedClassName(klass) : ""; }

// Does not check the index, so callers compare the parameter count first.
ManagedClassPtr ParameterClass(ScriptMethodRef method, int32_t index) { return GetManagedClassFromType(GetManagedMethodParamType(method.method, index)); }

// Turns the yes or no of CheckScriptMethodParameters into what a slot checker returns: the method
// itself or an empty reference. The expected list lives until the end of the call, long enough for
// the pointer taken from it.
ScriptMethodRef CheckedAgainst(ScriptMethodRef method, ManagedClassPtr klass, Object* requester, std::initializer_list<ManagedClassPtr> expected)
{
    return CheckScriptMethodParameters(method, klass, expected.begin(), static_cast<int32_t>(expected.size()), requester) ? method : ScriptMethodRef {};
}

ScriptMethodRef CheckOnRenderImageSignature(ScriptMethodRef method, ManagedClassPtr klass, Object* requester)
{
    const ScriptingClassTable& table = ScriptingClassTable::Get();
    return CheckedAgainst(method, klass, requester, { table.renderTexture, table.renderTexture });
}

ScriptMethodRef CheckOnSerializeNetworkViewSignature(ScriptMethodRef method, ManagedClassPtr klass, Object* requester)
{
    const ScriptingClassTable& table = ScriptingClassTable::Get();
    // The second parameter is optional. Any count other than 1 goes to the two-parameter check, so
    // a method with none or three is rejected with a message asking for exactly 2.
    if (GetManagedMethodParamCount(method.method) == 1)
        return CheckedAgainst(method, klass, requester, { table.bitStream });
    return CheckedAgainst(method, klass, requester, { table.bitStream, table.networkMessageInfo });
}

ScriptMethodRef CheckOnNetworkInstantiateSignature(ScriptMethodRef method, ManagedClassPtr klass, Object* requester)
{
    return CheckedAgainst(method, klass, requester, { ScriptingClassTable::Get().networkMessageInfo });
}

ScriptMethodRef CheckOnAudioFilterReadSignature(ScriptMethodRef method, ManagedClassPtr klass, Object* requester)
{
    // The parameter types here are a float array and an int, which come from the manager's common
    // classes and not from the class table, so this check needs a ScriptingManager.
    const CommonScriptingClasses& common = ScriptingManager::Get()->GetCommonClasses();
    return CheckedAgainst(method, klass, requester, { common.singleArray, common.int32 });
}

bool IsCoroutine(ScriptMethodRef method)
{
    const ScriptingManager* manager = ScriptingManager::Get();
    ManagedClassPtr returned = GetManagedClassFromType(GetManagedMethodReturnType(method.method));
    // The return type has to be IEnumerator itself; a method returning a class that implements it
    // counts as an ordinary method. Without a manager nothing counts as a coroutine.
    return manager != nullptr && returned != nullptr && returned == manager->GetCommonClasses().iEnumerator;
}

// Instance methods by name: a class's own first-declared method wins over later ones and over
// every base's.
using MethodsByName = std::map<std::string, ScriptMethodRef>;

// Collects the class and its bases up to and including objectClass, or up to the root if
// objectClass is not met on the way.
MethodsByName CollectCandidates(ManagedClassPtr klass, ManagedClassPtr objectClass)
{
    std::vector<ManagedClassPtr> chain;
    for (ManagedClassPtr current = klass; current != nullptr; current = GetManagedClassParent(current))
    {
        chain.push_back(current);
        if (current == objectClass)
            break;
    }
    MethodsByName methods;
    // Both loops run backwards so that later writes to the map win: bases come before derived
    // classes, and the last declared method before the first. If A and its subclass B both declare
    // Update, A's entry is stored first and then replaced by B's. Reversing either loop would
    // change which method the engine calls.
    for (auto cls = chain.rbegin(); cls != chain.rend(); ++cls)
    {
        std::vector<ScriptMethodRef> declared;
        GetManagedClassMethods(*cls, declared);
        // Static methods are skipped before the map is written, so a static Update in a subclass
        // does not hide an instance Update of its base.
        for (auto method = declared.rbegin(); method != declared.rend(); ++method)
            if (IsManagedMethodInstance(method->method))
                methods[GetManagedMethodName(method->method)] = *method;
    }
    return methods;
}

// Decides whether a method found by name may fill the slot. A slot with its own checker leaves the
// whole decision to it, including the coroutine question; the other slots are called without
// arguments.
ScriptMethodRef MethodForBuiltinSlot(int32_t slot, ScriptMethodRef method, ManagedClassPtr klass, Object* requester)
{
    const MessageSlot& entry = g_Slots[slot];
    if (entry.checker != nullptr)
        return entry.checker(method, klass, requester);
    const std::string prefix = "Script error (" + ClassName(klass) + "): " + entry.name;
    if (GetManagedMethodParamCount(method.method) > 0)
    {
        LogScriptError(prefix + "() can not take parameters.", requester);
        return {};
    }
    if (!IsCoroutine(method))
        return method;
    // An ordinary method has already been returned above for every slot, so a void Start fills
    // both slot 5 and slot 11, while a Start returning IEnumerator fills slot 11 alone.
    if (slot == kSlotCoroutineStart || slot == kSlotCoroutineMain)
        return method;
    // A coroutine Start or Main is legal and is picked up by its coroutine slot, so leaving the
    // plain slot empty is not reported. For any other message, such as Update, it is an error.
    if (slot != kSlotStart && slot != kSlotMain)
        LogScriptError(prefix + "() can not be a coroutine.", requester);
    return {};
}

void WarnDeprecatedMessage(const char* name, ManagedClassPtr klass, Object* requester)
{
    // snprintf cuts a text that does not fit, so a very long class name shortens the warning
    // instead of overrunning the buffer.
    char text[1024];
    std::snprintf(text, sizeof(text), "%s was found on %s\n%s", name, ClassName(klass).c_str(),
                  "This message has been deprecated and will be removed in a later version of Quorl.\n"
                  "Add a delegate to SceneManager.sceneLoaded instead to get notifications after scene loading has completed");
    PostLogMessage(text, 0, "", 0, kLogModeScriptingWarning, InstanceIDOf(requester));
}

// Checks a method against a registered message, which may pass one argument or none. A method
// without parameters fits every message, as the argument can be dropped. The tests go from the
// cheapest to the class lookup, and the error is logged only after all of them have failed.
bool MessageParameterFits(const ComponentMessage& message, ScriptMethodRef method, Object* requester)
{
    const std::string header = std::string("Script error: ") + message.name + "\n";
    const int32_t count = GetManagedMethodParamCount(method.method);
    if (count == 0)
        return true;
    if (count >= 2)
    {
        LogScriptError(header + "The message must have 0 or 1 parameters.\nThe message will be ignored.", requester);
        return false;
    }
    if (message.parameterType == kMessageParameterNone)
    {
        LogScriptError(header + "The message may not have any parameters.\nThe message will be ignored.", requester);
        return false;
    }
    const ManagedClassPtr parameter = ParameterClass(method, 0);
    const ScriptingManager* manager = ScriptingManager::Get();
    std::string typeName = message.scriptParameterTypeName != nullptr ? message.scriptParameterTypeName : "";
    // Matches a type known by name alone. The image and namespace are compared too, so that a
    // user's class of the same name in another assembly or namespace is not taken for the
    // engine's.
    if (message.scriptParameterTypeName != nullptr && parameter != nullptr && GetManagedClassImage(parameter) == manager->GetCommonClasses().engineImage
        && std::strcmp(GetManagedClassNamespace(parameter), "QuorlEngine") == 0 && std::strcmp(GetManagedClassName(parameter), message.scriptParameterTypeName) == 0)
        return true;
    if (parameter != nullptr && parameter == manager->GetCommonClasses().systemObject)
        return true;
    // For this kind any single parameter type is accepted; no class is compared.
    if (message.parameterType == kMessageParameterScriptObject)
        return true;
    const int32_t parameterClassID = manager->GetClassIDForClass(parameter);
    // Values below kMessageParameterInt are native class IDs, and those from it upwards that reach
    // this point must equal the parameter's ID exactly.
    if (message.parameterType < kMessageParameterInt)
    {
        // The parameter may be the message's class or one of its bases, since the object passed is
        // then still of the declared type. A parameter of a more derived class does not fit.
        if (parameterClassID >= 0 && IsDerivedFrom(message.parameterType, parameterClassID))
            return true;
        // The error below then names the native class by its registered name, in place of any
        // script type name.
        const char* registered = ClassRegistry::GetClassName(message.parameterType);
        typeName = registered != nullptr ? registered : "";
    }
    else if (parameterClassID == message.parameterType)
        return true;
    LogScriptError(header + "This message parameter has to be of type: " + typeName + "\nThe message will be ignored.", requester);
    return false;
}

// Lays out the table as the built-in slots followed by one entry for each message registered now.
// With 29 built-in slots, message 3 is at index 32. Indexes past the end, as for a message
// registered after the build, give an empty reference in GetMethod.
void FillMethodTable(std::vector<ScriptMethodRef>& methods, ManagedClassPtr klass, Object* requester)
{
    const ScriptingClassTable& table = ScriptingClassTable::Get();
    const MessageDispatchTable* dispatch = GetMessageDispatchTable();
    const int32_t messageCount = dispatch != nullptr ? dispatch->GetMessageCount() : 0;
    methods.assign(kScriptMessageSlotCount + messageCount, ScriptMethodRef {});
    const MethodsByName candidates = CollectCandidates(klass, table.object);
    for (int32_t slot = 0; slot < kScriptMessageSlotCount; ++slot)
    {
        auto found = g_Slots[slot].name != nullptr ? candidates.find(g_Slots[slot].name) : candidates.end();
        if (found != candidates.end())
            methods[slot] = MethodForBuiltinSlot(slot, found->second, klass, requester);
    }
    for (int32_t i = 0; i < messageCount; ++i)
    {
        const ComponentMessage message = dispatch->GetMessage(i);
        // Messages without the script-visible option keep their empty entry even if the class has
        // a method of that name.
        auto found = (message.options & kMessageScriptVisible) != 0 ? candidates.find(message.name) : candidates.end();
        if (found == candidates.end())
            continue;
        // The warning comes before the parameter check, so it is logged even when the method is
        // then refused.
        if (std::strcmp(message.name, "OnLevelWasLoaded") == 0)
            WarnDeprecatedMessage(message.name, klass, requester);
        if (MessageParameterFits(message, found->second, requester))
            methods[kScriptMessageSlotCount + i] = found->second;
    }
}

// Walks the class and its bases up to the engine's object class. Unlike CollectCandidates it does
// not merge by name, so an RPC method declared in both a class and its base is reported twice.
void ReportRPCMethods(ManagedClassPtr klass)
{
    const ScriptingClassTable& table = ScriptingClassTable::Get();
    if (g_RPCMethodCallback == nullptr || table.rpc == nullptr)
        return;
    for (ManagedClassPtr current = klass; current != nullptr; current = GetManagedClassParent(current))
    {
        std::vector<ScriptMethodRef> declared;
        GetManagedClassMethods(current, declared);
        for (ScriptMethodRef method : declared)
            if (IsManagedMethodInstance(method.method) && ManagedMethodHasAttribute(method.method, table.rpc))
                g_RPCMethodCallback(GetManagedMethodName(method.method), 0);
        if (current == table.object)
            break;
    }
}

// The order of the tests decides the answer where several apply: an abstract generic class is
// reported as abstract, and an abstract MonoBehaviour as abstract and not as a valid script. A
// base class missing from the class table is passed over.
int32_t ClassifyScriptClass(ManagedClassPtr klass)
{
    if (klass == nullptr)
        return kScriptTypeScriptMissing;
    if (IsManagedClassAbstract(klass))
        return kScriptTypeClassIsAbstract;
    if (IsManagedClassGeneric(klass) || IsManagedClassGenericInstance(klass))
        return kScriptTypeClassIsGeneric;
    const ScriptingClassTable& table = ScriptingClassTable::Get();
    if (table.monoBehaviour != nullptr && IsManagedSubclassOf(klass, table.monoBehaviour))
        return kScriptTypeMonoBehaviourDerived;
    if (table.scriptableObject != nullptr && IsManagedSubclassOf(klass, table.scriptableObject))
        return kScriptTypeScriptableObjectDerived;
    return kScriptTypeNothingDerived;
}
}

// The failure kinds are all negative, so a range test is enough: a MonoBehaviour (0) and a
// ScriptableObject (1) pass, an abstract class (-4) does not.
bool IsValidScriptType(int32_t type) { return type >= 0 && type <= 2; }

// Gives an empty text for the valid types and for unknown values. The missing-script text returns
// at once because it has no place for a class name.
std::string GetScriptTypeErrorMessage(int32_t type, const std::string& className)
{
    const char* format = nullptr;
    switch (type)
    {
        case kScriptTypeNotInitialized: format = "The class named '%s' is not yet initialized!"; break;
        case kScriptTypeNothingDerived: format = "The class named '%s' is not derived from MonoBehaviour or ScriptableObject!"; break;
        case kScriptTypeClassNotFound: format = "The class named '%s' does not exist!"; break;
        case kScriptTypeClassIsAbstract: format = "The class named '%s' is abstract. The script class can't be abstract!"; break;
        case kScriptTypeClassIsInterface: format = "The class named '%s' is an interface. The script can't be an interface!"; break;
        case kScriptTypeClassIsGeneric: format = "The class named '%s' is generic. Generic MonoBehaviours are not supported!"; break;
        case kScriptTypeScriptMissing: return "The referenced script on this Behaviour is missing!";
        default: return "";
    }
    char text[1024];
    std::snprintf(text, sizeof(text), format, className.empty() ? "Unknown" : className.c_str());
    return text;
}

// Replaces the whole entry, name and checker together, and ignores a slot outside 0 to 28. A null
// checker gives the slot the general no-parameter rule.
void RegisterScriptMessageSlot(int32_t slot, ScriptMessageSlotChecker checker, const char* name)
{
    if (slot < 0 || slot >= kScriptMessageSlotCount)
        return;
    g_Slots[slot] = MessageSlot { name, checker };
}

// Null turns the reporting off. Classes whose cache is already built are not reported to a new
// callback.
void SetRPCMethodCallback(RPCMethodCallback callback) { g_RPCMethodCallback = callback; }

// The count is compared first, which keeps the indexes used below within the method's parameters.
bool CheckScriptMethodParameters(ScriptMethodRef method, ManagedClassPtr klass, const ManagedClassPtr* expected, int32_t count, Object* requester)
{
    const std::string className = ClassName(klass);
    const char* methodName = GetManagedMethodName(method.method);
    if (GetManagedMethodParamCount(method.method) != count)
    {
        char text[1024];
        std::snprintf(text, sizeof(text), "Script error (%s): %s.\nThe function must have exactly %i parameters.\nThe function will be ignored.", className.c_str(),
                      methodName, count);
        LogScriptError(text, requester);
        return false;
    }
    const ManagedClassPtr systemObject = ScriptingManager::Get()->GetCommonClasses().systemObject;
    for (int32_t i = 0; i < count; ++i)
    {
        const ManagedClassPtr parameter = ParameterClass(method, i);
        // The expected class must derive from the parameter's class, not the reverse: the engine
        // passes an object of the expected class, and the method has to be able to receive it.
        // Where the expected class is null, only a System.Object parameter fits.
        const bool fits = parameter != nullptr && (parameter == systemObject || (expected[i] != nullptr && IsManagedSubclassOf(expected[i], parameter)));
        if (fits)
            continue;
        // The first misfit ends the check, but the message lists the full expected signature,
        // joined as "A and B.".
        std::string text = "Script error(" + className + "): " + methodName + ".\nThe function parameters have to be of type: ";
        for (int32_t j = 0; j < count; ++j)
            text += std::string(ClassName(expected[j])) + (j + 1 < count ? " and " : ".");
        LogScriptError(text + "\nThe function will be ignored.", requester);
        return false;
    }
    return true;
}

void MonoScriptCache::Acquire()
{
    m_ReferenceCount.fetch_add(1, std::memory_order_acq_rel);
}

// The pointer stays null until commands are published, so a cache whose class was never serialized
// has nothing to destroy here.
MonoScriptCache::~MonoScriptCache()
{
    if (void* commands = m_SerializationCommands.load(std::memory_order_acquire))
        DestroyScriptCommandListCacheOf(commands);
}

void MonoScriptCache::Release()
{
    // Once the count drops, another holder's release may free the cache: the key is read before.
    const ManagedClassPtr key = m_KeyClass;
    // fetch_sub returns the count before the decrement, so 1 means this was the last reference.
    // With the map and one holder the count is 2: the holder's release leaves 1 and goes on to ask
    // the manager to drop the map's reference. Nothing of this object may be touched after the
    // decrement on that path.
    if (m_ReferenceCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
    {
        QUORL_DELETE(this, kMemScriptManager);
        return;
    }
    if (ScriptingManager* manager = ScriptingManager::Get())
        manager->ReleaseScriptCacheIfUnused(key);
}

// The kind is settled first because an invalid class gets no method table: its cache keeps an
// empty one, GetMethod answers with empty references, and both animator flags stay false. Such
// caches are still returned, so callers have to look at GetScriptType.
MonoScriptCache* BuildMonoScriptCache(ManagedClassPtr klass, Object* requester)
{
    MonoScriptCache* cache = QUORL_NEW(MonoScriptCache, kMemScriptManager, klass);
    cache->m_ScriptType = ClassifyScriptClass(klass);
    if (!IsValidScriptType(cache->m_ScriptType))
        return cache;
    FillMethodTable(cache->m_Methods, klass, requester);
    ReportRPCMethods(klass);
    const ScriptingClassTable& table = ScriptingClassTable::Get();
    cache->m_IsStateMachineBehaviour = table.stateMachineBehaviour != nullptr && IsManagedSubclassOf(klass, table.stateMachineBehaviour);
    cache->m_SharedBetweenAnimators = table.sharedBetweenAnimatorsAttribute != nullptr && ManagedClassHasAttribute(klass, table.sharedBetweenAnimatorsAttribute);
    return cache;
}

// A caller must use the cache returned here and release it once. When two threads build the same
// class, the one the manager hands back need not be the one this thread built.
MonoScriptCache* AcquireMonoScriptCache(ManagedClassPtr klass, Object* requester)
{
    ScriptingManager* manager = ScriptingManager::Get();
    if (manager == nullptr)
        return BuildMonoScriptCache(klass, requester);
    if (MonoScriptCache* cache = manager->AcquireScriptCache(klass))
        return cache;
    // Built outside the lock: building logs and reflects over the class, and two threads building
    // the same class at once only cost one wasted cache.
    return manager->AddAndAcquireScriptCache(BuildMonoScriptCache(klass, requester));
}
