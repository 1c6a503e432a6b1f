/*
 * Writes game objects, their transforms and their components into a FileDescription as objects
 * that refer to one another by path ID. AddGameObject comes first, since it creates the component
 * list that the other calls append to. AddCamera and AddScript go through AddBehaviour, which goes
 * through AddComponent, and each layer adds its own fields. They share m_LastComponent, the ID of
 * the newest component, and the counter behind NextPathID, so the order of calls decides the IDs.
 */
#include "Tools/ContentGenerator/SceneBuilder.h"

#include <cmath>

#include "Game/Content/ContentNames.h"
#include "Runtime/Mono/ScriptingGlue.h"

namespace
{
constexpr int32_t kTransformClassID = 4;
constexpr int32_t kMonoBehaviourClassID = 114;
constexpr int32_t kCameraClassID = 20;
constexpr int64_t kClearSolidColor = 2;
constexpr double kDegreesToRadians = 3.14159265358979323846 / 180.0;

// The rotation of Euler angles in degrees, turned about Z, then X, then Y.
FileDescription::Value EulerRotation(FileDescription& file, const float (&degrees)[3])
{
    // A quaternion is built from half angles. A turn of 90 degrees about Y alone gives hy = 45
    // degrees and the result (0, 0.707, 0, 0.707).
    const double hx = degrees[0] * kDegreesToRadians * 0.5;
    const double hy = degrees[1] * kDegreesToRadians * 0.5;
    const double hz = degrees[2] * kDegreesToRadians * 0.5;
    const double cx = std::cos(hx), sx = std::sin(hx);
    const double cy = std::cos(hy), sy = std::sin(hy);
    const double cz = std::cos(hz), sz = std::sin(hz);
    return file.Quaternion(static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
                           static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz));
}
}

int64_t SceneBuilder::AddGameObject(const std::string& name, int32_t layer, int64_t parent, const ObjectPlacement& placement)
{
    // The two IDs must be taken back to back, because TransformOf finds a transform as the game
    // object's ID plus one. With the counter at 2, the game object gets 2, its transform 3, and
    // the next object 4.
    const int64_t gameObject = NextPathID();
    const int64_t transform = NextPathID();
    Value& objectFields = m_File.AddObject(gameObject, "GameObject");
    m_File.Set(objectFields, "m_Name", name);
    m_File.Set(objectFields, "m_Layer", static_cast<int64_t>(layer));
    m_File.Set(objectFields, "m_IsActive", true);
    // The transform is always the first entry; AddComponent appends later ones in the same form, a
    // class ID paired with a reference.
    Value components = m_File.Array();
    Value transformEntry = m_File.Object();
    m_File.Set(transformEntry, "first", static_cast<int64_t>(kTransformClassID));
    m_File.Set(transformEntry, "second", m_File.Ref(transform));
    components.PushBack(transformEntry, m_File.Allocator());
    m_File.Set(m_File.Fields(gameObject), "m_Component", std::move(components));

    Value& transformFields = m_File.AddObject(transform, "Transform");
    m_File.Set(transformFields, "m_GameObject", m_File.Ref(gameObject));
    m_File.Set(transformFields, "m_LocalPosition", m_File.Vector3(placement.position[0], placement.position[1], placement.position[2]));
    m_File.Set(m_File.Fields(transform), "m_LocalRotation", EulerRotation(m_File, placement.rotation));
    m_File.Set(m_File.Fields(transform), "m_LocalScale", m_File.Vector3(placement.scale[0], placement.scale[1], placement.scale[2]));
    m_File.Set(m_File.Fields(transform), "m_Children", m_File.Array());
    // The link is stored on both sides, the father here and the parent's m_Children below. A root
    // object gets reference 0 and changes no child list. The parent must come from AddGameObject,
    // as its transform is found from its ID.
    m_File.Set(m_File.Fields(transform), "m_Father", m_File.Ref(parent != 0 ? TransformOf(parent) : 0));
    if (parent != 0)
        m_File.Fields(TransformOf(parent))["m_Children"].PushBack(m_File.Ref(transform), m_File.Allocator());
    return gameObject;
}

void SceneBuilder::SetTag(int64_t gameObject, int32_t tag)
{
    m_File.Set(m_File.Fields(gameObject), "m_Tag", static_cast<int64_t>(tag));
}

SceneBuilder::Value& SceneBuilder::AddComponent(int64_t gameObject, const char* className, int32_t classID)
{
    // Kept in a member so that the methods built on this one, and callers through LastComponentID,
    // can reach the new component by ID.
    m_LastComponent = NextPathID();
    Value entry = m_File.Object();
    m_File.Set(entry, "first", static_cast<int64_t>(classID));
    m_File.Set(entry, "second", m_File.Ref(m_LastComponent));
    m_File.Fields(gameObject)["m_Component"].PushBack(entry, m_File.Allocator());
    Value& fields = m_File.AddObject(m_LastComponent, className);
    m_File.Set(fields, "m_GameObject", m_File.Ref(gameObject));
    return m_File.Fields(m_LastComponent);
}

SceneBuilder::Value& SceneBuilder::AddBehaviour(int64_t gameObject, const char* className, int32_t classID)
{
    AddComponent(gameObject, className, classID);
    m_File.Set(m_File.Fields(m_LastComponent), "m_Enabled", static_cast<int64_t>(1));
    return m_File.Fields(m_LastComponent);
}

SceneBuilder::Value& SceneBuilder::AddScript(int64_t gameObject, const char* className, const char* assembly)
{
    // Done before the component is added: at a class's first use the MonoScript gets the lower
    // path ID. ScriptAsset leaves m_LastComponent alone, so it names the component afterwards.
    const int64_t script = ScriptAsset(className, assembly);
    AddBehaviour(gameObject, "MonoBehaviour", kMonoBehaviourClassID);
    m_File.Set(m_File.Fields(m_LastComponent), "m_Script", m_File.Ref(script));
    return m_File.Fields(m_LastComponent);
}

SceneBuilder::Value& SceneBuilder::AddCamera(int64_t gameObject, const float (&clearColor)[4], float orthographicSize)
{
    AddBehaviour(gameObject, "Camera", kCameraClassID);
    Value& fields = m_File.Fields(m_LastComponent);
    Value viewport = m_File.Object();
    m_File.Set(viewport, "x", 0.0);
    m_File.Set(viewport, "y", 0.0);
    m_File.Set(viewport, "width", 1.0);
    m_File.Set(viewport, "height", 1.0);
    m_File.Set(fields, "m_NormalizedViewPortRect", std::move(viewport));
    m_File.Set(fields, "m_ClearFlags", kClearSolidColor);
    m_File.Set(fields, "m_BackGroundColor", m_File.Color(clearColor[0], clearColor[1], clearColor[2], clearColor[3]));
    m_File.Set(fields, "near clip plane", 0.3);
    m_File.Set(fields, "far clip plane", 1000.0);
    m_File.Set(fields, "field of view", 60.0);
    // A size of 0 or less selects perspective, and the size stored below is then 5 instead of the
    // argument.
    m_File.Set(fields, "orthographic", orthographicSize > 0.0f);
    m_File.Set(fields, "orthographic size", static_cast<double>(orthographicSize > 0.0f ? orthographicSize : 5.0f));
    return fields;
}

namespace
{
// Answers null when the assembly does not open, so callers need one check for that and for a class
// that is not found.
ManagedClassPtr GameScriptClass(const char* className, const char* assembly)
{
    ManagedImagePtr image = OpenManagedAssembly(assembly);
    return image != nullptr ? GetManagedClassFromImage(image, Content::Scripts::kNamespace, className) : nullptr;
}
}

bool SceneBuilder::ScriptClassKnown(const char* className, const char* assembly)
{
    return GameScriptClass(className, assembly) != nullptr;
}

void SceneBuilder::SetScriptField(Value& fields, const char* className, const char* field, Value value, const char* assembly)
{
    // Without the class or the field the value is dropped and the caller is not told. The class is
    // tested first because the field is looked up in it.
    ManagedClassPtr scriptClass = GameScriptClass(className, assembly);
    if (scriptClass != nullptr && GetManagedFieldByName(scriptClass, field) != nullptr)
        m_File.Set(fields, field, std::move(value));
}

// One MonoScript per class in the file, made at its first use.
int64_t SceneBuilder::ScriptAsset(const char* className, const char* assembly)
{
    // A repeated class takes no new path ID, and all its components in this builder share one
    // MonoScript.
    const auto found = m_Scripts.find(className);
    if (found != m_Scripts.end())
        return found->second;
    const int64_t script = NextPathID();
    Value& fields = m_File.AddObject(script, "MonoScript");
    m_File.Set(fields, "m_Name", className);
    m_File.Set(m_File.Fields(script), "m_ClassName", className);
    m_File.Set(m_File.Fields(script), "m_Namespace", Content::Scripts::kNamespace);
    m_File.Set(m_File.Fields(script), "m_AssemblyName", assembly);
    m_Scripts.emplace(className, script);
    return script;
}
