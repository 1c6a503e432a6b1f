/*
 * Turns mesh shapes, colours and motions into the serialized objects of a resource file: meshes,
 * materials, legacy clips and trees of game objects. Each building method returns the path ID of
 * what it made, and callers pass those IDs on: mesh and material IDs to Part, clip IDs to Animate,
 * a root's or part's ID as the parent of further parts. The scene builder works on the resource
 * file's own description and is given its path ID counter, so models sit beside the textures and
 * shaders they refer to.
 */
#include "Tools/ContentGenerator/ModelBuilder.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "Game/Content/ContentNames.h"
#include "Tools/ContentGenerator/GameShaders.h"

namespace
{
constexpr int32_t kMeshFilterClassID = 33;
constexpr int32_t kMeshRendererClassID = 23;
constexpr int32_t kAnimationClassID = 111;
// Keys fall at eighths of the clip, both ends included. One cycle therefore has its peaks exactly
// on keys 2 and 6, while a motion of 4 cycles would have each key on a zero crossing and stand
// still.
constexpr int kKeysPerClip = 9;
constexpr int64_t kWrapOnce = 1;
constexpr int64_t kWrapLoop = 2;
// Has the same number as kWrapLoop but goes into a curve's infinity fields, not into a clip's wrap
// mode.
constexpr int64_t kClampForever = 2;

// Adds one array element per byte, in the byte order of the machine running the generator: on a
// little-endian one the index 258 becomes 2, 1.
template<class T>
void AppendBytes(FileDescription& file, FileDescription::Value& array, const T& value)
{
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char byte : bytes)
        array.PushBack(static_cast<int>(byte), file.Allocator());
}

// Mesh calls this twice, so that the submesh and the mesh each get a value of their own.
FileDescription::Value Bounds(FileDescription& file, const MeshShape& shape)
{
    float centre[3], extent[3];
    shape.Bounds(centre, extent);
    FileDescription::Value bounds = file.Object();
    file.Set(bounds, "m_Center", file.Vector3(centre[0], centre[1], centre[2]));
    file.Set(bounds, "m_Extent", file.Vector3(extent[0], extent[1], extent[2]));
    return bounds;
}

// Position, normal and the first texture coordinates, interleaved in one stream.
FileDescription::Value VertexData(FileDescription& file, const MeshShape& shape)
{
    constexpr int kChannelCount = 8;
    // Each slot has a fixed meaning: 0 is the position, 1 the normal, 3 the first texture
    // coordinates. The byte offsets follow the order in which the loop below writes a vertex, 12 +
    // 12 + 8 = 32 bytes, and have to change together with it. A dimension of 0 marks a slot
    // without data.
    const int offsets[kChannelCount] = {0, 12, 0, 24, 0, 0, 0, 0};
    const int dimensions[kChannelCount] = {3, 3, 0, 2, 0, 0, 0, 0};
    FileDescription::Value channels = file.Array();
    for (int channel = 0; channel < kChannelCount; ++channel)
    {
        FileDescription::Value entry = file.Object();
        file.Set(entry, "stream", static_cast<int64_t>(0));
        file.Set(entry, "offset", static_cast<int64_t>(offsets[channel]));
        file.Set(entry, "format", static_cast<int64_t>(0));
        file.Set(entry, "dimension", static_cast<int64_t>(dimensions[channel]));
        channels.PushBack(entry, file.Allocator());
    }
    FileDescription::Value bytes = file.Array();
    for (const MeshShape::Vertex& vertex : shape.vertices)
    {
        for (float value : vertex.position)
            AppendBytes(file, bytes, value);
        for (float value : vertex.normal)
            AppendBytes(file, bytes, value);
        for (float value : vertex.uv)
            AppendBytes(file, bytes, value);
    }
    FileDescription::Value data = file.Object();
    // Bits 0, 1 and 3, the slots with a dimension above 0.
    file.Set(data, "m_CurrentChannels", static_cast<int64_t>(1 | 2 | 8));
    file.Set(data, "m_VertexCount", static_cast<int64_t>(shape.vertices.size()));
    file.Set(data, "m_Channels", std::move(channels));
    file.Set(data, "m_DataSize", std::move(bytes));
    return data;
}

FileDescription::Value Key(FileDescription& file, float time, FileDescription::Value value)
{
    FileDescription::Value key = file.Object();
    file.Set(key, "time", static_cast<double>(time));
    file.Set(key, "value", std::move(value));
    return key;
}

FileDescription::Value Curve(FileDescription& file, const std::string& part, FileDescription::Value keys)
{
    FileDescription::Value curve = file.Object();
    file.Set(curve, "m_Curve", std::move(keys));
    file.Set(curve, "m_PreInfinity", kClampForever);
    file.Set(curve, "m_PostInfinity", kClampForever);
    file.Set(curve, "m_RotationOrder", static_cast<int64_t>(4));
    FileDescription::Value entry = file.Object();
    // A clip finds the object to move by this path, so the motion's part has to match the child's
    // path below the object that holds the Animation.
    file.Set(entry, "path", part);
    file.Set(entry, "curve", std::move(curve));
    return entry;
}

// Samples a sine at evenly spaced keys. A rotation of amplitude 20 with 1 cycle over 2 seconds has
// at key 2 t = 0.25, so swing = 20 degrees, written at time 0.5. Whole cycle counts end where they
// began, which a looping clip needs to run on without a jump.
FileDescription::Value MotionKeys(FileDescription& file, const ModelBuilder::Motion& motion, float seconds)
{
    FileDescription::Value keys = file.Array();
    for (int key = 0; key < kKeysPerClip; ++key)
    {
        const float t = static_cast<float>(key) / (kKeysPerClip - 1);
        const float swing = motion.amplitude * std::sin(2.0f * std::numbers::pi_v<float> * motion.cycles * t);
        float axes[3] = {0.0f, 0.0f, 0.0f};
        FileDescription::Value value;
        switch (motion.kind)
        {
            case ModelBuilder::Motion::Kind::kRotation:
            {
                // A quaternion holds the half angle, hence degrees times pi over 360: 20 degrees
                // give 0.1745 radians, sine 0.174 and cosine 0.985.
                const float half = swing * std::numbers::pi_v<float> / 360.0f;
                axes[motion.axis] = std::sin(half);
                value = file.Quaternion(axes[0], axes[1], axes[2], std::cos(half));
                break;
            }
            case ModelBuilder::Motion::Kind::kPosition:
                // The curve sets the whole position and the other two axes stay 0, so a part
                // animated this way has to rest at 0 on them.
                axes[motion.axis] = motion.rest + swing;
                value = file.Vector3(axes[0], axes[1], axes[2]);
                break;
            case ModelBuilder::Motion::Kind::kScale:
                // Swings around 1 on all three axes; the motion's axis and rest play no part here.
                value = file.Vector3(1.0f + swing, 1.0f + swing, 1.0f + swing);
                break;
        }
        keys.PushBack(Key(file, t * seconds, std::move(value)), file.Allocator());
    }
    return keys;
}
}

// A shader name needs its text with it, as only a null name falls back to the model shader.
// Builders using the same text share one shader object, since AddShader looks texts up.
ModelBuilder::ModelBuilder(ResourceFile& resources, const char* shaderName, const char* shaderText)
    : m_Resources(resources), m_Objects(resources.File(), resources.PathIDCounter()),
      m_Shader(shaderName != nullptr ? resources.AddShader(shaderName, shaderText) : resources.AddShader(Content::Materials::kModelShader, kModelShaderText))
{
}

// Writes the shape as one submesh spanning all its indices and vertices. Indices are 16 bits wide,
// so a shape can address at most 65536 vertices.
int64_t ModelBuilder::Mesh(const std::string& name, const MeshShape& shape)
{
    FileDescription& file = File();
    const int64_t mesh = m_Objects.NextPathID();
    file.Set(file.AddObject(mesh, "Mesh"), "m_Name", name);
    FileDescription::Value subMesh = file.Object();
    file.Set(subMesh, "firstByte", static_cast<int64_t>(0));
    file.Set(subMesh, "indexCount", static_cast<int64_t>(shape.indices.size()));
    file.Set(subMesh, "topology", static_cast<int64_t>(0));
    file.Set(subMesh, "firstVertex", static_cast<int64_t>(0));
    file.Set(subMesh, "vertexCount", static_cast<int64_t>(shape.vertices.size()));
    file.Set(subMesh, "localAABB", Bounds(file, shape));
    FileDescription::Value subMeshes = file.Array();
    subMeshes.PushBack(subMesh, file.Allocator());
    FileDescription::Value indices = file.Array();
    for (uint16_t index : shape.indices)
        AppendBytes(file, indices, index);
    FileDescription::Value& fields = file.Fields(mesh);
    file.Set(fields, "m_SubMeshes", std::move(subMeshes));
    file.Set(fields, "m_IndexBuffer", std::move(indices));
    file.Set(fields, "m_VertexData", VertexData(file, shape));
    file.Set(fields, "m_LocalAABB", Bounds(file, shape));
    return mesh;
}

int64_t ModelBuilder::Material(const std::string& name, const float (&color)[4], int64_t texture)
{
    return m_Resources.AddModelMaterial(name, m_Shader, texture, color);
}

int64_t ModelBuilder::Clip(const std::string& name, float seconds, bool loop, const std::vector<Motion>& motions)
{
    FileDescription& file = File();
    const int64_t clip = m_Objects.NextPathID();
    file.Set(file.AddObject(clip, "AnimationClip"), "m_Name", name);
    FileDescription::Value rotations = file.Array(), positions = file.Array(), scales = file.Array();
    for (const Motion& motion : motions)
    {
        // The clip keeps a separate curve list for each kind. Motions are not merged: each adds
        // its own curve, even when two name the same part and kind.
        FileDescription::Value& list = motion.kind == Motion::Kind::kRotation ? rotations : motion.kind == Motion::Kind::kPosition ? positions : scales;
        list.PushBack(Curve(file, motion.part, MotionKeys(file, motion, seconds)), file.Allocator());
    }
    FileDescription::Value& fields = file.Fields(clip);
    // The Animation component that Animate adds plays legacy clips only.
    file.Set(fields, "m_Legacy", true);
    file.Set(fields, "m_Compressed", false);
    file.Set(fields, "m_RotationCurves", std::move(rotations));
    file.Set(fields, "m_PositionCurves", std::move(positions));
    file.Set(fields, "m_ScaleCurves", std::move(scales));
    file.Set(fields, "m_SampleRate", 30.0);
    file.Set(fields, "m_WrapMode", loop ? kWrapLoop : kWrapOnce);
    return clip;
}

int64_t ModelBuilder::Root(const std::string& path, int32_t layer)
{
    // The object is named after the last path segment, "Models/Tree" giving "Tree". Without a
    // slash rfind returns npos, which wraps to 0 when 1 is added, so the whole path is the name.
    const int64_t root = m_Objects.AddGameObject(path.substr(path.rfind('/') + 1), layer);
    m_Resources.Register(path, root);
    return root;
}

// Returns the game object's ID rather than a component's, so a part can be the parent of others.
// Its layer is 0 whatever layer the root has.
int64_t ModelBuilder::Part(int64_t parent, const std::string& name, int64_t mesh, int64_t material, const ObjectPlacement& placement, bool rendered)
{
    FileDescription& file = File();
    const int64_t part = m_Objects.AddGameObject(name, 0, parent, placement);
    file.Set(m_Objects.AddComponent(part, "MeshFilter", kMeshFilterClassID), "m_Mesh", file.Ref(mesh));
    FileDescription::Value materials = file.Array();
    materials.PushBack(file.Ref(material), file.Allocator());
    FileDescription::Value& renderer = m_Objects.AddComponent(part, "MeshRenderer", kMeshRendererClassID);
    file.Set(renderer, "m_Enabled", rendered);
    // LastComponentID still means the renderer here; adding another component before this line
    // would send the materials to that one.
    file.Set(file.Fields(m_Objects.LastComponentID()), "m_Materials", std::move(materials));
    return part;
}

void ModelBuilder::Animate(int64_t gameObject, const std::vector<int64_t>& clips)
{
    FileDescription& file = File();
    FileDescription::Value list = file.Array();
    for (int64_t clip : clips)
        list.PushBack(file.Ref(clip), file.Allocator());
    FileDescription::Value& animation = m_Objects.AddBehaviour(gameObject, "Animation", kAnimationClassID);
    // Without clips the default is a reference to path ID 0, the null reference.
    file.Set(animation, "m_Animation", file.Ref(clips.empty() ? 0 : clips.front()));
    file.Set(file.Fields(m_Objects.LastComponentID()), "m_Animations", std::move(list));
    file.Set(file.Fields(m_Objects.LastComponentID()), "m_PlayAutomatically", true);
}
