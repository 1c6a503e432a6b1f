#pragma once
#include <string>
#include <vector>

#include "Platform/Vaxo/VaxoCoreLibrary.h"
#include "Platform/Vaxo/VaxoCoroutine.h"
#include "ScriptingAPI/AsyncOperation.h"
#include "ScriptingAPI/ComponentClasses.h"
#include "ScriptingAPI/Networking/QuorlWebRequest.h"
#include "ScriptingAPI/ScriptableObject.h"
#include "ScriptingAPI/Texture.h"

struct VString;

// The script image "ScriptTests.dll" of the script-scene harness. Every script writes what the
// engine called into the journal as "<game object>.<event>".
namespace scenescripts
{
constexpr const char* kScriptImage = "ScriptTests.dll";

std::vector<std::string>& Journal();
void Record(QuorlEngine::Object* self, const char* event);

// Every message of the life cycle.
struct LifeCycleScript : QuorlEngine::MonoBehaviour
{
    void Awake() { Record(this, "Awake"); }
    void OnEnable() { Record(this, "OnEnable"); }
    void Main() { Record(this, "Main"); }
    void Start() { Record(this, "Start"); }
    void Update() { Record(this, "Update"); }
    void FixedUpdate() { Record(this, "FixedUpdate"); }
    void OnDisable() { Record(this, "OnDisable"); }
    void OnDestroy() { Record(this, "OnDestroy"); }
};

// A scriptable object stored in the scene: its messages without a game object.
struct StoredSettings : QuorlEngine::ScriptableObject
{
    void Awake() { Record(this, "Awake"); }
    void OnEnable() { Record(this, "OnEnable"); }
    void OnDisable() { Record(this, "OnDisable"); }
    void OnDestroy() { Record(this, "OnDestroy"); }
};

// Its script asset runs it before the default order.
struct EarlyScript : QuorlEngine::MonoBehaviour
{
    void Update() { Record(this, "EarlyUpdate"); }
};

struct ThrowingAwakeScript : QuorlEngine::MonoBehaviour
{
    void Awake();
    void OnEnable() { Record(this, "OnEnable"); }
    void Start() { Record(this, "Start"); }
};

// Its Update fails three calls deep; each call goes through the method table, so each has a
// frame, and each declaration records where its body is.
struct DeepThrowingScript : QuorlEngine::MonoBehaviour
{
    static constexpr const char* kSourceFile = "Tests/DeepThrowingScript.cpp";

    void Update();
    void Outer();
    void Middle();
    void Inner();
};

// Coroutines the tests start; Update and LateUpdate mark where in the frame they resume.
struct CoroutineScript : QuorlEngine::MonoBehaviour
{
    void Update() { Record(this, "Update"); }
    void LateUpdate() { Record(this, "LateUpdate"); }
    VIterator YieldNull();
    VIterator WaitHalfSecond();
    VIterator WaitFixed();
    VIterator WaitEndOfFrame();
    VIterator Outer();
    VIterator Inner();
    VIterator EndsAtOnce();
    VIterator WaitsForever();
    VIterator WaitFor(QuorlEngine::Coroutine* other);
    // Loads build scene 0 additively and waits for the operation.
    VIterator LoadSceneAndWait();
    VIterator WaitForOperation(QuorlEngine::AsyncOperation* operation);
    // Sends a GET for the URL and waits for the request's operation.
    VIterator FetchAndWait(VString* url);

    QuorlEngine::AsyncOperation* load = nullptr;
    QuorlEngine::Networking::QuorlWebRequest* request = nullptr;
};

// Arguments of the script-object message OnControllerColliderHit.
struct HitRecord : VObject
{
};
struct OtherRecord : VObject
{
};

// Receivers of calls by name.
struct MessageScript : QuorlEngine::MonoBehaviour
{
    void Ping() { Record(this, "Ping"); }
    void TakesInt(int32_t value);
    void TakesFloat(float value);
    void TakesString(VString* value);
    void NonPublicPing() { Record(this, "NonPublicPing"); }
    static void StaticPing() { Journal().push_back("StaticPing"); }
    void OnWillRenderObject() { Record(this, "OnWillRenderObject"); }
    void OnControllerColliderHit(HitRecord* /*hit*/) { Record(this, "OnControllerColliderHit"); }
    // Destroys its game object from inside a call by name.
    void DestroyOwnObject();
    void OnApplicationQuit() { Record(this, "OnApplicationQuit"); }
    void OnApplicationFocus(bool focused) { Record(this, focused ? "OnApplicationFocus(true)" : "OnApplicationFocus(false)"); }
    void CollisionA() { Record(this, "CollisionA"); }
    void CollisionB() { Record(this, "CollisionB"); }
};

// Scripts whose code fails, for what the log says before the run stops. Their messages are
// defined and left out of their declarations: the builder declares them.
struct FailingStartScript : QuorlEngine::MonoBehaviour
{
    void Start();
};

struct FailingMessagesScript : QuorlEngine::MonoBehaviour
{
    void Explode();           // a SendMessage receiver
    VIterator FailInStep();   // a coroutine started by name, failing in its first step
    void ReadThroughNull();   // reads a field through a null reference
    FailingMessagesScript* partner = nullptr;
    int32_t count = 0;
};

// The query and lifetime scenes' script: enumerable, like Transform, so a search for the interface
// finds both.
struct ProbeScript : QuorlEngine::MonoBehaviour
{
    VIEnumerator* GetEnumerator() { return nullptr; }
};

// Another script class, which searches for ProbeScript never return.
struct OtherProbe : QuorlEngine::MonoBehaviour
{
};

// Every mouse message, recorded under its game object's name.
struct MouseScript : QuorlEngine::MonoBehaviour
{
    void OnMouseDown() { Record(this, "OnMouseDown"); }
    void OnMouseUpAsButton() { Record(this, "OnMouseUpAsButton"); }
    void OnMouseUp() { Record(this, "OnMouseUp"); }
    void OnMouseDrag() { Record(this, "OnMouseDrag"); }
    void OnMouseOver() { Record(this, "OnMouseOver"); }
    void OnMouseExit() { Record(this, "OnMouseExit"); }
    void OnMouseEnter() { Record(this, "OnMouseEnter"); }
};

// Component attributes: one requirement straight below MonoBehaviour; a subclass adding its own;
// single-instance markers on a base and on its subclass.
struct RequiresTransform : QuorlEngine::MonoBehaviour
{
};
struct RequiresProbes : RequiresTransform
{
};
struct SingleBase : QuorlEngine::MonoBehaviour
{
};
struct SingleDerived : SingleBase
{
};

// Records Start and OnRenderObject; its first OnRenderObject can switch its game object off.
struct RenderObjectScript : QuorlEngine::MonoBehaviour
{
    bool deactivateInOnRenderObject;
    void Start() { Record(this, "Start"); }
    void OnRenderObject();
};

// A script with OnRenderImage, which makes it an image filter of its game object's camera.
// Keeps the textures of its last OnRenderImage and counts the calls.
struct FilterScript : QuorlEngine::MonoBehaviour
{
    QuorlEngine::RenderTexture* source;
    QuorlEngine::RenderTexture* destination;
    int calls;
    void OnRenderImage(QuorlEngine::RenderTexture* from, QuorlEngine::RenderTexture* to)
    {
        source = from;
        destination = to;
        ++calls;
    }
};

// OnGUI writes "OnGUI <event type name>"; on a mouse down it uses the event when told to, and it
// can switch itself off during its first call.
struct GUIRecorderScript : QuorlEngine::MonoBehaviour
{
    bool useMouseDown;
    bool disableInOnGUI;
    void OnGUI();
};

// In its first OnGUI call it makes the game object "Late" with a recorder on it.
struct GUISpawnerScript : QuorlEngine::MonoBehaviour
{
    QuorlEngine::GameObject* spawned;
    void OnGUI();
};

// The same OnGUI, marked for display 1 only.
struct SecondDisplayGUIScript : QuorlEngine::MonoBehaviour
{
    void OnGUI();
};

// Each Update records how the back key (Escape) reads through Input: "Escape down", "Escape held"
// and "Escape up", each with the frame count.
struct BackKeyScript : QuorlEngine::MonoBehaviour
{
    void Update();
};

// Two names with one 32-bit method-name hash, found when the image is registered.
const std::string& CollidingNameA();
const std::string& CollidingNameB();

void RegisterScriptTestsImage();
}
