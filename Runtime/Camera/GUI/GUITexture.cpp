/*
 * Places and draws one textured GUI element as a nine-slice grid. The texture and its scale live
 * in a property sheet, which is rebuilt when the texture or colour is set, after loading, and in
 * Draw when the image size or mip limit no longer matches the cached values. Position, borders and
 * pixel inset are not cached: Draw works out the screen rectangle and the grid anew each time.
 */
#include "Runtime/Camera/GUI/GUITexture.h"

#include <cmath>

#include "Runtime/Camera/Cameras/CameraStoredTypes.h"
#include "Runtime/Camera/Cameras/DeviceMatrixUtilities.h"
#include "Runtime/Camera/GUI/GUITextureDrawing.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Graphics/Texture/Texture.h"
#include "Runtime/Objects/ColorToBytes.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/GfxDevice/Properties/ShaderPropertySheet.h"

QUORL_IMPLEMENT_OBJECT_CLASS(GUITexture)

namespace
{
int32_t GUIMainTexName()
{
    // The name is looked up on the first call, not during static initialisation, and its id is
    // kept from then on.
    static const int32_t s_Name = FastPropertyName::GetOrCreateID("_MainTex");
    return s_Name;
}

// Halves go up, for negative values too: 10.5 becomes 11 and -1.5 becomes -1.
float SnapToPixel(float value)
{
    return std::floor(value + 0.5f);
}
}

GUITexture::GUITexture(MemoryLabel label) : GUIElement(label), m_CachedMipSkip(Texture::GetMasterTextureLimit())
{
}

GUITexture::~GUITexture()
{
    ReleasePropertySheet();
}

// The texture reference and the property sheet are left as they are.
void GUITexture::Reset()
{
    Super::Reset();
    m_Color = ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f);
    m_LeftBorder = m_RightBorder = m_TopBorder = m_BottomBorder = 0;
    m_PixelInset = Rectf{0.0f, 0.0f, 0.0f, 0.0f};
}

void GUITexture::OnPostLoad(int mode)
{
    Super::OnPostLoad(mode);
    // The transferred texture reference is in place by now. The cached image size is not set here,
    // so the first Draw notices the difference and builds the sheet once more.
    RebuildPropertySheet();
}

Texture* GUITexture::GetTexture() const
{
    return m_Texture.Get();
}

void GUITexture::SetTexture(Texture* texture)
{
    m_Texture = PPtr<Texture>(texture != nullptr ? texture->GetInstanceID() : kInstanceIDNone);
    m_CachedImageWidth = texture != nullptr ? texture->GetDataWidth() : 0;
    m_CachedImageHeight = texture != nullptr ? texture->GetDataHeight() : 0;
    // The same rule as in Draw: textures without mips count as skipping none. The cached value has
    // to be set before the rebuild, which reads it.
    m_CachedMipSkip = texture != nullptr && texture->HasMipMap() ? Texture::GetMasterTextureLimit() : 0;
    RebuildPropertySheet();
}

void GUITexture::SetColor(const ColorRGBAf& color)
{
    m_Color = color;
    RebuildPropertySheet();
}

void GUITexture::SetBorders(int32_t left, int32_t right, int32_t top, int32_t bottom)
{
    // No rebuild is needed, since borders only enter the grid that Draw computes.
    m_LeftBorder = left, m_RightBorder = right, m_TopBorder = top, m_BottomBorder = bottom;
}

// Gives up this element's reference to the sheet; calling it without a sheet does nothing.
void GUITexture::ReleasePropertySheet()
{
    if (m_PropertySheet != nullptr)
        m_PropertySheet->Release();
    m_PropertySheet = nullptr;
}

void GUITexture::RebuildPropertySheet()
{
    const Material* material = GetGUITextureMaterial();
    const Shader* shader = material != nullptr ? material->GetShader() : nullptr;
    const Texture* texture = GetTexture();
    // The old sheet stays in this case. With no texture it is not drawn, because Draw returns
    // before it reaches the sheet.
    if (shader == nullptr || texture == nullptr)
        return;
    ReleasePropertySheet();
    m_PropertySheet = shader->CreatePropertySheetWithDefaults(GetMemoryLabel());
    m_PropertySheet->SetTexture(GUIMainTexName(), texture);
    if (!m_PropertySheet->HasProperty(GUIMainTexName()))
        return;
    m_PropertySheet->SetTextureScaleOffset(GUIMainTexName(), GetPaddedImageScale(*texture, m_CachedMipSkip), Vector2f(0.0f, 0.0f));
}

// The inset's x and y shift both edges, while its width and height move only the right and top
// ones. With x = 0.5, scale 0.25 and a camera 800 wide the element spans 300 to 500; an inset of x
// = 10 and width = 20 makes that 310 to 530.
Rectf GUITexture::GetScreenRect(const Rectf& cameraRect)
{
    const GameObject* gameObject = GetGameObjectPtr();
    const auto* transform = gameObject != nullptr ? static_cast<const Transform*>(gameObject->FindTransformComponent()) : nullptr;
    const Vector3f position = transform != nullptr ? transform->GetWorldPosition() : Vector3f();
    const Vector3f size = transform != nullptr ? transform->GetWorldScaleLossy() : Vector3f();
    const float w = cameraRect.width, h = cameraRect.height;
    const Rectf& inset = m_PixelInset;
    const float left = (position.x - size.x / 2.0f) * w + inset.x;
    const float bottom = (position.y - size.y / 2.0f) * h + inset.y;
    const float right = (position.x + size.x / 2.0f) * w + inset.x + inset.width;
    const float top = (position.y + size.y / 2.0f) * h + inset.y + inset.height;
    return Rectf{left, bottom, right - left, top - bottom};
}

// The outer edges are snapped before the borders are added, so the border strips keep their exact
// pixel width. For x = 10.4, width 100, borders 8 and 12 and a 64 texel wide image, the columns
// are 10, 18, 98, 110 and u is 0, 0.125, 0.8125, 1. The image size is a divisor and must not be
// zero.
GUITexture::Grid GUITexture::BuildGrid(const Rectf& r, const Texture& texture) const
{
    const float x0 = SnapToPixel(r.x), x3 = SnapToPixel(r.x + r.width);
    const float y0 = SnapToPixel(r.y), y3 = SnapToPixel(r.y + r.height);
    const float width = float(texture.GetDataWidth()), height = float(texture.GetDataHeight());
    return Grid{{x0, float(int32_t(x0 + m_LeftBorder)), float(int32_t(x3 - m_RightBorder)), x3},
                {0.0f, m_LeftBorder / width, 1.0f - m_RightBorder / width, 1.0f},
                {y0, float(int32_t(y0 + m_BottomBorder)), float(int32_t(y3 - m_TopBorder)), y3},
                {0.0f, m_BottomBorder / height, 1.0f - m_TopBorder / height, 1.0f}};
}

void GUITexture::Draw(const Rectf& cameraRect)
{
    Texture* texture = GetTexture();
    if (texture == nullptr)
        return;
    const int32_t mipSkip = texture->HasMipMap() ? Texture::GetMasterTextureLimit() : 0;
    // Catches a texture whose size or mip limit changed without SetTexture being called, and a
    // sheet that could not be built earlier. The caches are updated before the rebuild, so the
    // next Draw with the same texture skips this step.
    if (texture->GetDataWidth() != m_CachedImageWidth || texture->GetDataHeight() != m_CachedImageHeight || mipSkip != m_CachedMipSkip ||
        m_PropertySheet == nullptr)
    {
        m_CachedImageWidth = texture->GetDataWidth();
        m_CachedImageHeight = texture->GetDataHeight();
        m_CachedMipSkip = mipSkip;
        RebuildPropertySheet();
    }
    Material* material = GetGUITextureMaterial();
    if (material == nullptr || m_PropertySheet == nullptr)
        return;

    GfxDevice& device = GetMainGfxDevice();
    ScopedDeviceMatrices savedMatrices(device);
    // The matrix starts at 0, 0 because GetScreenRect leaves out the camera rectangle's own x and
    // y. The device's matrices are saved first, since this call replaces them.
    LoadPixelMatrix(Rectf{0.0f, 0.0f, cameraRect.width, cameraRect.height}, device, true, false);
    const Grid grid = BuildGrid(GetScreenRect(cameraRect), *texture);
    // The tint travels as vertex colour and not in the property sheet.
    const ColorBytesRGBA32 bytes = ToRGBA32(m_Color.r, m_Color.g, m_Color.b, m_Color.a);
    DrawTexturedGrid(TexturedGrid{grid.xs, grid.us, grid.ys, grid.vs, 4}, ColorRGBA32(bytes.r, bytes.g, bytes.b, bytes.a), *material, m_PropertySheet);
}

template<class TransferVisitor>
void GUITexture::TransferFields(TransferVisitor& transfer)
{
    // The cached sizes, the mip skip and the property sheet are not transferred; OnPostLoad and
    // Draw derive them again.
    Super::TransferFields(transfer);
    transfer.Transfer(m_Texture, "m_Texture", 0x800);
    StoredColorRGBAf color{m_Color};
    transfer.Transfer(color, "m_Color", 0x800);
    transfer.Transfer(m_PixelInset, "m_PixelInset");
    transfer.Transfer(m_LeftBorder, "m_LeftBorder");
    transfer.Transfer(m_RightBorder, "m_RightBorder");
    transfer.Transfer(m_TopBorder, "m_TopBorder");
    transfer.Transfer(m_BottomBorder, "m_BottomBorder");
}

QUORL_IMPLEMENT_TRANSFER(GUITexture)
