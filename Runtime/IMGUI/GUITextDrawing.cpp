#include "Runtime/IMGUI/GUITextDrawing.h"

#include <algorithm>

#include "Runtime/Camera/EffectVertex.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelBinding.h"
#include "Runtime/IMGUI/GUIDefaultResources.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderPassContext.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextMeshGenerator.h"

static_assert(sizeof(TextVertex) == sizeof(EffectVertex), "text vertices are drawn with the effect vertex layout");

void DrawGUIText(const TextMeshGenerator& generator, Font& font, const Vector2f& offset, const ColorRGBAf& color)
{
    const TextMeshData& mesh = generator.GetMesh();
    Material* material = GetGUIClipTextMaterial();
    if (material == nullptr || mesh.vertices.empty() || mesh.subMeshes.empty() || mesh.subMeshes[0].empty() ||
        !HasMainGfxDevice())
        return;
    static const int32_t s_Color = FastPropertyName::GetOrCreateID("_Color");
    static const int32_t s_MainTex = FastPropertyName::GetOrCreateID("_MainTex");
    material->SetColor(s_Color, color);
    material->SetTexture(s_MainTex, PPtr<Texture>(font.GetTexture()).Get());

    GfxDevice& device = GetMainGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    const std::vector<uint16_t>& indices = mesh.subMeshes[0];
    const uint32_t vertexCount = uint32_t(mesh.vertices.size()), indexCount = uint32_t(indices.size());
    DynamicVBOChunkHandle chunk;
    if (!vbo.BeginChunk(sizeof(TextVertex), vertexCount, indexCount, kPrimitiveTriangles, chunk))
        return;
    std::copy(mesh.vertices.begin(), mesh.vertices.end(), static_cast<TextVertex*>(chunk.vertexData));
    std::copy(indices.begin(), indices.end(), chunk.indexData);
    vbo.EndChunk(chunk, vertexCount, indexCount);

    const Matrix4x4f view = device.GetViewMatrix();
    const Matrix4x4f world = device.GetWorldMatrix();
    Matrix4x4f translation = Matrix4x4f::Identity();
    translation[12] = offset.x;
    translation[13] = offset.y;
    device.SetWorldMatrix(Matrix4x4f::Identity());
    device.SetViewMatrix(translation);
    ShaderPassContext& context = GetGlobalShaderPassContext();
    for (int32_t pass = 0; pass < material->GetPassCount(); ++pass)
        if (const VertexChannelBinding* binding = material->ApplyPass(pass, context))
            vbo.DrawChunk(chunk, binding->sourceMask, GetEffectVertexChannels(), GetEffectVertexDeclaration(device), nullptr, 0);
    device.SetViewMatrix(view);
    device.SetWorldMatrix(world);
}
