/*
 * Carries script calls on a mesh over to the native Mesh: the bodies resolve the wrapper, check
 * numbers and arrays where the call takes them, and leave the work to Mesh methods. Array writes
 * go through CheckedElements before a raw pointer reaches the mesh, because the Assign methods
 * receive only a pointer and a count and cannot see how long the script array is. Array reads run
 * the other way, into a newly allocated managed array. No mesh state is kept here between calls,
 * and GetInternalCalls pairs the script-side names with the bodies for registration.
 */
#include "Runtime/Meshes/MeshBindings.h"

#include <cstring>
#include <optional>
#include <string>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshChannelNames.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/ScriptingClassTable.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ScriptingManager.h"

namespace
{
// Raises a script exception when the wrapper has no native mesh behind it, so callers use the
// reference without a null test.
Mesh& SelfMesh(ManagedObjectPtr self)
{
    return *GetNativeObjectOrThrow<Mesh>(self);
}

// Scripts pass the channel as a plain integer; this test has to come before a cast to
// VertexChannel or a lookup in the name table.
bool IsChannel(int32_t channel)
{
    return channel >= 0 && channel < kVertexChannelCount;
}

// Bytes per element a channel's script array holds; 0 for what the call ignores.
uint32_t ScriptElementSize(int32_t channel, int32_t channelType, int32_t dimension)
{
    // The sizes must match the native types SetArrayForChannelImpl casts the elements to. The
    // dimension counts only for texture coordinates: 3 gives 12 bytes, while 1 or 5 gives 0, as
    // does a channel number out of range.
    switch (channel)
    {
        case kVertexChannelPosition:
        case kVertexChannelNormal: return 12;
        case kVertexChannelColor: return channelType != 0 ? 4 : 16;
        case kVertexChannelTangent: return 16;
        default: return IsChannel(channel) && dimension >= 2 && dimension <= 4 ? uint32_t(4 * dimension) : 0;
    }
}

// The elements of a script array (null for a null or empty array); nothing, after an error naming
// the call, when the count asks for more than the array holds.
std::optional<const void*> CheckedElements(ManagedArrayPtr array, int32_t count, uint32_t elementSize, const char* call)
{
    // This null is a filled optional, distinct from nullopt: the caller carries on and hands the
    // null to the mesh.
    if (array == nullptr)
        return nullptr;
    const int32_t length = GetManagedArrayLength(array);
    // Room is compared in bytes, so the array's element type need not be the native one. An array
    // of 10 elements of 12 bytes holds 120: a count of 10 at 12 bytes fits, 11 would need 132 and
    // is refused. The 64-bit products keep a large count from wrapping round to a small one.
    const uint64_t available = uint64_t(length) * uint32_t(GetManagedArrayClassElementSize(GetManagedObjectClass(array)));
    if (count < 0 || uint64_t(count) * elementSize > available)
    {
        ErrorString(FormatString("Mesh.%s: the element count %d does not fit the supplied array of %d elements.", call, count,
                                 length));
        return std::nullopt;
    }
    return length > 0 ? ManagedArrayElementAddress(array, 0, 1) : nullptr;
}

ManagedClassPtr ScriptVectorClass(int32_t dimension)
{
    // Any dimension other than 2 or 3 yields the four-component class, so the caller checks the
    // range first.
    const ScriptingClassTable& classes = ScriptingClassTable::Get();
    return dimension == 2 ? classes.vector2 : dimension == 3 ? classes.vector3 : classes.vector4;
}
}

namespace MeshBindings
{
void InternalCreate(ManagedObjectPtr self)
{
    // The mesh is bound to its wrapper before OnPostLoad runs, and OnPostLoad is called by hand
    // because the mesh is made here and not loaded.
    Mesh* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    BindManagedWrapper(RequireManagedArgument(self), mesh);
    mesh->OnPostLoad(4);
}

void Clear(ManagedObjectPtr self, bool keepVertexLayout)
{
    SelfMesh(self).ClearGeometry(keepVertexLayout);
}

bool GetCanAccess(ManagedObjectPtr self)
{
    return SelfMesh(self).IsReadable();
}

void PrintErrorCantAccessMesh(ManagedObjectPtr self, int32_t channel)
{
    Mesh& mesh = SelfMesh(self);
    // A channel outside the name table is named by its number.
    const std::string name = IsChannel(channel) ? std::string(kMeshChannelNames[channel]) : std::to_string(channel);
    ErrorString(FormatString("Not allowed to access %s on mesh '%s'", name.c_str(), mesh.GetName()));
}

void PrintErrorCantAccessMeshForIndices(ManagedObjectPtr self)
{
    ErrorString(FormatString("Not allowed to access triangles/indices on mesh '%s'", SelfMesh(self).GetName()));
}

// The mesh is only the context of the line (none for a null or unbound one): these never raise.
void PrintErrorBadSubmeshIndexTriangles(ManagedObjectPtr self)
{
    ErrorStringObject("Failed getting triangles. Submesh index is out of bounds.", GetInstanceIDFromWrapper(self));
}

void PrintErrorBadSubmeshIndexIndices(ManagedObjectPtr self)
{
    ErrorStringObject("Failed getting indices. Submesh index is out of bounds.", GetInstanceIDFromWrapper(self));
}

void SetArrayForChannelImpl(ManagedObjectPtr self, int32_t channel, int32_t channelType, int32_t dimension,
                            ManagedArrayPtr values, int32_t count)
{
    Mesh& mesh = SelfMesh(self);
    // Size 0 drops the call without an error, and also keeps unknown channel numbers away from the
    // default case of the switch below.
    const uint32_t elementSize = ScriptElementSize(channel, channelType, dimension);
    if (elementSize == 0)
        return;
    const std::optional<const void*> checked = CheckedElements(values, count, elementSize, "SetArrayForChannelImpl");
    if (!checked)
        return;
    const void* elements = *checked;
    const uint32_t n = uint32_t(count);
    switch (channel)
    {
        case kVertexChannelPosition:
            // A null array with a positive count leaves the positions alone, whereas for the other
            // channels null means removing the channel. Count 0 still goes through and empties the
            // mesh's positions.
            if (elements != nullptr || n == 0)
                mesh.AssignPositions(static_cast<const Vector3f*>(elements), n);
            break;
        case kVertexChannelNormal: mesh.AssignNormals(static_cast<const Vector3f*>(elements), n); break;
        case kVertexChannelColor:
            if (channelType != 0)
                mesh.AssignColors32(static_cast<const ColorRGBA32*>(elements), n);
            else
                mesh.AssignColorsFloat(static_cast<const ColorRGBAf*>(elements), n);
            break;
        case kVertexChannelTangent: mesh.AssignTangents(static_cast<const Vector4f*>(elements), n); break;
        default:
            // AssignTexCoords takes a set number counted from 0, hence the subtraction of the
            // first texture coordinate channel.
            mesh.AssignTexCoords(channel - kVertexChannelTexCoord0, static_cast<const float*>(elements), dimension, n);
            break;
    }
}

ManagedArrayPtr GetAllocArrayFromChannelImpl(ManagedObjectPtr self, int32_t channel, int32_t channelType, int32_t dimension)
{
    Mesh& mesh = SelfMesh(self);
    if (!IsChannel(channel))
        return nullptr;
    const int32_t count = int32_t(mesh.GetVertexCount());
    ManagedClassPtr elementClass = nullptr;
    ChannelFormat format { kChannelFormatFloat, 4 };
    // Element class and format are chosen as a pair, because CopyChannel writes straight into the
    // managed array and the layouts have to agree. Colours ignore the dimension and always have
    // four components.
    if (channel == kVertexChannelColor)
    {
        const ScriptingClassTable& classes = ScriptingClassTable::Get();
        elementClass = channelType != 0 ? classes.color32 : classes.color;
        format = channelType != 0 ? ChannelFormat { kChannelFormatUNorm8, 4 } : ChannelFormat { kChannelFormatFloat, 4 };
    }
    else
    {
        if (dimension < 2 || dimension > 4)
            return nullptr;
        elementClass = ScriptVectorClass(dimension);
        format = ChannelFormat { kChannelFormatFloat, uint8_t(dimension) };
    }
    // The copy writes every element; only a mesh without the channel leaves them to be cleared.
    ManagedArrayPtr elements = NewManagedArrayForOverwrite(elementClass, count);
    if (count == 0)
        return elements;
    void* out = ManagedArrayElementAddress(elements, 0, 1);
    // The array was allocated without clearing, so a copy that wrote nothing must be followed by
    // zeroing: 100 vertices at dimension 2 clear 800 bytes.
    if (!mesh.CopyChannel(VertexChannel(channel), format, out))
        std::memset(out, 0, size_t(count) * GetManagedArrayClassElementSize(GetManagedArrayClass(elementClass, 1)));
    return elements;
}

bool HasChannel(ManagedObjectPtr self, int32_t channel)
{
    Mesh& mesh = SelfMesh(self);
    return IsChannel(channel) && mesh.GetVertexData().HasChannel(VertexChannel(channel));
}

ManagedArrayPtr GetTrianglesImpl(ManagedObjectPtr self, int32_t subMesh)
{
    Mesh& mesh = SelfMesh(self);
    dynamic_array<uint32_t> triangles(kMemTempAlloc);
    mesh.ReadTriangles(subMesh, triangles);
    // The indices are gathered in temporary memory first, since their number is known only after
    // strips and quads have been converted. The unsigned values are then copied bit for bit into
    // an int array of the same element width.
    ManagedArrayPtr result = NewManagedArray(ScriptingManager::Get()->GetCommonClasses().int32, int32_t(triangles.size()));
    if (!triangles.empty())
        std::memcpy(ManagedArrayElementAddress(result, 0, 1), triangles.data(), triangles.size() * sizeof(uint32_t));
    return result;
}

void SetTrianglesImpl(ManagedObjectPtr self, int32_t subMesh, ManagedArrayPtr triangles, int32_t count)
{
    Mesh& mesh = SelfMesh(self);
    const std::optional<const void*> elements = CheckedElements(triangles, count, sizeof(int32_t), "SetTrianglesImpl");
    if (!elements)
        return;
    // This comes after the array check, so a refused count leaves the existing sub-meshes
    // untouched. Once reduced to one sub-mesh, the mesh takes the triangles at index 0.
    if (subMesh == -1)
    {
        mesh.ChangeSubMeshCount(1, true);
        subMesh = 0;
    }
    // Without kIndices16Bit among the options the input is read as 32-bit indices, which is what a
    // script int array holds.
    mesh.AssignSubMeshIndices(*elements, uint32_t(count), subMesh, kPrimitiveTriangles, Mesh::kInvalidateCollision);
}

void SetBounds(ManagedObjectPtr self, const AABB* bounds)
{
    SelfMesh(self).AssignBounds(*bounds);
}

int32_t GetSubMeshCount(ManagedObjectPtr self)
{
    return SelfMesh(self).GetSubMeshCount();
}

InternalCallModule GetInternalCalls()
{
    // Static because the returned module points at the table and does not own it.
    static const InternalCallRegistration kCalls[] = {
        { "QuorlEngine.Mesh::Clear", Vaxo::BodyOf(&Clear) },
        { "QuorlEngine.Mesh::GetAllocArrayFromChannelImpl", Vaxo::BodyOf(&GetAllocArrayFromChannelImpl) },
        { "QuorlEngine.Mesh::GetTrianglesImpl", Vaxo::BodyOf(&GetTrianglesImpl) },
        { "QuorlEngine.Mesh::HasChannel", Vaxo::BodyOf(&HasChannel) },
        { "QuorlEngine.Mesh::INTERNAL_set_bounds", Vaxo::BodyOf(&SetBounds) },
        { "QuorlEngine.Mesh::Internal_Create", Vaxo::BodyOf(&InternalCreate) },
        { "QuorlEngine.Mesh::PrintErrorBadSubmeshIndexIndices", Vaxo::BodyOf(&PrintErrorBadSubmeshIndexIndices) },
        { "QuorlEngine.Mesh::PrintErrorBadSubmeshIndexTriangles", Vaxo::BodyOf(&PrintErrorBadSubmeshIndexTriangles) },
        { "QuorlEngine.Mesh::PrintErrorCantAccessMesh", Vaxo::BodyOf(&PrintErrorCantAccessMesh) },
        { "QuorlEngine.Mesh::PrintErrorCantAccessMeshForIndices", Vaxo::BodyOf(&PrintErrorCantAccessMeshForIndices) },
        { "QuorlEngine.Mesh::SetArrayForChannelImpl", Vaxo::BodyOf(&SetArrayForChannelImpl) },
        { "QuorlEngine.Mesh::SetTrianglesImpl", Vaxo::BodyOf(&SetTrianglesImpl) },
        { "QuorlEngine.Mesh::get_canAccess", Vaxo::BodyOf(&GetCanAccess) },
        { "QuorlEngine.Mesh::get_subMeshCount", Vaxo::BodyOf(&GetSubMeshCount) },
    };
    return { "Mesh", kCalls, sizeof(kCalls) / sizeof(kCalls[0]) };
}
}
