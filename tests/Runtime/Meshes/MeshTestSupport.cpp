/*
 * Starts the runtime for the mesh tests and supplies their shared helpers. A global test
 * environment registers the classes, builds the message table and hooks the log, in that order,
 * before the tests run. From then on log messages gather in one list and MeshUserProbe objects
 * record the mesh messages they receive. The Fill functions build meshes in a fixed sequence:
 * channels and indices first, then the sub-mesh ranges and bounds computed from them. The stream
 * helpers at the end forward to objectstreams.
 */
#include "MeshTestSupport.h"

#include <random>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/Meshes/RegisterMeshClasses.h"
#include "Runtime/Shaders/RegisterShaderClasses.h"
#include "TestSupport/TestRenderer.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/RegisterObjectClasses.h"
#include "Runtime/Objects/Settings/PlayerSettings.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Serialize/Transfer/MemoryBlockReader.h"
#include "Runtime/Serialize/Transfer/ObjectBytes.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"
#include "Runtime/Serialize/TypeTree/TypeTreeCursor.h"
#include "TestSupport/ObjectStreams.h"
#include "Tools/DataBuilder/StoredValueCodec.h"

QUORL_IMPLEMENT_OBJECT_CLASS(MeshUserProbe)

namespace
{
void RecordMeshMessage(Object* receiver, int messageIndex, MessageData*)
{
    auto& probe = *static_cast<MeshUserProbe*>(receiver);
    probe.received.push_back(GetMessageDispatchTable()->GetMessageName(messageIndex));
    // Unlinking inside the handler lets a test change the list of mesh users while a notification
    // is being sent.
    if (probe.unlinkWhenTold)
        probe.node.RemoveFromList();
}

// Keeps just the text. The log type is dropped, so tests tell errors apart by their wording.
void CollectMeshTestLog(const char* message, const char*, LogType, bool)
{
    meshtest::Logged().push_back(message);
}

class MeshEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // The runtime's modules: renderers reach the built-in resources through the default material.
        RunInitCallbacks();
        // Renderer animation bindings intern shader property names.
        if (!FastPropertyNameTable::Exists())
            FastPropertyNameTable::Create();
        // These calls queue the classes, so they must come before InitializeAllClasses works
        // through the queue.
        RegisterObjectClasses();
        RegisterMeshClasses();
        RegisterMeshComponentClasses();
        RegisterShaderClasses();
        QueueClassRegistrationOf<MeshUserProbe>();
        QueueClassRegistrationOf<TestRenderer>();
        // Skinned renderers read whether GPU skinning is allowed from the player settings.
        ClassRegistry::QueueClassRegistration(PlayerSettings::kClassID, &PlayerSettings::InitClassRecord, nullptr, nullptr, nullptr);
        ClassRegistry::InitializeAllClasses();
        // The table has to exist before RegisterHandlers, which dereferences it without a check.
        CreateMessageDispatchTable();
        ClassRegistry::CallStaticInitializers();
        MeshUserProbe::RegisterHandlers();
        // Built after the handlers are registered, so that the finished table includes the
        // probe's.
        BuildMessageDispatchTable();
        // Hooked up last, which keeps messages logged during startup out of the collected list.
        GlobalCallbacks::Get().logMessage.Register(&CollectMeshTestLog);
    }
};

// Initialising this pointer registers the environment before main runs the tests. GoogleTest takes
// ownership of the object, so nothing here deletes it.
const auto* const s_MeshEnvironment = ::testing::AddGlobalTestEnvironment(new MeshEnvironment);

// Writes values to the first vertices of a channel that ResizeVertices has already created. There
// must not be more values than vertices, since the loop runs over the values. A failed assertion
// leaves this helper but not its caller, which carries on with the next channel.
template<class T>
void WriteChannel(Mesh& mesh, VertexChannel channel, VertexChannelFormat format, int dimension, const std::vector<T>& values)
{
    const StridedView<T> view = mesh.GetChannelView<T>(channel, format, dimension);
    ASSERT_TRUE(view);
    for (size_t i = 0; i < values.size(); ++i)
        view[i] = values[i];
}

void SetIndices(Mesh& mesh, const std::vector<uint16_t>& indices)
{
    SharedMeshData& data = mesh.GetWritableSharedData();
    // The index buffer is sized in bytes, two per 16-bit index: the six indices of the quad take
    // 12 bytes.
    data.indexBuffer.resize_initialized(indices.size() * 2, 0);
    std::memcpy(data.indexBuffer.data(), indices.data(), indices.size() * 2);
}
}

// One recorder serves the three messages and tells them apart by index, storing their names in
// order of arrival.
void MeshUserProbe::RegisterHandlers()
{
    MessageDispatchTable& table = *GetMessageDispatchTable();
    table.RegisterHandler(kClassID, kOnDidModifyMesh, &RecordMeshMessage, 0);
    table.RegisterHandler(kClassID, kOnDidModifyMeshBounds, &RecordMeshMessage, 0);
    table.RegisterHandler(kClassID, kOnDidModifyMeshDelete, &RecordMeshMessage, Mesh::kClassID);
}

namespace meshtest
{
// A static inside the function is built on first use, so the list exists however early a message
// arrives. Callers get a reference to the one shared list, which keeps its contents until
// ClearLog.
std::vector<std::string>& Logged()
{
    static std::vector<std::string> messages;
    return messages;
}

void ClearLog() { Logged().clear(); }

// Counts exact matches of the whole message. CountLoggedContaining is for messages with a varying
// part, such as an object name.
int CountLogged(const std::string& text)
{
    int count = 0;
    for (const std::string& message : Logged())
        count += message == text;
    return count;
}

int CountLoggedContaining(const std::string& part)
{
    int count = 0;
    for (const std::string& message : Logged())
        count += message.find(part) != std::string::npos;
    return count;
}

// The caller owns the mesh and ends its life with DestroyMesh.
Mesh* NewMesh()
{
    return static_cast<Mesh*>(Object::Produce(Mesh::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
}

void DestroyMesh(Mesh* mesh)
{
    Object::DestroyAndFree(mesh);
}

void FillQuad(Mesh& mesh)
{
    ChannelFormatTable formats = kDefaultChannelFormats;
    mesh.ResizeVertices(4, ChannelBit(kVertexChannelPosition) | ChannelBit(kVertexChannelTexCoord0), formats);
    WriteChannel<Vector3f>(mesh, kVertexChannelPosition, kChannelFormatFloat, 3,
                           {{-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1}});
    WriteChannel<Vector2f>(mesh, kVertexChannelTexCoord0, kChannelFormatFloat, 2, {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    // Two triangles share the edge between vertices 1 and 2, both wound the same way.
    SetIndices(mesh, {0, 1, 2, 2, 1, 3});
    // Sub-mesh 0 must already exist, and its start offset is left as it is: just the count is set
    // here.
    SubMesh& subMesh = mesh.GetWritableSharedData().subMeshes[0];
    subMesh.indexCount = 6;
    // The vertex range follows from the indices and the bounds from the positions, so both are
    // computed after those are in place.
    mesh.ComputeSubMeshVertexRange(0);
    mesh.ComputeBounds();
}

void FillRichMesh(Mesh& mesh)
{
    mesh.SetName("Rich");
    SharedMeshData& data = mesh.GetWritableSharedData();
    // The four vertices are split evenly between bones 0 and 1, which is why two bind poses and
    // two bone name hashes follow.
    data.skin.resize_initialized(4, BoneInfluence{{0.5f, 0.5f, 0, 0}, {0, 1, 0, 0}});
    const uint32_t mask = ChannelBit(kVertexChannelPosition) | ChannelBit(kVertexChannelNormal) | ChannelBit(kVertexChannelColor) |
                          ChannelBit(kVertexChannelTexCoord0) | ChannelBit(kVertexChannelTexCoord1) | ChannelBit(kVertexChannelTangent);
    mesh.ResizeVertices(4, mask);
    WriteChannel<Vector3f>(mesh, kVertexChannelPosition, kChannelFormatFloat, 3, {{-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {1, 2, 1}});
    WriteChannel<Vector3f>(mesh, kVertexChannelNormal, kChannelFormatFloat, 3, {{0, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}});
    WriteChannel<ColorRGBA32>(mesh, kVertexChannelColor, kChannelFormatUNorm8, 4, {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 128}, {1, 2, 3, 4}});
    WriteChannel<Vector2f>(mesh, kVertexChannelTexCoord0, kChannelFormatFloat, 2, {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    WriteChannel<Vector2f>(mesh, kVertexChannelTexCoord1, kChannelFormatFloat, 2, {{0.5f, 0}, {1, 0.25f}, {0, 1}, {0.75f, 1}});
    WriteChannel<Vector4f>(mesh, kVertexChannelTangent, kChannelFormatFloat, 4, {{1, 0, 0, 1}, {1, 0, 0, -1}, {0, 1, 0, 1}, {0, 0, 1, -1}});
    // The first six indices form two triangles and the last two, 0 and 3, form a line.
    SetIndices(mesh, {0, 1, 2, 2, 1, 3, 0, 3});
    data.subMeshes.resize_initialized(2, SubMesh());
    data.subMeshes[0].indexCount = 6;
    // The line starts at byte 12, past six indices of two bytes, and has two indices.
    data.subMeshes[1] = {0, 0, AABB(), 12, 2, kPrimitiveLines, 0, 0};
    mesh.ComputeSubMeshVertexRange(0);
    mesh.ComputeSubMeshVertexRange(1);
    Matrix4x4f pose = Matrix4x4f::Identity();
    // Both entries lie off the diagonal with zeros opposite them, so a transposed matrix would not
    // compare equal.
    pose.Get(0, 3) = 2.0f;
    pose.Get(1, 2) = 0.5f;
    data.bindPoses.push_back(Matrix4x4f::Identity());
    data.bindPoses.push_back(pose);
    mesh.GetBoneNameHashes().push_back(0x1234u);
    mesh.GetBoneNameHashes().push_back(0xABCDu);
    mesh.SetRootBoneNameHash(0x1234u);
    BlendShapeData& shapes = mesh.GetBlendShapes();
    // One link at each level: the channel has one frame, starting at shape 0, whose single entry
    // moves vertex 3 up by 1. The counts must agree, because loading empties channels that reach
    // past their shapes.
    shapes.vertices.push_back({Vector3f(0, 1, 0), Vector3f(0, 0, 1), Vector3f(1, 0, 0), 3});
    shapes.shapes.push_back({0, 1, true, false});
    MeshBlendShapeChannel channel;
    channel.name.Assign("Smile", kMemBaseObject);
    channel.nameHash = 77;
    channel.frameIndex = 0;
    channel.frameCount = 1;
    shapes.channels.push_back(channel);
    shapes.fullWeights.push_back(100.0f);
    mesh.SetMeshUsageFlags(0);
    mesh.ComputeBounds();
}

void FillRandomSkinnedMesh(Mesh& mesh, uint32_t vertexCount, uint32_t seed)
{
    // A seed repeats the same mesh within one build. The standard leaves the distributions'
    // algorithms and the order of constructor arguments open, so another compiler or library may
    // give other values: compare meshes with each other, not with fixed numbers.
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_real_distribution<float> positive(0.0f, 1.0f);
    SharedMeshData& data = mesh.GetWritableSharedData();
    data.skin.resize_uninitialized(vertexCount);
    for (BoneInfluence& influence : data.skin)
    {
        float weights[4] = {positive(random), positive(random), positive(random), positive(random)};
        // Between one and four influences are used. The rest get weight zero and bone 0.
        const int used = 1 + int(random() % 4);
        float sum = 0.0f;
        for (int k = 0; k < 4; ++k)
        {
            weights[k] = k < used ? weights[k] : 0.0f;
            sum += weights[k];
        }
        for (int k = 0; k < 4; ++k)
        {
            // Dividing by the sum makes the weights add up to one: with two used, 0.6 and 0.2
            // become 0.75 and 0.25.
            influence.weight[k] = weights[k] / sum;
            // Used bones range from 0 to 39. No bind poses are added here, so a test that needs
            // bone boxes has to supply them.
            influence.boneIndex[k] = k < used ? int32_t(random() % 40) : 0;
        }
    }
    const uint32_t mask = ChannelBit(kVertexChannelPosition) | ChannelBit(kVertexChannelNormal) | ChannelBit(kVertexChannelColor) |
                          ChannelBit(kVertexChannelTexCoord0) | ChannelBit(kVertexChannelTexCoord1) | ChannelBit(kVertexChannelTangent);
    mesh.ResizeVertices(vertexCount, mask);
    auto unitVector = [&] {
        Vector3f v(unit(random), unit(random), unit(random));
        const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        // A vector close to zero length has no reliable direction, so a fixed unit vector replaces
        // it instead of a division by almost nothing.
        return length > 1e-3f ? Vector3f(v.x / length, v.y / length, v.z / length) : Vector3f(0, 0, 1);
    };
    std::vector<Vector3f> positions, normals;
    std::vector<Vector4f> tangents;
    std::vector<Vector2f> uv0, uv1;
    std::vector<ColorRGBA32> colors;
    for (uint32_t i = 0; i < vertexCount; ++i)
    {
        // The axes span 10, 3 and 1 units either side of zero, so mixing them up or scaling them
        // alike shows in a comparison.
        positions.push_back(Vector3f(unit(random) * 10.0f, unit(random) * 3.0f, unit(random)));
        normals.push_back(unitVector());
        // The fourth component is the handedness of the tangent frame and must be exactly 1 or -1.
        tangents.push_back(Vector4f(unitVector(), random() % 2 ? 1.0f : -1.0f));
        uv0.push_back(Vector2f(positive(random), positive(random)));
        uv1.push_back(Vector2f(positive(random) * 4.0f, positive(random)));
        colors.push_back(ColorRGBA32(uint8_t(random()), uint8_t(random()), uint8_t(random()), 255));
    }
    WriteChannel(mesh, kVertexChannelPosition, kChannelFormatFloat, 3, positions);
    WriteChannel(mesh, kVertexChannelNormal, kChannelFormatFloat, 3, normals);
    WriteChannel(mesh, kVertexChannelTangent, kChannelFormatFloat, 4, tangents);
    WriteChannel(mesh, kVertexChannelTexCoord0, kChannelFormatFloat, 2, uv0);
    WriteChannel(mesh, kVertexChannelTexCoord1, kChannelFormatFloat, 2, uv1);
    WriteChannel(mesh, kVertexChannelColor, kChannelFormatUNorm8, 4, colors);
    std::vector<uint16_t> indices;
    // Writing i + 2 on the left avoids the unsigned wrap of vertexCount - 2, so fewer than three
    // vertices give no triangles. 200 vertices give 198 triangles, or 594 indices. These are
    // 16-bit, which limits vertexCount to 65536.
    for (uint32_t i = 0; i + 2 < vertexCount; ++i)
        for (uint32_t k = 0; k < 3; ++k)
            indices.push_back(uint16_t(random() % vertexCount));
    SetIndices(mesh, indices);
    data.subMeshes[0].indexCount = uint32_t(indices.size());
    mesh.ComputeSubMeshVertexRange(0);
    mesh.ComputeBounds();
}

TypeTree BuildTree(Object& object) { return objectstreams::BuildTree(object); }

dynamic_array<uint8_t> WriteNative(Object& object, TransferOptions options) { return objectstreams::WriteNative(object, options); }

// The tree is needed because swapping depends on the width of each value, which the raw bytes do
// not show.
std::vector<uint8_t> ReencodeBigEndian(const TypeTree& tree, const dynamic_array<uint8_t>& native)
{
    return objectstreams::ReencodeBigEndian(tree, native.data(), native.size());
}

bool ReadNative(Object& object, const uint8_t* bytes, size_t size, TransferOptions options)
{
    return objectstreams::ReadWith<StreamReadTransfer>(object, bytes, size, options);
}

// Reads bytes in the opposite byte order, with the object's current field list and no stored tree.
bool ReadSwapped(Object& object, const uint8_t* bytes, size_t size)
{
    return objectstreams::ReadWith<SwappedStreamReadTransfer>(object, bytes, size);
}

// Reads by the stored tree rather than by the current field list, which is what lets old layouts
// load.
bool ReadChecked(Object& object, const TypeTree& tree, const uint8_t* bytes, size_t size, bool bigEndian)
{
    return objectstreams::ReadChecked(object, tree, bytes, size, bigEndian);
}

std::vector<Vector3f> Positions(const Mesh& mesh)
{
    // Sized beforehand because CopyPositions writes through a bare pointer. A mesh without
    // vertices gives an empty vector.
    std::vector<Vector3f> positions(mesh.GetVertexCount());
    mesh.CopyPositions(positions.data());
    return positions;
}
}
