#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Vaxo/VaxoCollections.h"
#include "Platform/Vaxo/VaxoCoreLibrary.h"
#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "ScriptingAPI/AnimationCurve.h"
#include "ScriptingAPI/Gradient.h"
#include "ScriptingAPI/IMGUI/GUIStyle.h"
#include "ScriptingAPI/RectOffset.h"
#include "ScriptingAPI/ScriptValueTypes.h"
#include "ScriptingTestWorld.h"

// Script classes of the test game image with every kind of serialized field, and the kinds that
// are left out, for the script-instance serialization tests.
namespace goldenscripts
{
enum class IntMood : int32_t { Calm = 0, Wild = 7 };
enum class ByteMood : uint8_t { Low = 0, High = 200 };
enum class ShortMood : int16_t { Flat = 0, Steep = 5 };

struct Point
{
    int32_t x;
    float y;
};

// A serializable class; a field of its own class is left out.
struct Item : VObject
{
    int32_t count;
    VString* name;
    Item* self;
};

// Held by a field declared Item: only Item's fields are stored.
struct SpecialItem : Item
{
    int32_t extra;
};

struct Callback : VDelegate
{
    using Signature = void();
};

struct GoldenBase : scriptingtests::MonoBehaviour
{
    int32_t baseValue;
    int32_t baseCount;
};

struct Golden : GoldenBase
{
    bool flag;
    char16_t letter;
    int32_t number;
    uint8_t small;
    int64_t big;
    double precise;
    float ratio;
    VString* text;
    IntMood intMood;
    ByteMood byteMood;
    ShortMood shortMood;
    QuorlEngine::Vector2 v2;
    QuorlEngine::Vector3 v3;
    QuorlEngine::Vector4 v4;
    QuorlEngine::Quaternion rotation;
    QuorlEngine::Rect rect;
    QuorlEngine::Matrix4x4 matrix;
    QuorlEngine::Bounds bounds;
    QuorlEngine::Color color;
    QuorlEngine::Color32 color32;
    QuorlEngine::LayerMask mask;
    scriptingtests::MonoBehaviour* target;
    Golden* buddy;
    VArrayOf<int32_t>* numbers;
    VList<QuorlEngine::Vector3>* path;
    VArrayOf<VString*>* names;
    VArrayOf<uint8_t>* bytes;
    VArrayOf<scriptingtests::MonoBehaviour*>* targets;
    Item* item;
    Point point;
    VArrayOf<Item*>* items;
    VArrayOf<Point>* points;
    int32_t kept;            // private, SerializeField
    int32_t secret;          // private
    int32_t frozen;          // readonly
    int32_t transientValue;  // NonSerialized
    Callback* onDone;
    VSystemHashtable* table;
    VIDisposable* disposable;
    VObject* anything;

    static int32_t s_Count;
};

// Every private field of the class is stored.
struct PrivateFields : scriptingtests::MonoBehaviour
{
    int32_t hiddenValue;
};

// Records "<tag>:before" and "<tag>:after" in CallbackJournal().
struct Listener : VObject
{
    int32_t value;
    void OnBeforeSerialize();
    void OnAfterDeserialize();
};

struct ListeningScript : scriptingtests::MonoBehaviour
{
    int32_t value;
    Listener* nested;
    VArrayOf<Listener*>* listeners;
    void OnBeforeSerialize();
    void OnAfterDeserialize();
};

// A struct that records "mark<value>:before" and "mark<value>:after" in CallbackJournal(); after
// a read it sets `restored` to ten times its value.
struct ListenerMark
{
    int32_t value;
    int32_t restored;
    void OnBeforeSerialize();
    void OnAfterDeserialize();
};

struct StructListeningScript : scriptingtests::MonoBehaviour
{
    ListenerMark mark;
    VArrayOf<ListenerMark>* marks;
};

// A cycle: CycleA holds a CycleB, which holds a CycleA.
struct CycleB;
struct CycleA : VObject
{
    CycleB* b;
};
struct CycleB : VObject
{
    CycleA* a;
};
struct CycleScript : scriptingtests::MonoBehaviour
{
    CycleA* a;
};

// References directly, in an array and inside a serializable class, for the remap passes.
struct Holder : VObject
{
    scriptingtests::MonoBehaviour* link;
};
struct Linker : scriptingtests::MonoBehaviour
{
    int32_t value;
    scriptingtests::MonoBehaviour* link;
    VArrayOf<scriptingtests::MonoBehaviour*>* links;
    Holder* holder;
};

// Fields of the classes that wrap an engine value, alone and in an array.
struct Converted : scriptingtests::MonoBehaviour
{
    QuorlEngine::AnimationCurve* curve;
    QuorlEngine::Gradient* gradient;
    QuorlEngine::RectOffset* offsets;
    VArrayOf<QuorlEngine::AnimationCurve*>* curves;
};

// A GUI style class whose "InternalOnAfterDeserialize" notes each style it runs on.
struct JournaledStyle : QuorlEngine::GUIStyle
{
    void Construct();
    void InternalOnAfterDeserialize();
};
std::vector<JournaledStyle*>& StyleJournal();

// Fields of a GUI style class, alone and in an array.
struct Styled : scriptingtests::MonoBehaviour
{
    JournaledStyle* style;
    VArrayOf<JournaledStyle*>* styles;
};

// An earlier layout of a script and the current one, for data stored before the script changed:
// a renamed field, an int once stored as float, a Vector3 once a Vector2, a string once an int,
// an array once a plain int, a string holding a zero byte, an array of Vector3 stored as it is
// now, and one once of Vector2.
struct EarlierLayout : scriptingtests::MonoBehaviour
{
    int32_t formerName;
    float amount;
    QuorlEngine::Vector2 spot;
    int32_t label;
    VArrayOf<int32_t>* counts;
    int32_t single;
    VString* text;
    VArrayOf<QuorlEngine::Vector3>* path;
    VArrayOf<QuorlEngine::Vector2>* corners;
};
struct CurrentLayout : scriptingtests::MonoBehaviour
{
    int32_t currentName;
    int32_t amount;
    QuorlEngine::Vector3 spot;
    VString* label;
    VArrayOf<int32_t>* counts;
    VArrayOf<int32_t>* single;
    VString* text;
    VArrayOf<QuorlEngine::Vector3>* path;
    VArrayOf<QuorlEngine::Vector3>* corners;
};

// One field kind each, for the edge cases of data stored in the other byte order.
struct SwappedFlag : scriptingtests::MonoBehaviour
{
    bool flag;
    int32_t next;
};
struct SwappedDouble : scriptingtests::MonoBehaviour
{
    double precise;
};
struct SwappedColor : scriptingtests::MonoBehaviour
{
    QuorlEngine::Color32 color;
};
struct SwappedArrays : scriptingtests::MonoBehaviour
{
    VArrayOf<VString*>* names;
    int32_t next;
    VArrayOf<int32_t>* numbers;
};

std::string& CallbackJournal();
void RegisterGoldenScripts(const char* image);
}
