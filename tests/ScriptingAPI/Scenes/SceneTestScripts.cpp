/*
 * Test scripts write what the engine calls on them into one shared journal, which tests can then
 * read as an ordered list of strings. The bodies too long for the class declarations are here: GUI
 * and input recorders, coroutines that yield different things to wait on, and scripts that raise
 * exceptions on purpose. RegisterScriptTestsImage declares the classes to the runtime under the
 * names the engine looks up, and must run before the classes are used. It first searches for two
 * method names with equal hashes, because one of the classes is registered with them.
 */
#include "SceneTestScripts.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoVirtual.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Mono/LazyMethodCache.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Services/DestroyObjectImmediate.h"
#include "ScriptingAPI/ComponentAttributes.h"
#include "ScriptingAPI/Coroutine.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/IMGUI/Event.h"
#include "ScriptingAPI/IMGUI/GUIUtility.h"
#include "ScriptingAPI/Input.h"
#include "ScriptingAPI/SceneManager.h"
#include "ScriptingAPI/Time.h"
#include "ScriptingAPI/YieldInstructions.h"

namespace scenescripts
{
namespace
{
// Both stay empty until FindCollidingNames has run, and do not change after that, so pointers from
// c_str() handed to the class builder remain valid.
std::string s_NameA;
std::string s_NameB;

std::string CandidateName(uint32_t number) { return "Collide" + std::to_string(number); }

// A birthday search over generated method names for two with one cache hash, once per process: the
// hashes of the first `count` names sorted with their numbers, the count doubled until two hashes
// meet. Sorting plain integers takes a few milliseconds; a hash map of the names took about 65 ms at
// every start of the player.
void FindCollidingNames()
{
    // A non-empty first name means the search is done; registering again keeps the same pair.
    if (!s_NameA.empty())
        return;
    // 131072 names form about 8.6 billion pairs against 4.3 billion possible 32-bit hashes, so an
    // evenly spreading hash gives about two collisions in the first round and doubling is rarely
    // needed.
    for (uint32_t count = 1u << 17;; count *= 2)
    {
        std::vector<uint64_t> hashesAndNumbers(count);
        // The hash takes the upper 32 bits and the number the lower 32, so sorting orders by hash
        // first and number second. Hash 5 of name 3 becomes 0x0000000500000003.
        for (uint32_t number = 0; number < count; ++number)
            hashesAndNumbers[number] = static_cast<uint64_t>(LazyMethodCache::HashName(CandidateName(number).c_str())) << 32 | number;
        std::sort(hashesAndNumbers.begin(), hashesAndNumbers.end());
        // Only the upper halves are compared, since the full values differ by their numbers. After
        // the sort, equal hashes are neighbours, so one pass over adjacent elements finds a pair
        // if there is one.
        const auto pair = std::adjacent_find(hashesAndNumbers.begin(), hashesAndNumbers.end(),
                                             [](uint64_t a, uint64_t b) { return a >> 32 == b >> 32; });
        if (pair != hashesAndNumbers.end())
        {
            // The cast drops the hash and leaves the number, from which the name is built again.
            // The two numbers differ, so the names do too, and the smaller number goes to s_NameA.
            s_NameA = CandidateName(static_cast<uint32_t>(pair[0]));
            s_NameB = CandidateName(static_cast<uint32_t>(pair[1]));
            return;
        }
    }
}
}

std::vector<std::string>& Journal()
{
    // Built on first use and shared by all callers. The reference is mutable, so a test can clear
    // the entries between scenes.
    static std::vector<std::string> journal;
    return journal;
}

// The name is read at the moment of the call, so self must still be alive and a later rename does
// not alter earlier entries. An object named "Cube" with the event "Start" gives "Cube.Start".
void Record(QuorlEngine::Object* self, const char* event)
{
    Journal().push_back(Vaxo::StringToUtf8(self->get_name()) + "." + event);
}

namespace
{
// Without a current event the entry reads "OnGUI none", so a call made outside event handling
// still shows up in the journal.
void RecordGUIEvent(QuorlEngine::Object* self)
{
    QuorlEngine::Event* current = QuorlEngine::Event::get_current();
    const char* type = current != nullptr ? QuorlEngine::EventTypeName(current->get_type()) : "none";
    Record(self, (std::string("OnGUI ") + type).c_str());
}
}

void GUIRecorderScript::OnGUI()
{
    // Recorded before Use() and before the script is disabled, so the entry holds the type the
    // event arrived with.
    RecordGUIEvent(this);
    QuorlEngine::Event* current = QuorlEngine::Event::get_current();
    if (useMouseDown && current->get_type() == QuorlEngine::EventType::MouseDown)
        current->Use();
    if (disableInOnGUI)
        set_enabled(false);
}

void RenderObjectScript::OnRenderObject()
{
    // The entry comes first, so the call that switches the game object off is itself in the
    // journal.
    Record(this, "OnRenderObject");
    if (deactivateInOnRenderObject)
        get_gameObject()->SetActive(false);
}

void GUISpawnerScript::OnGUI()
{
    // Each call is recorded, including those after the spawn; the spawned field then keeps a
    // second object from being made.
    RecordGUIEvent(this);
    if (spawned != nullptr)
        return;
    // The new object's recorder writes under its own name, so its entries start with "Late." and
    // can be told from the spawner's.
    spawned = QuorlEngine::GameObject::New(Vaxo::NewStringUtf8("Late"));
    spawned->AddComponent(QuorlEngine::TypeOf<GUIRecorderScript>());
}

void SecondDisplayGUIScript::OnGUI() { RecordGUIEvent(this); }

void BackKeyScript::Update()
{
    // The three checks below are independent, so one Update can write several entries, in the
    // order down, held, up. A press seen in frame 5 can give both "Escape down at frame 5" and
    // "Escape held at frame 5".
    const auto record = [this](const char* reading) {
        Record(this, FormatString("Escape %s at frame %d", reading, QuorlEngine::Time::get_frameCount()).c_str());
    };
    if (QuorlEngine::Input::GetKeyDown(QuorlEngine::KeyCode::Escape))
        record("down");
    if (QuorlEngine::Input::GetKey(QuorlEngine::KeyCode::Escape))
        record("held");
    if (QuorlEngine::Input::GetKeyUp(QuorlEngine::KeyCode::Escape))
        record("up");
}

// Both names are empty strings until RegisterScriptTestsImage has run.
const std::string& CollidingNameA() { return s_NameA; }
const std::string& CollidingNameB() { return s_NameB; }

void ThrowingAwakeScript::Awake()
{
    // Written before the exception leaves the method. OnEnable and Start of this class record as
    // well, so the journal shows whether either ran after the failed Awake.
    Record(this, "Awake");
    Vaxo::RaiseCoreException("InvalidOperationException", "awake failed");
}

// In the coroutines the digit in an entry is the step: ".0" is written before the first yield,
// ".1" after the coroutine has been resumed.
VIterator CoroutineScript::YieldNull()
{
    Record(this, "YieldNull.0");
    co_yield nullptr;
    Record(this, "YieldNull.1");
}

VIterator CoroutineScript::WaitHalfSecond()
{
    Record(this, "WaitHalfSecond.0");
    co_yield QuorlEngine::WaitForSeconds::New(0.5f);
    Record(this, "WaitHalfSecond.1");
}

VIterator CoroutineScript::WaitFixed()
{
    // No entry precedes this yield; the journal shows only the moment of resumption, to be
    // compared with the Update and LateUpdate entries around it.
    co_yield Vaxo::NewObject(VClassOf<QuorlEngine::WaitForFixedUpdate>::Get());
    Record(this, "WaitFixed.1");
}

VIterator CoroutineScript::WaitEndOfFrame()
{
    co_yield Vaxo::NewObject(VClassOf<QuorlEngine::WaitForEndOfFrame>::Get());
    Record(this, "WaitEndOfFrame.1");
}

VIterator CoroutineScript::Outer()
{
    Record(this, "Outer.0");
    // Inner() only creates the iterator, which is yielded as an object for the engine to run. If
    // the engine finishes it before resuming this one, the order is Outer.0, Inner.0, Inner.1,
    // Outer.1.
    co_yield static_cast<VObject*>(Inner());
    Record(this, "Outer.1");
}

VIterator CoroutineScript::Inner()
{
    Record(this, "Inner.0");
    co_yield nullptr;
    Record(this, "Inner.1");
}

VIterator CoroutineScript::LoadSceneAndWait()
{
    // Kept in a field before the yield, so a test can inspect the operation while the coroutine is
    // still waiting.
    load = QuorlEngine::SceneManagement::SceneManager::LoadScene(0, QuorlEngine::SceneManagement::LoadSceneMode::Additive);
    co_yield static_cast<VObject*>(load);
    Record(this, "LoadSceneAndWait.1");
}

VIterator CoroutineScript::WaitForOperation(QuorlEngine::AsyncOperation* operation)
{
    co_yield static_cast<VObject*>(operation);
    Record(this, "WaitForOperation.1");
}

VIterator CoroutineScript::FetchAndWait(VString* url)
{
    // The request is kept in a field so its result can be read after the coroutine ends; what is
    // waited on is the operation that Send() returns.
    request = QuorlEngine::Networking::QuorlWebRequest::NewGetRequest(url);
    co_yield static_cast<VObject*>(request->Send());
    Record(this, "FetchAndWait.1");
}

VIterator CoroutineScript::EndsAtOnce()
{
    Record(this, "EndsAtOnce");
    // This statement makes the function a coroutine although it never yields. Without it, this
    // would be an ordinary function that returns no iterator.
    co_return;
}

VIterator CoroutineScript::WaitsForever()
{
    // Never finishes by itself, so it runs until something outside stops it. It writes nothing to
    // the journal.
    for (;;)
        co_yield nullptr;
}

VIterator CoroutineScript::WaitFor(QuorlEngine::Coroutine* other)
{
    co_yield static_cast<VObject*>(other);
    Record(this, "WaitFor.1");
}

void MessageScript::DestroyOwnObject()
{
    // Must come before the destruction, because Record reads the name through this object. The
    // call below destroys the game object this script sits on, so nothing may use the script
    // afterwards.
    Record(this, "DestroyOwnObject");
    DestroyObjectImmediate(static_cast<Quorl::Component*>(GetWrapperNativePtr(this))->GetGameObjectPtr());
}

void MessageScript::TakesInt(int32_t value) { Record(this, FormatString("TakesInt(%d)", value).c_str()); }
// The chain runs Update, Outer, Middle, Inner, and only Inner raises. Plain C++ calls could be
// inlined and lose their stack frames.
void DeepThrowingScript::Update() { Vaxo::Virtual<&DeepThrowingScript::Outer>::Call(this); }
void DeepThrowingScript::Outer() { Vaxo::Virtual<&DeepThrowingScript::Middle>::Call(this); }
void DeepThrowingScript::Middle() { Vaxo::Virtual<&DeepThrowingScript::Inner>::Call(this); }
void DeepThrowingScript::Inner() { Vaxo::RaiseCoreException("InvalidOperationException", "three calls deep"); }

void FailingStartScript::Start() { Vaxo::RaiseCoreException("InvalidOperationException", "start failed"); }
void FailingMessagesScript::Explode() { Vaxo::RaiseCoreException("InvalidOperationException", "receiver failed"); }

VIterator FailingMessagesScript::FailInStep()
{
    Vaxo::RaiseCoreException("InvalidOperationException", "coroutine failed");
    // Not reached, but the co_yield makes this function a coroutine. Without it the exception
    // would be raised by the call itself, not while the iterator is being stepped.
    co_yield nullptr;
}

// The field is read before Record is entered, so a read that fails leaves no entry. With a partner
// whose count is 3, the entry ends in ".3".
void FailingMessagesScript::ReadThroughNull() { Record(this, std::to_string(partner->count).c_str()); }

// %g drops trailing zeros: 1.5 is recorded as "TakesFloat(1.5)" and 2.0 as "TakesFloat(2)".
void MessageScript::TakesFloat(float value) { Record(this, FormatString("TakesFloat(%g)", value).c_str()); }
void MessageScript::TakesString(VString* value) { Record(this, ("TakesString(" + Vaxo::StringToUtf8(value) + ")").c_str()); }

void RegisterScriptTestsImage()
{
    using QuorlEngine::MonoBehaviour;
    // Has to precede the registration of MessageScript, which takes its last two method names from
    // this search.
    FindCollidingNames();
    Vaxo::Class<LifeCycleScript, MonoBehaviour>(kScriptImage, "", "LifeCycleScript")
        .Method<&LifeCycleScript::Awake>("Awake")
        .Method<&LifeCycleScript::OnEnable>("OnEnable")
        .Method<&LifeCycleScript::Main>("Main")
        .Method<&LifeCycleScript::Start>("Start")
        .Method<&LifeCycleScript::Update>("Update")
        .Method<&LifeCycleScript::FixedUpdate>("FixedUpdate")
        .Method<&LifeCycleScript::OnDisable>("OnDisable")
        .Method<&LifeCycleScript::OnDestroy>("OnDestroy");
    Vaxo::Class<StoredSettings, QuorlEngine::ScriptableObject>(kScriptImage, "", "StoredSettings")
        .Method<&StoredSettings::Awake>("Awake")
        .Method<&StoredSettings::OnEnable>("OnEnable")
        .Method<&StoredSettings::OnDisable>("OnDisable")
        .Method<&StoredSettings::OnDestroy>("OnDestroy");
    Vaxo::Class<EarlyScript, MonoBehaviour>(kScriptImage, "", "EarlyScript").Method<&EarlyScript::Update>("Update");
    Vaxo::Class<ThrowingAwakeScript, MonoBehaviour>(kScriptImage, "", "ThrowingAwakeScript")
        .Method<&ThrowingAwakeScript::Awake>("Awake")
        .Method<&ThrowingAwakeScript::OnEnable>("OnEnable")
        .Method<&ThrowingAwakeScript::Start>("Start");
    // Start is not listed because the builder declares this message itself. The methods of the
    // next class are called by names of their own and are listed.
    Vaxo::Class<FailingStartScript, MonoBehaviour>(kScriptImage, "", "FailingStartScript");
    Vaxo::Class<FailingMessagesScript, MonoBehaviour>(kScriptImage, "", "FailingMessagesScript")
        .Field<&FailingMessagesScript::partner>("partner")
        .Field<&FailingMessagesScript::count>("count")
        .Method<&FailingMessagesScript::Explode>("Explode")
        .Method<&FailingMessagesScript::FailInStep>("FailInStep")
        .Method<&FailingMessagesScript::ReadThroughNull>("ReadThroughNull");
    // The positions 10, 20 and 30 are distinct so that each frame of a stack trace can be matched
    // to its method. They belong to the file name in kSourceFile, not to the lines of the bodies
    // above.
    Vaxo::Class<DeepThrowingScript, MonoBehaviour>(kScriptImage, "", "DeepThrowingScript")
        .Method<&DeepThrowingScript::Update>("Update")
        .Virtual<&DeepThrowingScript::Outer>("Outer").At(DeepThrowingScript::kSourceFile, 10)
        .Virtual<&DeepThrowingScript::Middle>("Middle").At(DeepThrowingScript::kSourceFile, 20)
        .Virtual<&DeepThrowingScript::Inner>("Inner").At(DeepThrowingScript::kSourceFile, 30);
    Vaxo::Class<CoroutineScript, MonoBehaviour>(kScriptImage, "", "CoroutineScript")
        .Method<&CoroutineScript::Update>("Update")
        .Method<&CoroutineScript::LateUpdate>("LateUpdate")
        .Method<&CoroutineScript::YieldNull>("YieldNull")
        .Method<&CoroutineScript::WaitHalfSecond>("WaitHalfSecond")
        .Method<&CoroutineScript::WaitFixed>("WaitFixed")
        .Method<&CoroutineScript::WaitEndOfFrame>("WaitEndOfFrame")
        .Method<&CoroutineScript::Outer>("Outer")
        .Method<&CoroutineScript::Inner>("Inner")
        .Method<&CoroutineScript::EndsAtOnce>("EndsAtOnce")
        .Method<&CoroutineScript::WaitsForever>("WaitsForever")
        .Method<&CoroutineScript::WaitFor>("WaitFor")
        .Method<&CoroutineScript::LoadSceneAndWait>("LoadSceneAndWait")
        .Method<&CoroutineScript::WaitForOperation>("WaitForOperation")
        .Method<&CoroutineScript::FetchAndWait>("FetchAndWait")
        .Field<&CoroutineScript::load>("load").NonSerialized()
        .Field<&CoroutineScript::request>("request").NonSerialized();
    Vaxo::Class<HitRecord>(kScriptImage, "", "HitRecord");
    // No method of MessageScript takes this class; OnControllerColliderHit takes a HitRecord, so
    // an OtherRecord is an argument of the wrong type for it.
    Vaxo::Class<OtherRecord>(kScriptImage, "", "OtherRecord");
    // CollisionA and CollisionB are registered under the generated names, not their C++ names.
    // Their hashes are equal, so a lookup that compared hashes alone could call the wrong one, and
    // the journal entry shows which one ran.
    Vaxo::Class<MessageScript, MonoBehaviour>(kScriptImage, "", "MessageScript")
        .Method<&MessageScript::Ping>("Ping")
        .Method<&MessageScript::TakesInt>("TakesInt")
        .Method<&MessageScript::TakesFloat>("TakesFloat")
        .Method<&MessageScript::TakesString>("TakesString")
        .Method<&MessageScript::NonPublicPing>("NonPublicPing")
        .Method<&MessageScript::StaticPing>("StaticPing")
        .Method<&MessageScript::OnWillRenderObject>("OnWillRenderObject")
        .Method<&MessageScript::OnControllerColliderHit>("OnControllerColliderHit")
        .Method<&MessageScript::DestroyOwnObject>("DestroyOwnObject")
        .Method<&MessageScript::OnApplicationQuit>("OnApplicationQuit")
        .Method<&MessageScript::OnApplicationFocus>("OnApplicationFocus")
        .Method<&MessageScript::CollisionA>(s_NameA.c_str())
        .Method<&MessageScript::CollisionB>(s_NameB.c_str());
    Vaxo::Class<ProbeScript, MonoBehaviour>(kScriptImage, "", "ProbeScript").Implements<VIEnumerable>().Method<&ProbeScript::GetEnumerator>("GetEnumerator");
    Vaxo::Class<OtherProbe, MonoBehaviour>(kScriptImage, "", "OtherProbe");
    VClass* requiresTransform = Vaxo::Class<RequiresTransform, MonoBehaviour>(kScriptImage, "", "RequiresTransform").Get();
    QuorlEngine::DeclareRequiredComponents(requiresTransform, VClassOf<QuorlEngine::Transform>::Get());
    VClass* requiresProbes = Vaxo::Class<RequiresProbes, RequiresTransform>(kScriptImage, "", "RequiresProbes").Get();
    // The empty slot lies between two requirements, so code that stops at the first null would
    // miss OtherProbe. The Transform requirement is declared on the base class and not repeated
    // here.
    QuorlEngine::DeclareRequiredComponents(requiresProbes, VClassOf<ProbeScript>::Get(), nullptr, VClassOf<OtherProbe>::Get());
    Vaxo::Class<SingleBase, MonoBehaviour>(kScriptImage, "", "SingleBase").Attribute(VClassOf<QuorlEngine::DisallowMultipleComponent>::Get());
    Vaxo::Class<SingleDerived, SingleBase>(kScriptImage, "", "SingleDerived").Attribute(VClassOf<QuorlEngine::DisallowMultipleComponent>::Get());
    Vaxo::Class<MouseScript, MonoBehaviour>(kScriptImage, "", "MouseScript")
        .Method<&MouseScript::OnMouseDown>("OnMouseDown")
        .Method<&MouseScript::OnMouseUpAsButton>("OnMouseUpAsButton")
        .Method<&MouseScript::OnMouseUp>("OnMouseUp")
        .Method<&MouseScript::OnMouseDrag>("OnMouseDrag")
        .Method<&MouseScript::OnMouseOver>("OnMouseOver")
        .Method<&MouseScript::OnMouseExit>("OnMouseExit")
        .Method<&MouseScript::OnMouseEnter>("OnMouseEnter");
    Vaxo::Class<BackKeyScript, MonoBehaviour>(kScriptImage, "", "BackKeyScript").Method<&BackKeyScript::Update>("Update");
    Vaxo::Class<RenderObjectScript, MonoBehaviour>(kScriptImage, "", "RenderObjectScript")
        .Field<&RenderObjectScript::deactivateInOnRenderObject>("deactivateInOnRenderObject")
        .Method<&RenderObjectScript::Start>("Start")
        .Method<&RenderObjectScript::OnRenderObject>("OnRenderObject");
    Vaxo::Class<FilterScript, MonoBehaviour>(kScriptImage, "", "FilterScript").Method<&FilterScript::OnRenderImage>("OnRenderImage");
    Vaxo::Class<GUIRecorderScript, MonoBehaviour>(kScriptImage, "", "GUIRecorderScript")
        .Field<&GUIRecorderScript::useMouseDown>("useMouseDown")
        .Field<&GUIRecorderScript::disableInOnGUI>("disableInOnGUI")
        .Method<&GUIRecorderScript::OnGUI>("OnGUI");
    Vaxo::Class<GUISpawnerScript, MonoBehaviour>(kScriptImage, "", "GUISpawnerScript")
        .Field<&GUISpawnerScript::spawned>("spawned")
        .Method<&GUISpawnerScript::OnGUI>("OnGUI");
    // The body records like the other GUI scripts; the restriction to one display lies only in
    // this attribute, which is attached to the method and not to the class.
    Vaxo::Class<SecondDisplayGUIScript, MonoBehaviour>(kScriptImage, "", "SecondDisplayGUIScript")
        .Method<&SecondDisplayGUIScript::OnGUI>("OnGUI").MethodAttribute(VClassOf<QuorlEngine::GUITargetAttribute>::Get(), { 2 });
    // Closes the image, so new classes have to be declared above this call.
    Vaxo::FinishImage(kScriptImage);
}
}
