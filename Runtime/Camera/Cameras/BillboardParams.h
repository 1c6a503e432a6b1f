#pragma once
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Math/Vector4f.h"

class MeshVertexFormat;
struct BuiltinShaderState;
struct ShaderKeywordSet;

// Billboard shaders turn their quads with a tangent and normal in the world's horizontal plane,
// taken from the view, and the angle of the tangent around the up axis in [0, 2 pi); the
// "BILLBOARD_FACE_CAMERA_POS" keyword makes them face the camera's position instead.
float ComputeBillboardVectors(const Matrix4x4f& worldToView, Vector3f& tangent, Vector3f& normal);

// The interned vertex layout of billboard quads (null before engine initialisation).
MeshVertexFormat* GetBillboardVertexFormat();

// Writes the three billboard vectors into the built-in values and sets or clears the keyword.
void SetupBillboardParams(ShaderKeywordSet& keywords, BuiltinShaderState& builtins, bool faceCameraPosition,
                          const Matrix4x4f& worldToView, const Vector3f& position);

// Changes the billboard values for a while (shadow casters) and puts the previous ones back.
class BillboardParamsScope
{
public:
    BillboardParamsScope(ShaderKeywordSet& keywords, BuiltinShaderState& builtins);
    void Set(bool faceCameraPosition, const Matrix4x4f& worldToView, const Vector3f& position);
    // Puts the saved values back when Set was called.
    void Restore();

private:
    ShaderKeywordSet& m_Keywords;
    BuiltinShaderState& m_Builtins;
    Vector4f m_Tangent;
    Vector4f m_Normal;
    Vector4f m_CameraParams;
    bool m_FacedCameraPosition;
    bool m_Changed = false;
};
