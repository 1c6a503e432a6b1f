/*
 * Draws an already generated text mesh in one colour with the font's texture, placing it through
 * the view matrix so that its vertices stay untouched and the same mesh can be drawn at another
 * offset.
 */
#include "Runtime/IMGUI/GUITextDrawing.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/IMGUI/GUIDefaultResources.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextMeshDrawing.h"
#include "Runtime/Text/TextMeshGenerator.h"

void DrawGUIText(const TextMeshGenerator& generator, Font& font, const Vector2f& offset, const ColorRGBAf& color)
{
    const TextMeshData& mesh = generator.GetMesh();
    Material* material = GetGUIClipTextMaterial();
    // Checked before the material or the device is touched: a missing material, an empty mesh or
    // no main device draws nothing.
    if (material == nullptr || mesh.vertices.empty() || !HasMainGfxDevice())
        return;
    static const int32_t s_Color = FastPropertyName::GetOrCreateID("_Color");
    static const int32_t s_MainTex = FastPropertyName::GetOrCreateID("_MainTex");
    material->SetColor(s_Color, color);
    material->SetTexture(s_MainTex, PPtr<Texture>(font.GetTexture()).Get());

    GfxDevice& device = GetMainGfxDevice();
    const Matrix4x4f view = device.GetViewMatrix();
    const Matrix4x4f world = device.GetWorldMatrix();
    Matrix4x4f translation = Matrix4x4f::Identity();
    // Elements 12 and 13 hold the translation of the column-major matrix, so an offset of (10, 20)
    // adds 10 to x and 20 to y.
    translation[12] = offset.x;
    translation[13] = offset.y;
    device.SetWorldMatrix(Matrix4x4f::Identity());
    device.SetViewMatrix(translation);
    DrawTextMesh(mesh, *material);
    device.SetViewMatrix(view);
    device.SetWorldMatrix(world);
}
