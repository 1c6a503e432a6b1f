/*
 * Carries script calls on meshes and mesh filters to engine functions named by signature strings,
 * and registers both types with the scripting runtime. Most members forward straight to one
 * internal call. The readers and writers of channels and indices first ask get_canAccess, and
 * those for a single sub-mesh also check its number. The Impl members do none of this checking, so
 * it has to happen before they are called. Vertices and indices pass through as managed arrays,
 * and no copy of them is kept here.
 */
#include "ScriptingAPI/Mesh.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"

namespace QuorlEngine
{
namespace
{
using MeshSelf = Mesh*;
using Channel = Mesh::InternalShaderChannel;
using ChannelType = Mesh::InternalVertexChannelType;
using ErrorReport = Vaxo::InternalCall<void (*)(MeshSelf)>;
// The string gives the managed type, method and parameter types, and the function pointer type
// must agree with it by hand, since the compiler cannot compare the two. Instance methods take the
// object as an extra first argument that the string does not list; a static one like this lists
// it.
Vaxo::InternalCall<void (*)(MeshSelf)> s_InternalCreate("QuorlEngine.Mesh::Internal_Create(QuorlEngine.Mesh)");
Vaxo::InternalCall<void (*)(MeshSelf, bool)> s_Clear("QuorlEngine.Mesh::Clear(System.Boolean)");
Vaxo::InternalCall<bool (*)(MeshSelf)> s_GetCanAccess("QuorlEngine.Mesh::get_canAccess()");
Vaxo::InternalCall<void (*)(MeshSelf, Channel)> s_PrintErrorCantAccessMesh(
    "QuorlEngine.Mesh::PrintErrorCantAccessMesh(QuorlEngine.Mesh/InternalShaderChannel)");
ErrorReport s_PrintErrorCantAccessMeshForIndices("QuorlEngine.Mesh::PrintErrorCantAccessMeshForIndices()");
ErrorReport s_PrintErrorBadSubmeshIndexTriangles("QuorlEngine.Mesh::PrintErrorBadSubmeshIndexTriangles()");
ErrorReport s_PrintErrorBadSubmeshIndexIndices("QuorlEngine.Mesh::PrintErrorBadSubmeshIndexIndices()");
// The managed parameter is a plain System.Array, so one entry serves Vector3, Vector2 and Color
// arrays alike. Format and dimension describe the elements, and the last argument is the element
// count.
Vaxo::InternalCall<void (*)(MeshSelf, Channel, ChannelType, int32_t, VArray*, int32_t)> s_SetArrayForChannelImpl(
    "QuorlEngine.Mesh::SetArrayForChannelImpl(QuorlEngine.Mesh/InternalShaderChannel,QuorlEngine.Mesh/InternalVertexChannelType,"
    "System.Int32,System.Array,System.Int32)");
// The result is untyped; GetAllocArrayFromChannel turns it into a T[] with a checked cast.
Vaxo::InternalCall<VArray* (*)(MeshSelf, Channel, ChannelType, int32_t)> s_GetAllocArrayFromChannelImpl(
    "QuorlEngine.Mesh::GetAllocArrayFromChannelImpl(QuorlEngine.Mesh/InternalShaderChannel,QuorlEngine.Mesh/InternalVertexChannelType,"
    "System.Int32)");
Vaxo::InternalCall<bool (*)(MeshSelf, Channel)> s_HasChannel("QuorlEngine.Mesh::HasChannel(QuorlEngine.Mesh/InternalShaderChannel)");
Vaxo::InternalCall<VArrayOf<int32_t>* (*)(MeshSelf, int32_t)> s_GetTrianglesImpl("QuorlEngine.Mesh::GetTrianglesImpl(System.Int32)");
Vaxo::InternalCall<void (*)(MeshSelf, int32_t, VArray*, int32_t)> s_SetTrianglesImpl(
    "QuorlEngine.Mesh::SetTrianglesImpl(System.Int32,System.Array,System.Int32)");
Vaxo::InternalCall<void (*)(MeshSelf, Bounds*)> s_SetBounds("QuorlEngine.Mesh::INTERNAL_set_bounds(QuorlEngine.Bounds&)");
Vaxo::InternalCall<int32_t (*)(MeshSelf)> s_GetSubMeshCount("QuorlEngine.Mesh::get_subMeshCount()");
Vaxo::InternalCall<Mesh* (*)(MeshFilter*)> s_GetMesh("QuorlEngine.MeshFilter::get_mesh()");
Vaxo::InternalCall<void (*)(MeshFilter*, Mesh*)> s_SetMesh("QuorlEngine.MeshFilter::set_mesh(QuorlEngine.Mesh)");

// The whole index list of the mesh.
constexpr int32_t kAllSubMeshes = -1;
}

// Allocating and constructing are separate steps: the constructor registered below is Construct,
// which calls Internal_Create to bind the native mesh.
Mesh* Mesh::New()
{
    auto* mesh = static_cast<Mesh*>(Vaxo::NewObject(VClassOf<Mesh>::Get()));
    // Leaving this out would return a managed object with no native mesh behind it.
    Vaxo::RunDefaultConstructor(mesh);
    return mesh;
}

void Mesh::Internal_Create(Mesh* mono) { s_InternalCreate.Get()(mono); }
void Mesh::Clear(bool keepVertexLayout) { s_Clear.Get()(this, keepVertexLayout); }
bool Mesh::get_canAccess() { return s_GetCanAccess.Get()(this); }
int32_t Mesh::get_subMeshCount() { return s_GetSubMeshCount.Get()(this); }
// The engine takes the bounds by address. That address is of the by-value parameter, so it is good
// only for the length of the call.
void Mesh::set_bounds(Bounds value) { s_SetBounds.Get()(this, &value); }

void Mesh::PrintErrorCantAccessMesh(InternalShaderChannel channel) { s_PrintErrorCantAccessMesh.Get()(this, channel); }
void Mesh::PrintErrorCantAccessMeshForIndices() { s_PrintErrorCantAccessMeshForIndices.Get()(this); }
void Mesh::PrintErrorBadSubmeshIndexTriangles() { s_PrintErrorBadSubmeshIndexTriangles.Get()(this); }
void Mesh::PrintErrorBadSubmeshIndexIndices() { s_PrintErrorBadSubmeshIndexIndices.Get()(this); }

void Mesh::SetArrayForChannelImpl(InternalShaderChannel channel, InternalVertexChannelType format, int32_t dimension, VArray* values,
                                  int32_t valuesCount)
{
    s_SetArrayForChannelImpl.Get()(this, channel, format, dimension, values, valuesCount);
}

VArray* Mesh::GetAllocArrayFromChannelImpl(InternalShaderChannel channel, InternalVertexChannelType format, int32_t dimension)
{
    return s_GetAllocArrayFromChannelImpl.Get()(this, channel, format, dimension);
}

bool Mesh::HasChannel(InternalShaderChannel channel) { return s_HasChannel.Get()(this, channel); }
// Takes a sub-mesh number or kAllSubMeshes and checks neither the number nor access.
VArrayOf<int32_t>* Mesh::GetTrianglesImpl(int32_t submesh) { return s_GetTrianglesImpl.Get()(this, submesh); }
void Mesh::SetTrianglesImpl(int32_t submesh, VArray* triangles, int32_t arraySize)
{
    s_SetTrianglesImpl.Get()(this, submesh, triangles, arraySize);
}

// Gives the floats per vertex that the header's typed helpers pass along with their arrays, so it
// has to agree with the element type used there. Setting 10 Vector2 values through set_uv sends
// dimension 2 and count 10, which is 20 floats.
int32_t Mesh::DefaultDimensionForChannel(InternalShaderChannel channel)
{
    // There is no default label, so a number outside the enum, such as 8, drops out of the switch
    // to the exception below.
    switch (channel)
    {
        case InternalShaderChannel::Vertex:
        case InternalShaderChannel::Normal: return 3;
        case InternalShaderChannel::Color:
        case InternalShaderChannel::Tangent: return 4;
        case InternalShaderChannel::TexCoord0:
        case InternalShaderChannel::TexCoord1:
        case InternalShaderChannel::TexCoord2:
        case InternalShaderChannel::TexCoord3: return 2;
    }
    // Nothing is returned after this line, so the function relies on the call raising and not
    // coming back.
    Vaxo::RaiseCoreException("ArgumentException", "Unknown vertex channel %d.\nParameter name: channel", int32_t(channel));
}

// The shared end of set_vertices, set_colors and set_uv. The count is in array elements, not
// floats.
void Mesh::SetSizedArrayForChannel(InternalShaderChannel channel, InternalVertexChannelType format, int32_t dimension, VArray* values,
                                   int32_t valuesCount)
{
    if (get_canAccess())
        SetArrayForChannelImpl(channel, format, dimension, values, valuesCount);
    else
        PrintErrorCantAccessMesh(channel);
}

VArrayOf<int32_t>* Mesh::get_triangles()
{
    if (get_canAccess())
        return GetTrianglesImpl(kAllSubMeshes);
    PrintErrorCantAccessMeshForIndices();
    // A new zero-length array rather than null, so a script can loop over the result without a
    // test.
    return Vaxo::NewArrayOf<int32_t>(0);
}

void Mesh::set_triangles(VArrayOf<int32_t>* value)
{
    // The whole list is replaced, so no sub-mesh number needs checking. A null array counts as
    // length zero and is still handed on.
    if (get_canAccess())
        SetTrianglesImpl(kAllSubMeshes, value, Vaxo::ArrayLengthOrZero(value));
    else
        PrintErrorCantAccessMeshForIndices();
}

// Access is tested before the range, so an unreadable mesh with a bad number logs the access error
// alone. A false result means one error has already been logged, and callers add none.
bool Mesh::CheckCanAccessSubmesh(int32_t submesh, bool errorAboutTriangles)
{
    if (!get_canAccess())
    {
        PrintErrorCantAccessMeshForIndices();
        return false;
    }
    // With two sub-meshes, 0 and 1 pass while 2 and -1 fail. Refusing negatives also matters
    // because -1 is kAllSubMeshes: let through, it would make a single sub-mesh call act on the
    // whole index list.
    if (submesh >= 0 && submesh < get_subMeshCount())
        return true;
    if (errorAboutTriangles)
        PrintErrorBadSubmeshIndexTriangles();
    else
        PrintErrorBadSubmeshIndexIndices();
    return false;
}

VArrayOf<int32_t>* Mesh::GetTriangles(int32_t submesh)
{
    // The whole list cannot be asked for here by passing -1; get_triangles is the way to it.
    return CheckCanAccessSubmesh(submesh, true) ? GetTrianglesImpl(submesh) : Vaxo::NewArrayOf<int32_t>(0);
}

// The array comes first here but the sub-mesh number comes first in SetTrianglesImpl, so take care
// with the order when editing either.
void Mesh::SetTriangles(VArrayOf<int32_t>* triangles, int32_t submesh)
{
    if (CheckCanAccessSubmesh(submesh, true))
        SetTrianglesImpl(submesh, triangles, Vaxo::ArrayLengthOrZero(triangles));
}

Mesh* MeshFilter::get_mesh() { return s_GetMesh.Get()(this); }
void MeshFilter::set_mesh(Mesh* value) { s_SetMesh.Get()(this, value); }

void RegisterMeshClasses(const char* image)
{
    using ClearKeeping = void (Mesh::*)(bool);
    using ClearAll = void (Mesh::*)();
    // The quoted names are the ones managed code sees. Both Clear overloads share a name, so each
    // needs a cast to say which function is meant; the one without arguments calls the other with
    // true.
    Vaxo::Class<Mesh, Object>(image, "QuorlEngine", "Mesh")
        .Constructor<&Mesh::Construct>()
        .Method<&Mesh::Internal_Create>("Internal_Create")
        .Method<static_cast<ClearKeeping>(&Mesh::Clear)>("Clear")
        .Method<static_cast<ClearAll>(&Mesh::Clear)>("Clear")
        .Method<&Mesh::get_canAccess>("get_canAccess")
        .Method<&Mesh::get_subMeshCount>("get_subMeshCount")
        .Method<&Mesh::set_bounds>("set_bounds")
        .Method<&Mesh::get_vertices>("get_vertices")
        .Method<&Mesh::set_vertices>("set_vertices")
        .Method<&Mesh::get_colors>("get_colors")
        .Method<&Mesh::set_colors>("set_colors")
        .Method<&Mesh::get_uv>("get_uv")
        .Method<&Mesh::set_uv>("set_uv")
        .Method<&Mesh::get_triangles>("get_triangles")
        .Method<&Mesh::set_triangles>("set_triangles")
        .Method<&Mesh::GetTriangles>("GetTriangles")
        .Method<&Mesh::SetTriangles>("SetTriangles")
        .Method<&Mesh::DefaultDimensionForChannel>("DefaultDimensionForChannel")
        .Method<&Mesh::SetSizedArrayForChannel>("SetSizedArrayForChannel")
        .Method<&Mesh::PrintErrorCantAccessMesh>("PrintErrorCantAccessMesh")
        .Method<&Mesh::PrintErrorCantAccessMeshForIndices>("PrintErrorCantAccessMeshForIndices")
        .Method<&Mesh::PrintErrorBadSubmeshIndexTriangles>("PrintErrorBadSubmeshIndexTriangles")
        .Method<&Mesh::PrintErrorBadSubmeshIndexIndices>("PrintErrorBadSubmeshIndexIndices")
        .Method<&Mesh::SetArrayForChannelImpl>("SetArrayForChannelImpl")
        .Method<&Mesh::GetAllocArrayFromChannelImpl>("GetAllocArrayFromChannelImpl")
        .Method<&Mesh::HasChannel>("HasChannel")
        .Method<&Mesh::GetTrianglesImpl>("GetTrianglesImpl")
        .Method<&Mesh::SetTrianglesImpl>("SetTrianglesImpl");
    // Nesting the enum in Mesh matches the Mesh/InternalShaderChannel spelling in the signature
    // strings above. The numbers come from the C++ enum, so Tangent stays 7 wherever it is listed.
    Vaxo::Enum<Mesh::InternalShaderChannel>(image, "QuorlEngine", "InternalShaderChannel")
        .NestedIn<Mesh>()
        .Value("Vertex", Mesh::InternalShaderChannel::Vertex)
        .Value("Normal", Mesh::InternalShaderChannel::Normal)
        .Value("Color", Mesh::InternalShaderChannel::Color)
        .Value("TexCoord0", Mesh::InternalShaderChannel::TexCoord0)
        .Value("TexCoord1", Mesh::InternalShaderChannel::TexCoord1)
        .Value("TexCoord2", Mesh::InternalShaderChannel::TexCoord2)
        .Value("TexCoord3", Mesh::InternalShaderChannel::TexCoord3)
        .Value("Tangent", Mesh::InternalShaderChannel::Tangent);
    Vaxo::Enum<Mesh::InternalVertexChannelType>(image, "QuorlEngine", "InternalVertexChannelType")
        .NestedIn<Mesh>()
        .Value("Float", Mesh::InternalVertexChannelType::Float)
        .Value("Color", Mesh::InternalVertexChannelType::Color);
    Vaxo::Class<MeshFilter, Component>(image, "QuorlEngine", "MeshFilter")
        .Method<&MeshFilter::get_mesh>("get_mesh")
        .Method<&MeshFilter::set_mesh>("set_mesh");
}
}
