/*
 * Builds MonoScriptCache objects for small managed classes and checks which methods land in which
 * message slots, what gets logged, and how each class is classified. The classes are registered
 * once, on the first CacheClass call, in an image of their own. Tests about logging build through
 * BuildRecordingEntries, which swaps the stack trace provider for the length of the build and
 * leaves the entries in Seen() until the next capture clears them. A built or acquired cache
 * carries a reference that the test gives back with Release.
 */
#include <cstring>
#include <string>
#include <vector>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoCoroutine.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Logging/StackTrace.h"
#include "Runtime/Mono/ManagedExceptionLog.h"
#include "Runtime/Animator/StateMachineBehaviourMessages.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "ScriptingAPI/MarkerAttributes.h"
#include "ScriptingAPI/StateMachineBehaviour.h"
#include "ScriptingTestWorld.h"

namespace scriptingtests
{
namespace
{
constexpr const char* kCacheImage = "CacheTests.dll";

// The parameter makes Update unusable: its slot stays empty and one script error is logged.
struct UpdateTakesInt : MonoBehaviour
{
    void Update(int32_t) {}
};
// A Start that returns an iterator is legal, but it fills kSlotCoroutineStart and leaves
// kSlotStart empty.
struct CoroutineStart : MonoBehaviour
{
    VIterator Start() { co_return; }
};
// Update may not be a coroutine. LateUpdate is there to show that one refused method does not keep
// the others out of their slots.
struct CoroutineUpdate : MonoBehaviour
{
    VIterator Update() { co_return; }
    void LateUpdate() {}
};
struct UpdatingBase : MonoBehaviour
{
    void Update() {}
    void FixedUpdate() {}
};
// Redeclares Update without overriding it. The Update slot has to hold this class's method, while
// FixedUpdate still comes from UpdatingBase.
struct HidingUpdate : UpdatingBase
{
    void Update() {}
};
// A static method is passed over silently: the slot stays empty and nothing is logged.
struct StaticUpdate : MonoBehaviour
{
    static void Update() {}
};
// One parameter where the message demands exactly two.
struct RenderImageOne : MonoBehaviour
{
    void OnRenderImage(VObject*) {}
};
// The parameter count is right here, so the build gets as far as checking types and refuses the
// int.
struct NetworkViewWithInt : MonoBehaviour
{
    void OnSerializeNetworkView(BitStream*, int32_t) {}
};
struct TriggerWithObject : MonoBehaviour
{
    void OnTriggerEnter(VObject*) {}
};
// Counterpart of TriggerWithObject: the count is also one, but this type is refused with an error,
// whereas VObject is accepted.
struct TriggerWithBitStream : MonoBehaviour
{
    void OnTriggerEnter(BitStream*) {}
};
// The method is accepted and still produces a log entry, a deprecation notice, so an entry does
// not by itself mean a refused method.
struct LevelLoaded : MonoBehaviour
{
    void OnLevelWasLoaded(int32_t) {}
};
struct GenericBehaviour : MonoBehaviour {};
struct AbstractBehaviour : MonoBehaviour {};
// Registered as an interface, and expected to be reported as an abstract class.
struct IBehaviourLike {};
struct PlainScript : VObject {};
struct OwnStateBehaviour : QuorlEngine::StateMachineBehaviour {};
// Same C++ body as OwnStateBehaviour; the attribute added at registration is the one thing that
// makes its cache shared.
struct SharedStateBehaviour : QuorlEngine::StateMachineBehaviour {};
struct EnterWithPlayableBehaviour : QuorlEngine::StateMachineBehaviour
{
    void OnStateEnter(QuorlEngine::Animator*, QuorlEngine::AnimatorStateInfo, int32_t, ControllerPlayable) {}
    void OnStateMachineExit(QuorlEngine::Animator*, int32_t) {}
};

// C++ has no reflection to find members by name, so a method added to one of the structs above
// must also be listed here under its managed name. FinishImage comes last, once the image has all
// its classes.
void RegisterCacheTestScripts()
{
    Vaxo::Class<UpdateTakesInt, MonoBehaviour>(kCacheImage, "", "UpdateTakesInt").Method<&UpdateTakesInt::Update>("Update");
    Vaxo::Class<CoroutineStart, MonoBehaviour>(kCacheImage, "", "CoroutineStart").Method<&CoroutineStart::Start>("Start");
    Vaxo::Class<CoroutineUpdate, MonoBehaviour>(kCacheImage, "", "CoroutineUpdate").Method<&CoroutineUpdate::Update>("Update").Method<&CoroutineUpdate::LateUpdate>("LateUpdate");
    Vaxo::Class<UpdatingBase, MonoBehaviour>(kCacheImage, "", "UpdatingBase").Method<&UpdatingBase::Update>("Update").Method<&UpdatingBase::FixedUpdate>("FixedUpdate");
    Vaxo::Class<HidingUpdate, UpdatingBase>(kCacheImage, "", "HidingUpdate").Method<&HidingUpdate::Update>("Update");
    Vaxo::Class<StaticUpdate, MonoBehaviour>(kCacheImage, "", "StaticUpdate").Method<&StaticUpdate::Update>("Update");
    Vaxo::Class<RenderImageOne, MonoBehaviour>(kCacheImage, "", "RenderImageOne").Method<&RenderImageOne::OnRenderImage>("OnRenderImage");
    Vaxo::Class<NetworkViewWithInt, MonoBehaviour>(kCacheImage, "", "NetworkViewWithInt").Method<&NetworkViewWithInt::OnSerializeNetworkView>("OnSerializeNetworkView");
    Vaxo::Class<TriggerWithObject, MonoBehaviour>(kCacheImage, "", "TriggerWithObject").Method<&TriggerWithObject::OnTriggerEnter>("OnTriggerEnter");
    Vaxo::Class<TriggerWithBitStream, MonoBehaviour>(kCacheImage, "", "TriggerWithBitStream").Method<&TriggerWithBitStream::OnTriggerEnter>("OnTriggerEnter");
    Vaxo::Class<LevelLoaded, MonoBehaviour>(kCacheImage, "", "LevelLoaded").Method<&LevelLoaded::OnLevelWasLoaded>("OnLevelWasLoaded");
    // The struct is not a template. The parameter count set here makes the managed class generic,
    // and the name carries the matching `1 suffix, which lookups have to include.
    Vaxo::Class<GenericBehaviour, MonoBehaviour>(kCacheImage, "", "GenericBehaviour`1").Get()->genericParameterCount = 1;
    Vaxo::Class<AbstractBehaviour, MonoBehaviour>(kCacheImage, "", "AbstractBehaviour").Flags(kVTypeAttrPublic | kVTypeAttrAbstract);
    Vaxo::Interface<IBehaviourLike>(kCacheImage, "", "IBehaviourLike");
    Vaxo::Class<PlainScript>(kCacheImage, "", "PlainScript");
    Vaxo::Class<OwnStateBehaviour, QuorlEngine::StateMachineBehaviour>(kCacheImage, "", "OwnStateBehaviour");
    Vaxo::Class<SharedStateBehaviour, QuorlEngine::StateMachineBehaviour>(kCacheImage, "", "SharedStateBehaviour")
        .Attribute(VClassOf<QuorlEngine::SharedBetweenAnimatorsAttribute>::Get());
    Vaxo::Class<EnterWithPlayableBehaviour, QuorlEngine::StateMachineBehaviour>(kCacheImage, "", "EnterWithPlayableBehaviour")
        .Override<&EnterWithPlayableBehaviour::OnStateEnter>("OnStateEnter")
        .Override<&EnterWithPlayableBehaviour::OnStateMachineExit>("OnStateMachineExit");
    Vaxo::FinishImage(kCacheImage);
}

// The comma expression in the static's initializer runs the registration exactly once, on the
// first call, however many tests ask for classes and in whatever order they run. Later calls go
// straight to the lookup.
ManagedClassPtr CacheClass(const char* name)
{
    static const bool registered = (RegisterCacheTestScripts(), true);
    (void)registered;
    return Vaxo::FindClass(Vaxo::FindImage(kCacheImage), "", name);
}

// What the log saw of each script error: the text, its mode, its context and its file.
struct SeenEntry
{
    std::string message;
    int mode;
    int instanceID;
    std::string file;
};

// RecordEntry is installed as a plain function pointer and can carry no state, so the entries live
// in a function-local static that it and the tests both reach.
std::vector<SeenEntry>& Seen()
{
    static std::vector<SeenEntry> seen;
    return seen;
}

// Leaves the two stack strings and the line untouched; it copies what the tests compare and adds
// no trace.
void RecordEntry(const std::string& message, std::string&, std::string&, int, std::string& file, int*, int mode, int instanceID)
{
    Seen().push_back(SeenEntry { message, mode, instanceID, file });
}

// Routes every error and warning through a provider that records them; the world's provider and
// trace kinds come back afterwards.
class EntryCapture
{
public:
    // Both kinds are read before they are replaced, or the destructor would restore the test's own
    // setting. Clearing the list first keeps entries of an earlier build out of the counts.
    EntryCapture()
    {
        Seen().clear();
        m_ErrorKind = GetStackTraceKindForLogType(kLogTypeError);
        m_WarningKind = GetStackTraceKindForLogType(kLogTypeWarning);
        SetStackTraceKindForLogType(kLogTypeError, kStackTraceScriptOnly);
        SetStackTraceKindForLogType(kLogTypeWarning, kStackTraceScriptOnly);
        SetStackTraceProvider(&RecordEntry);
    }
    ~EntryCapture()
    {
        // The world's provider is named outright instead of being saved, so captures must not be
        // nested: the end of an inner one would stop the outer one from recording.
        SetStackTraceProvider(&ManagedStackTraceForLog);
        SetStackTraceKindForLogType(kLogTypeError, m_ErrorKind);
        SetStackTraceKindForLogType(kLogTypeWarning, m_WarningKind);
    }

private:
    StackTraceKind m_ErrorKind;
    StackTraceKind m_WarningKind;
};

// Builds the class's cache while recording what the build logs.
MonoScriptCache* BuildRecordingEntries(const char* className, Object* requester)
{
    EntryCapture capture;
    // The cache is built before the capture's destructor runs, so the whole build is recorded. The
    // caller must release the returned cache and can read Seen() until the next capture.
    return BuildMonoScriptCache(CacheClass(className), requester);
}

// An empty slot gives "" so that the failure message never streams a null pointer.
const char* MethodName(ScriptMethodRef method) { return method ? GetManagedMethodName(method.method) : ""; }
}

// Each row builds its cache afresh, so a class listed for two slots logs its error both times.
// CoroutineUpdate therefore carries the same error in the LateUpdate row, although that slot is
// filled.
TEST(MonoScriptCache, MessageSlotsFollowTheSignatureRules)
{
    struct Row
    {
        const char* klass;
        int32_t slot;                 // the slot the row looks at
        const char* declaredBy;       // the class whose method fills it; empty when it stays empty
        const char* error;            // the one script error logged; empty for none
    };
    const Row rows[] = {
        { "UpdateTakesInt", kSlotUpdate, "", "Script error (UpdateTakesInt): Update() can not take parameters." },
        { "CoroutineStart", kSlotStart, "", "" },
        { "CoroutineStart", kSlotCoroutineStart, "CoroutineStart", "" },
        { "CoroutineUpdate", kSlotUpdate, "", "Script error (CoroutineUpdate): Update() can not be a coroutine." },
        { "CoroutineUpdate", kSlotLateUpdate, "CoroutineUpdate", "Script error (CoroutineUpdate): Update() can not be a coroutine." },
        { "HidingUpdate", kSlotUpdate, "HidingUpdate", "" },
        { "HidingUpdate", kSlotFixedUpdate, "UpdatingBase", "" },
        { "StaticUpdate", kSlotUpdate, "", "" },
        { "RenderImageOne", kSlotOnRenderImage, "",
          "Script error (RenderImageOne): OnRenderImage.\nThe function must have exactly 2 parameters.\nThe function will be ignored." },
        { "NetworkViewWithInt", kSlotOnSerializeNetworkView, "",
          "Script error(NetworkViewWithInt): OnSerializeNetworkView.\nThe function parameters have to be of type: BitStream and NetworkMessageInfo.\nThe function will be ignored." },
    };
    // The manager plays the object that asks for the cache; its instance ID must come back in the
    // logged entry.
    Object* requester = &MonoManager::Get();
    for (const Row& row : rows)
    {
        MonoScriptCache* cache = BuildRecordingEntries(row.klass, requester);
        EXPECT_EQ(cache->GetScriptType(), kScriptTypeMonoBehaviourDerived) << row.klass;
        ScriptMethodRef method = cache->GetMethod(row.slot);
        // This is the declaring class, not the class the cache was built for: the FixedUpdate slot
        // of HidingUpdate yields "UpdatingBase".
        const char* owner = method ? GetManagedClassName(GetManagedMethodClass(method.method)) : "";
        EXPECT_STREQ(owner, row.declaredBy) << row.klass << " slot " << row.slot << " " << MethodName(method);
        if (row.error[0] == '\0')
            EXPECT_TRUE(Seen().empty()) << row.klass << ": " << (Seen().empty() ? "" : Seen()[0].message);
        else
        {
            // An assertion rather than an expectation, because the lines below index the first
            // entry.
            ASSERT_EQ(Seen().size(), 1u) << row.klass;
            EXPECT_EQ(Seen()[0].message, row.error);
            EXPECT_EQ(Seen()[0].mode, 0x804);
            EXPECT_EQ(Seen()[0].instanceID, requester->GetInstanceID());
            EXPECT_EQ(Seen()[0].file, "Runtime/Mono/MonoScriptCache");
        }
        cache->Release();
    }
}

TEST(MonoScriptCache, ComponentMessagesCheckTheirOneParameter)
{
    // Another test may already have made the table. Remembering who created it lets this test
    // destroy its own and leave a table it found in place.
    const bool ownTable = GetMessageDispatchTable() == nullptr;
    if (ownTable)
        CreateMessageDispatchTable();
    const MessageDispatchTable& table = *GetMessageDispatchTable();
    // Slots for component messages come after the fixed script slots, in table order: the message
    // at index 3 has slot kScriptMessageSlotCount + 3. A name not in the table gives -1.
    auto slotOf = [&](const char* name) {
        for (int32_t i = 0; i < table.GetMessageCount(); ++i)
            if (std::strcmp(table.GetMessageName(i), name) == 0)
                return kScriptMessageSlotCount + i;
        return -1;
    };
    const struct
    {
        const char* klass;
        const char* message;
        bool taken;
        const char* logged;   // the start of the one entry logged; empty for none
    } rows[] = {
        { "TriggerWithObject", "OnTriggerEnter", true, "" },
        { "TriggerWithBitStream", "OnTriggerEnter", false, "Script error: OnTriggerEnter\nThis message parameter has to be of type: " },
        { "LevelLoaded", "OnLevelWasLoaded", true,
          "OnLevelWasLoaded was found on LevelLoaded\nThis message has been deprecated and will be removed in a later version of Quorl.\n"
          "Add a delegate to SceneManager.sceneLoaded instead to get notifications after scene loading has completed" },
    };
    Object* requester = &MonoManager::Get();
    for (const auto& row : rows)
    {
        MonoScriptCache* cache = BuildRecordingEntries(row.klass, requester);
        EXPECT_EQ(static_cast<bool>(cache->GetMethod(slotOf(row.message))), row.taken) << row.klass;
        if (row.logged[0] == '\0')
            EXPECT_TRUE(Seen().empty()) << row.klass;
        else
        {
            ASSERT_EQ(Seen().size(), 1u) << row.klass;
            // rfind with position 0 can match at the very start alone, which makes this a prefix
            // test. The row for the refused parameter stops before the type name that ends the
            // message.
            EXPECT_EQ(Seen()[0].message.rfind(row.logged, 0), 0u) << Seen()[0].message;
            EXPECT_EQ(Seen()[0].instanceID, requester->GetInstanceID());
        }
        cache->Release();
    }
    if (ownTable)
        DestroyMessageDispatchTable();
}

// Classification does not depend on a requester, so null is passed. Filling in the type parameter
// does not help a generic class: the instance over int32 is still refused as generic.
TEST(MonoScriptCache, ClassesThatCannotBeScriptsGetNoMethodTable)
{
    const ManagedClassPtr generic = CacheClass("GenericBehaviour`1");
    const struct
    {
        ManagedClassPtr klass;
        int32_t type;
    } rows[] = {
        { generic, kScriptTypeClassIsGeneric },
        { Vaxo::MakeGenericInstance(generic, { MonoManager::Get().GetCommonClasses().int32 }), kScriptTypeClassIsGeneric },
        { CacheClass("AbstractBehaviour"), kScriptTypeClassIsAbstract },
        { CacheClass("IBehaviourLike"), kScriptTypeClassIsAbstract },
        { CacheClass("PlainScript"), kScriptTypeNothingDerived },
        { nullptr, kScriptTypeScriptMissing },
    };
    for (const auto& row : rows)
    {
        // Even a null class yields a cache object, with type kScriptTypeScriptMissing and no
        // methods, so it is released like the rest.
        MonoScriptCache* cache = BuildMonoScriptCache(row.klass, nullptr);
        EXPECT_EQ(cache->GetScriptType(), row.type) << (row.klass != nullptr ? row.klass->name : "null");
        EXPECT_TRUE(cache->GetMethods().empty());
        cache->Release();
    }
    // An empty class name is replaced by 'Unknown', while the text for a missing script does not
    // use the name at all.
    EXPECT_EQ(GetScriptTypeErrorMessage(kScriptTypeClassIsGeneric, ""), "The class named 'Unknown' is generic. Generic MonoBehaviours are not supported!");
    EXPECT_EQ(GetScriptTypeErrorMessage(kScriptTypeScriptMissing, "X"), "The referenced script on this Behaviour is missing!");
    EXPECT_FALSE(IsValidScriptType(kScriptTypeNothingDerived));
}

TEST(MonoScriptCache, OnlyTheMarkedStateBehaviourIsSharedBetweenAnimators)
{
    for (const auto& [name, shared] : { std::pair { "OwnStateBehaviour", false }, std::pair { "SharedStateBehaviour", true } })
    {
        MonoScriptCache* cache = BuildMonoScriptCache(CacheClass(name), nullptr);
        EXPECT_TRUE(cache->IsStateMachineBehaviour()) << name;
        EXPECT_EQ(cache->IsSharedBetweenAnimators(), shared) << name;
        cache->Release();
    }
}

TEST(MonoScriptCache, StateBehavioursAnswerOnlyTheAnimatorMessagesTheyOverride)
{
    // Registers the engine's own state behaviour methods, so that the cases run with the base
    // handlers present and can show that these are not taken.
    RegisterStateMachineBehaviourMethods();
    struct Case
    {
        const char* script;
        int32_t message;
        int32_t parameters; // 0: no method, the engine's empty handler is not taken
    };
    // EnterWithPlayableBehaviour gives 4 parameters for message 1, its OnStateEnter, and 2 for
    // message 64, its OnStateMachineExit. Message 2 is not overridden and gives 0, as do all three
    // rows of OwnStateBehaviour.
    const Case cases[] = { { "OwnStateBehaviour", 1, 0 },          { "OwnStateBehaviour", 8, 0 },         { "OwnStateBehaviour", 64, 0 },
                           { "EnterWithPlayableBehaviour", 1, 4 }, { "EnterWithPlayableBehaviour", 2, 0 }, { "EnterWithPlayableBehaviour", 64, 2 } };
    for (const Case& test : cases)
    {
        MonoScriptCache* cache = BuildMonoScriptCache(CacheClass(test.script), nullptr);
        const ScriptMethodRef method = cache->GetMethod(StateMachineBehaviourMessageSlot(test.message));
        EXPECT_EQ(method ? GetManagedMethodParamCount(method.method) : 0, test.parameters) << test.script << " " << test.message;
        cache->Release();
    }
}

// The map holds a reference of its own. After two acquires the count is 3: one for the map and one
// for each component. The first release leaves 2 and the cache stays findable; the second leaves
// just the map's, which makes the map drop the entry. The cache pointer must not be used after
// that.
TEST(MonoScriptCache, TheMapDropsACacheWithItsLastOtherHolder)
{
    ScriptingManager& manager = MonoManager::Get();
    const ManagedClassPtr klass = CacheClass("HidingUpdate");
    MonoScriptCache* cache = AcquireMonoScriptCache(klass, nullptr);   // a first component
    EXPECT_EQ(manager.FindScriptCache(klass), cache);
    EXPECT_EQ(AcquireMonoScriptCache(klass, nullptr), cache);   // a second one shares it
    EXPECT_EQ(cache->GetReferenceCount(), 3);
    cache->Release();
    EXPECT_EQ(manager.FindScriptCache(klass), cache);
    cache->Release();   // the last component: only the map held it, so the map lets it go
    EXPECT_EQ(manager.FindScriptCache(klass), nullptr);
}
}
