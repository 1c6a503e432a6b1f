/*
 * Derives a billboard's tangent, normal and angle from the view matrix and stores them, with a
 * position, in three built-in shader vectors plus a keyword. SetupBillboardParams does the
 * writing, and BillboardParamsScope wraps it by saving the old values when constructed and writing
 * them back in Restore. The vectors are looked up by name at each use, and a name that is not
 * found is skipped. The vertex format is interned separately by a startup callback and forgotten
 * at cleanup.
 */
#include "Runtime/Camera/Cameras/BillboardParams.h"

#include <cmath>

#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/BuiltinShaderState.h"
#include "Runtime/GfxDevice/MeshVertexFormat.h"
#include "Runtime/Shaders/ShaderKeywordMap.h"
#include "Runtime/Shaders/ShaderKeywordSet.h"

namespace
{
constexpr float kTwoPi = 6.2831855f;
// Compared with a squared length, so the fallback starts when the horizontal part of the view's z
// axis is 0.001 or shorter.
constexpr float kDegenerateTangentLengthSquared = 1e-6f;

// The three built-in vectors the billboard values live in.
struct BillboardVectors
{
    Vector4f* tangent;
    Vector4f* normal;
    Vector4f* cameraParams;
};

// The result points into the given state, so it is valid no longer than that state.
Vector4f* FindVector(BuiltinShaderState& builtins, const char* name)
{
    int32_t index = 0;
    const bool found = FindVectorParam(name, index);
    return found ? &builtins.vectors[index] : nullptr;
}

BillboardVectors FindBillboardVectors(BuiltinShaderState& builtins)
{
    return {FindVector(builtins, "quorl_BillboardTangent"), FindVector(builtins, "quorl_BillboardNormal"),
            FindVector(builtins, "quorl_BillboardCameraParams")};
}

MeshVertexFormat* s_BillboardVertexFormat = nullptr;

// Position (float x 3), first texture coordinate (float x 2), second (float x 4): one 36-byte stream.
void InternBillboardVertexFormat(void*)
{
    MeshVertexFormatManager* formats = MeshVertexFormatManager::Get();
    if (formats == nullptr)
        return;
    ChannelInfo channels[kVertexChannelCount] = {};
    channels[kVertexChannelPosition] = ChannelInfo{0, 0, kChannelFormatFloat, 3};
    // Offsets follow from 4-byte floats: the position ends at 12, the first coordinate at 20 and
    // the second at 36.
    channels[kVertexChannelTexCoord0] = ChannelInfo{0, 12, kChannelFormatFloat, 2};
    channels[kVertexChannelTexCoord1] = ChannelInfo{0, 20, kChannelFormatFloat, 4};
    s_BillboardVertexFormat = &formats->GetFormat(channels);
}

void ForgetBillboardVertexFormat(void*)
{
    // Only the pointer is dropped; the format belongs to the manager that interned it.
    s_BillboardVertexFormat = nullptr;
}

// After the vertex format manager exists.
const InitCleanupRegistration s_BillboardFormatRegistration(&InternBillboardVertexFormat, &ForgetBillboardVertexFormat, 1);

int32_t FaceCameraPositionKeyword()
{
    return ShaderKeywordMap::GetOrCreate("BILLBOARD_FACE_CAMERA_POS");
}

void SetBillboardKeyword(ShaderKeywordSet& keywords, int32_t index, bool enabled)
{
    if (enabled)
        keywords.Enable(index);
    else
        keywords.words[index / 64] &= ~(uint64_t(1) << (index % 64));
}

void Store(Vector4f* target, const Vector4f& value)
{
    if (target != nullptr)
        *target = value;
}

Vector4f Load(const Vector4f* source)
{
    return source != nullptr ? *source : Vector4f();
}
}

// With an identity matrix the view's z axis is (0, 0, 1), which gives tangent (-1, 0, 0), normal
// (0, 0, 1) and an angle of pi/2.
float ComputeBillboardVectors(const Matrix4x4f& worldToView, Vector3f& tangent, Vector3f& normal)
{
    const float* v = worldToView.m_Data;
    // The matrix is stored by columns, so elements 2, 6 and 10 form its third row, the view's z
    // axis in world space.
    const Vector3f viewZ(v[2], v[6], v[10]);
    const Vector3f viewX(v[0], v[4], v[8]);
    tangent = Vector3f(-viewZ.z, 0.0f, viewZ.x);
    const float lengthSquared = tangent.x * tangent.x + tangent.y * tangent.y + tangent.z * tangent.z;
    // Looking straight up or down the horizontal tangent vanishes: the view's own x axis serves.
    if (lengthSquared <= kDegenerateTangentLengthSquared)
        tangent = viewX;
    else
        tangent = tangent * (1.0f / std::sqrt(lengthSquared));
    normal = Vector3f(tangent.z, 0.0f, -tangent.x);
    const float normalLength = std::sqrt(normal.x * normal.x + normal.z * normal.z);
    // A fallback tangent may have no horizontal part; the normal then stays zero instead of being
    // divided by zero.
    if (normalLength > 0.0f)
        normal = normal * (1.0f / normalLength);
    // atan2 answers from -pi to pi, so negative angles are moved up a full turn. Tangent (1, 0, 0)
    // gives -pi/2, which becomes 3 pi/2.
    float angle = std::atan2(-tangent.x, tangent.z);
    if (angle < 0.0f)
        angle += kTwoPi;
    return angle;
}

void SetupBillboardParams(ShaderKeywordSet& keywords, BuiltinShaderState& builtins, bool faceCameraPosition,
                          const Matrix4x4f& worldToView, const Vector3f& position)
{
    SetBillboardKeyword(keywords, FaceCameraPositionKeyword(), faceCameraPosition);
    Vector3f tangent;
    Vector3f normal;
    const float angle = ComputeBillboardVectors(worldToView, tangent, normal);
    const BillboardVectors vectors = FindBillboardVectors(builtins);
    Store(vectors.tangent, Vector4f(tangent, 0.0f));
    Store(vectors.normal, Vector4f(normal, 0.0f));
    // The position fills x, y and z, and the angle travels in w.
    Store(vectors.cameraParams, Vector4f(position, angle));
}

// Saves the current values before any change. The scope keeps references, so the keywords and
// built-ins must outlive it.
BillboardParamsScope::BillboardParamsScope(ShaderKeywordSet& keywords, BuiltinShaderState& builtins)
    : m_Keywords(keywords), m_Builtins(builtins)
{
    const BillboardVectors vectors = FindBillboardVectors(builtins);
    m_Tangent = Load(vectors.tangent);
    m_Normal = Load(vectors.normal);
    m_CameraParams = Load(vectors.cameraParams);
    m_FacedCameraPosition = keywords.IsEnabled(FaceCameraPositionKeyword());
}

void BillboardParamsScope::Set(bool faceCameraPosition, const Matrix4x4f& worldToView, const Vector3f& position)
{
    SetupBillboardParams(m_Keywords, m_Builtins, faceCameraPosition, worldToView, position);
    m_Changed = true;
}

// Has to be called explicitly, as the class has no destructor that would do it. Without an earlier
// Set nothing is written, so changes made by others in the meantime survive.
void BillboardParamsScope::Restore()
{
    if (!m_Changed)
        return;
    SetBillboardKeyword(m_Keywords, FaceCameraPositionKeyword(), m_FacedCameraPosition);
    const BillboardVectors vectors = FindBillboardVectors(m_Builtins);
    Store(vectors.tangent, m_Tangent);
    Store(vectors.normal, m_Normal);
    Store(vectors.cameraParams, m_CameraParams);
}

MeshVertexFormat* GetBillboardVertexFormat()
{
    return s_BillboardVertexFormat;
}
