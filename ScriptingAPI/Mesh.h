#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoArray.h"
#include "ScriptingAPI/CheckedCast.h"
#include "ScriptingAPI/Component.h"
#include "ScriptingAPI/Object.h"
#include "ScriptingAPI/ScriptValueTypes.h"

// QuorlEngine.Mesh: a mesh asset seen from scripts. Channels and indices cross as whole arrays in
// one call; a mesh that is not readable is refused with a logged error (never an exception):
// readers get empty arrays, writers write nothing.
namespace QuorlEngine
{
struct Mesh : Object
{
    enum class InternalShaderChannel : int32_t
    {
        Vertex = 0,
        Normal = 1,
        Color = 2,
        TexCoord0 = 3,
        TexCoord1 = 4,
        TexCoord2 = 5,
        TexCoord3 = 6,
        Tangent = 7,
    };
    // Every member of this API passes Float (32-bit floats).
    enum class InternalVertexChannelType : int32_t
    {
        Float = 0,
        Color = 2,
    };

    // new Mesh(): a new native mesh bound to the object.
    static Mesh* New();
    void Construct() { Internal_Create(this); }
    static void Internal_Create(Mesh* mono);

    void Clear(bool keepVertexLayout);
    void Clear() { Clear(true); }
    bool get_canAccess();
    int32_t get_subMeshCount();
    void set_bounds(Bounds value);

    VArrayOf<Vector3>* get_vertices() { return GetAllocArrayFromChannel<Vector3>(InternalShaderChannel::Vertex); }
    void set_vertices(VArrayOf<Vector3>* value) { SetArrayForChannel(InternalShaderChannel::Vertex, value); }
    VArrayOf<Color>* get_colors() { return GetAllocArrayFromChannel<Color>(InternalShaderChannel::Color); }
    void set_colors(VArrayOf<Color>* value) { SetArrayForChannel(InternalShaderChannel::Color, value); }
    VArrayOf<Vector2>* get_uv() { return GetAllocArrayFromChannel<Vector2>(InternalShaderChannel::TexCoord0); }
    void set_uv(VArrayOf<Vector2>* value) { SetArrayForChannel(InternalShaderChannel::TexCoord0, value); }
    VArrayOf<int32_t>* get_triangles();
    void set_triangles(VArrayOf<int32_t>* value);
    VArrayOf<int32_t>* GetTriangles(int32_t submesh);
    void SetTriangles(VArrayOf<int32_t>* triangles, int32_t submesh);

    // Elements per vertex of the channel; an unknown channel raises System.ArgumentException.
    static int32_t DefaultDimensionForChannel(InternalShaderChannel channel);

    // The channel as a new T[]: empty when the mesh is not readable (after the access error) or
    // lacks the channel, null when the native side gives none.
    template<class T>
    VArrayOf<T>* GetAllocArrayFromChannel(InternalShaderChannel channel, InternalVertexChannelType format, int32_t dimension)
    {
        if (!get_canAccess())
            PrintErrorCantAccessMesh(channel);
        else if (HasChannel(channel))
        {
            VArray* values = GetAllocArrayFromChannelImpl(channel, format, dimension);
            return static_cast<VArrayOf<T>*>(CheckedCast(values, Vaxo::ClassOfType<VArrayOf<T>*>()));
        }
        return Vaxo::NewArrayOf<T>(0);
    }
    template<class T>
    VArrayOf<T>* GetAllocArrayFromChannel(InternalShaderChannel channel)
    {
        return GetAllocArrayFromChannel<T>(channel, InternalVertexChannelType::Float, DefaultDimensionForChannel(channel));
    }
    template<class T>
    void SetArrayForChannel(InternalShaderChannel channel, VArrayOf<T>* values)
    {
        SetSizedArrayForChannel(channel, InternalVertexChannelType::Float, DefaultDimensionForChannel(channel), values, Vaxo::ArrayLengthOrZero(values));
    }
    void SetSizedArrayForChannel(InternalShaderChannel channel, InternalVertexChannelType format, int32_t dimension, VArray* values,
                                 int32_t valuesCount);

    // The internal calls behind the members above.
    void PrintErrorCantAccessMesh(InternalShaderChannel channel);
    void PrintErrorCantAccessMeshForIndices();
    void PrintErrorBadSubmeshIndexTriangles();
    void PrintErrorBadSubmeshIndexIndices();
    void SetArrayForChannelImpl(InternalShaderChannel channel, InternalVertexChannelType format, int32_t dimension, VArray* values,
                                int32_t valuesCount);
    VArray* GetAllocArrayFromChannelImpl(InternalShaderChannel channel, InternalVertexChannelType format, int32_t dimension);
    bool HasChannel(InternalShaderChannel channel);
    VArrayOf<int32_t>* GetTrianglesImpl(int32_t submesh);
    void SetTrianglesImpl(int32_t submesh, VArray* triangles, int32_t arraySize);

private:
    // Readable and a sub-mesh of the mesh; otherwise logs why (triangle or index wording).
    bool CheckCanAccessSubmesh(int32_t submesh, bool errorAboutTriangles);
};

// QuorlEngine.MeshFilter: names the mesh its game object's renderer draws. Reading `mesh` gives the
// filter its own copy of a shared mesh.
struct MeshFilter : Component
{
    Mesh* get_mesh();
    void set_mesh(Mesh* value);
};

void RegisterMeshClasses(const char* image);
}
