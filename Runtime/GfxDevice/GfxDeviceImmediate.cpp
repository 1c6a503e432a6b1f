// Immediate-mode slots of the base device: they forward to the device's recorder; the built-in
// shapes are drawn through the slots themselves, so a recording client records them too.

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/ImmediateModeRecorder.h"

namespace
{
// Shape numbers as DrawImmediateShape receives them; other values draw nothing.
constexpr int32_t kImmediateShapeCube = 0;
constexpr int32_t kImmediateShapeSphere = 1;

// Unit corners of the cube's six faces, each -1 or +1 per axis, in drawing order.
constexpr int8_t kCubeCorners[24][3] = {
    { 1, -1, -1 }, { -1, -1, -1 }, { -1, 1, -1 }, { 1, 1, -1 },    { -1, -1, 1 }, { 1, -1, 1 },
    { 1, 1, 1 },   { -1, 1, 1 },   { -1, 1, -1 }, { -1, -1, -1 },  { -1, -1, 1 }, { -1, 1, 1 },
    { 1, -1, -1 }, { 1, 1, -1 },   { 1, 1, 1 },   { 1, -1, 1 },    { -1, -1, -1 }, { 1, -1, -1 },
    { 1, -1, 1 },  { -1, -1, 1 },  { 1, 1, -1 },  { -1, 1, -1 },   { -1, 1, 1 },  { 1, 1, 1 },
};

// The sphere stand-in: a regular dodecahedron of unit circumradius, its twelve pentagons fanned
// into three triangles each.
constexpr float kDodecahedronRadius = 1.258408f;
// Directions from the centre, scaled by the radius in DrawSphere. kDodecahedronFaces refers to
// them by position, so the order of the rows must not change on its own.
constexpr float kDodecahedronVertices[20][3] = {
    { 0.607f, 0.0f, 0.795f },     { 0.188f, 0.577f, 0.795f },   { -0.491f, 0.357f, 0.795f },  { -0.491f, -0.357f, 0.795f },
    { 0.188f, -0.577f, 0.795f },  { 0.982f, 0.0f, 0.188f },     { 0.795f, 0.577f, -0.188f },  { 0.304f, 0.934f, 0.188f },
    { -0.304f, 0.934f, -0.188f }, { -0.795f, 0.577f, 0.188f },  { -0.982f, 0.0f, -0.188f },   { -0.795f, -0.577f, 0.188f },
    { -0.304f, -0.934f, -0.188f }, { 0.304f, -0.934f, 0.188f }, { 0.795f, -0.577f, -0.188f }, { 0.491f, 0.357f, -0.795f },
    { -0.188f, 0.577f, -0.795f }, { -0.607f, 0.0f, -0.795f },   { -0.188f, -0.577f, -0.795f }, { 0.491f, -0.357f, -0.795f },
};
// Each row lists a pentagon's corners in order around its rim, which lets DrawSphere fan it from
// the first corner.
constexpr uint8_t kDodecahedronFaces[12][5] = {
    { 0, 1, 2, 3, 4 },      { 0, 5, 6, 7, 1 },      { 1, 7, 8, 9, 2 },      { 2, 9, 10, 11, 3 },
    { 3, 11, 12, 13, 4 },   { 4, 13, 14, 5, 0 },    { 15, 16, 8, 7, 6 },    { 16, 17, 10, 9, 8 },
    { 17, 18, 12, 11, 10 }, { 18, 19, 14, 13, 12 }, { 19, 15, 6, 5, 14 },   { 15, 19, 18, 17, 16 },
};

// The size is the distance from the centre to a face, not the edge length: at x = 0 with size 2
// the cube spans -2 to 2, an edge of 4. The 24 corners are sent as six quads, so each group of
// four rows in kCubeCorners has to remain one face.
void DrawCube(GfxDevice& device, float x, float y, float z, float size)
{
    device.ImmediateBegin(kPrimitiveQuads, nullptr);
    device.ImmediateNormal(0.0f, 0.0f, 0.0f);
    for (const int8_t* corner : kCubeCorners)
        device.ImmediateVertex(x + corner[0] * size, y + corner[1] * size, z + corner[2] * size);
    device.ImmediateEnd();
}

// Size scales the circumradius: size 2 puts the corners about 2.517 from the centre. The result is
// 12 faces of 3 triangles, 108 vertices in all.
void DrawSphere(GfxDevice& device, float x, float y, float z, float size)
{
    const float radius = kDodecahedronRadius * size;
    // Takes an index into kDodecahedronVertices and emits that corner, moved to the centre and
    // scaled.
    auto vertex = [&](uint8_t index) {
        const float* unit = kDodecahedronVertices[index];
        device.ImmediateVertex(x + radius * unit[0], y + radius * unit[1], z + radius * unit[2]);
    };
    device.ImmediateBegin(kPrimitiveTriangles, nullptr);
    device.ImmediateNormal(0.0f, 0.0f, 0.0f);
    for (const uint8_t* face : kDodecahedronFaces)
    {
        // For corners a b c d e the steps emit a b c, a c d and a d e. The loop stops at 3 because
        // face[fan + 1] is then the fifth and last corner.
        for (int fan = 1; fan <= 3; ++fan)
        {
            vertex(face[0]);
            vertex(face[fan]);
            vertex(face[fan + 1]);
        }
    }
    device.ImmediateEnd();
}
}

// Creates the recorder on first use, so a device that never uses immediate mode does not carry
// one. The recorder is constructed with a reference to this device and belongs to it until
// DestroyImmediateRecorder.
ImmediateModeRecorder& GfxDevice::GetImmediateRecorder()
{
    if (m_ImmediateRecorder == nullptr)
        m_ImmediateRecorder = QUORL_NEW(ImmediateModeRecorder, kMemGfxDevice, *this);
    return *m_ImmediateRecorder;
}

void GfxDevice::DestroyImmediateRecorder()
{
    QUORL_DELETE(m_ImmediateRecorder, kMemGfxDevice);
    // Cleared so that ImmediateVertex does not use the deleted recorder and a later
    // GetImmediateRecorder call makes a new one.
    m_ImmediateRecorder = nullptr;
}

// Draws a complete primitive with its own begin and end, so it should not be called between
// ImmediateBegin and ImmediateEnd. An unknown shape number logs an error and emits no vertices.
void GfxDevice::DrawImmediateShape(int32_t shape, float x, float y, float z, float size)
{
    if (shape == kImmediateShapeCube)
        DrawCube(*this, x, y, z, size);
    else if (shape == kImmediateShapeSphere)
        DrawSphere(*this, x, y, z, size);
    else
        ErrorString("Unknown ImmediateShape");
}

// Unlike the other immediate calls, this one does not create the recorder: a vertex sent before
// one exists is dropped.
void GfxDevice::ImmediateVertex(float x, float y, float z)
{
    // Without a recorder no primitive was ever begun.
    if (m_ImmediateRecorder != nullptr)
        m_ImmediateRecorder->Vertex(x, y, z);
}

// Goes through GetImmediateRecorder, so the recorder is created even if this comes before the
// first ImmediateBegin.
void GfxDevice::ImmediateNormal(float x, float y, float z)
{
    GetImmediateRecorder().Normal(x, y, z);
}

void GfxDevice::ImmediateColor(float r, float g, float b, float a)
{
    GetImmediateRecorder().Color(r, g, b, a);
}

void GfxDevice::ImmediateTexCoordAll(float x, float y, float z)
{
    GetImmediateRecorder().TexCoordAll(x, y, z);
}

void GfxDevice::ImmediateTexCoord(int32_t unit, float x, float y, float z)
{
    GetImmediateRecorder().TexCoord(unit, x, y, z);
}

// The binding may be null; the built-in shapes pass none.
void GfxDevice::ImmediateBegin(GfxPrimitiveType primitive, const VertexChannelBinding* binding)
{
    GetImmediateRecorder().Begin(primitive, binding);
}

void GfxDevice::ImmediateEnd()
{
    GetImmediateRecorder().End();
}
