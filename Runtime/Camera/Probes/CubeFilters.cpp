/*
 * Draws quads on the GPU, one cube face and mip level at a time, to blend two cubes or to blur a
 * cube's mip chain. CubeBlend calls DrawCubeFace directly, while CubeBlur goes through FaceDrawer,
 * which adds the face mask and a falling depth. Both get their materials from one shared set that
 * MaterialFor fills on demand, and both save the device matrices first because DrawCubeFace
 * replaces the projection. Successive CubeBlur calls can build on one another, a later one reading
 * levels that an earlier one left in the scratch cube.
 */
#include "Runtime/Camera/Probes/CubeFilters.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Camera/Cameras/DeviceMatrixUtilities.h"
#include "Runtime/Camera/Settings/HiddenShaders.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Graphics/Texture/TextureSettings.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderPassContext.h"
#include "Runtime/GfxDevice/Properties/ShaderPropertySheet.h"

namespace
{
constexpr float kDepthStep = 1.0f / 65536.0f;
constexpr int kBlurRadius = 3;
constexpr int kLastRemapLevel = 7;

// Corner directions of each face (+X, -X, +Y, -Y, +Z, -Z).
constexpr float kFaceCorners[6][4][3] = {
    {{1, 1, 1}, {1, 1, -1}, {1, -1, -1}, {1, -1, 1}},     {{-1, 1, -1}, {-1, 1, 1}, {-1, -1, 1}, {-1, -1, -1}},
    {{-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}},     {{-1, -1, 1}, {1, -1, 1}, {1, -1, -1}, {-1, -1, -1}},
    {{-1, 1, 1}, {1, 1, 1}, {1, -1, 1}, {-1, -1, 1}},     {{1, 1, -1}, {-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}},
};

// Held by reference: the object system owns the materials, and shutdown only forgets them.
struct CubeMaterials
{
    PPtr<Material> blend, blur, copy;
};
CubeMaterials s_Materials;
const InitCleanupRegistration s_ForgetMaterials(nullptr, [](void*) { s_Materials = CubeMaterials(); });

int32_t Name(const char* name)
{
    return FastPropertyName::GetOrCreateID(name);
}

// The cache holds an instance ID, so a material destroyed elsewhere resolves to null here and is
// made again. A missing shader leaves the cache as it was, and the next call searches again.
Material* MaterialFor(PPtr<Material>& cached, const char* shaderName)
{
    if (Material* material = cached.Get())
        return material;
    Shader* shader = FindHiddenShader(shaderName, nullptr);
    if (shader == nullptr)
        return nullptr;
    Material* material = Material::CreateForShader(shader, Object::kHideAndDontSave);
    cached = PPtr<Material>(material->GetInstanceID());
    return material;
}

// Draws the selected faces of one level, each a little nearer than the last.
class FaceDrawer
{
public:
    FaceDrawer(int faceMask) : m_FaceMask(faceMask), m_Sheet(kMemTempAlloc) {}

    ShaderPropertySheet& Sheet() { return m_Sheet; }
    void DrawLevel(Material& material, RenderTexture& target, int level)
    {
        for (int face = 0; face < 6; ++face)
        {
            if ((m_FaceMask & (1 << face)) == 0)
                continue;
            // DrawCubeFace clears the sheet it is handed, so it gets a copy and m_Sheet keeps its
            // values for the remaining faces.
            ShaderPropertySheet perDraw(kMemTempAlloc, m_Sheet);
            DrawCubeFace(CubeDrawContext{&material, &perDraw}, target, level, face, m_Depth);
            // The depth keeps falling from level to level, since one drawer serves a whole
            // CubeBlur call. Faces left out by the mask use up no step.
            m_Depth -= kDepthStep;
        }
    }

private:
    int m_FaceMask;
    float m_Depth = 1.0f - kDepthStep;
    ShaderPropertySheet m_Sheet;
};

void CopyLevel(FaceDrawer& drawer, Material& copy, RenderTexture& source, RenderTexture& destination, float sourceLevel,
               int destinationLevel)
{
    drawer.Sheet().SetTexture(Name("_MainTex"), &source);
    drawer.Sheet().SetFloat(Name("_Level"), sourceLevel);
    drawer.DrawLevel(copy, destination, destinationLevel);
}
}

void DestroyCubeFilterMaterials()
{
    for (PPtr<Material>* cached : {&s_Materials.blend, &s_Materials.blur, &s_Materials.copy})
    {
        if (Material* material = cached->Get())
            Object::DestroyAndFree(material);
        *cached = PPtr<Material>();
    }
}

void DrawCubeFace(const CubeDrawContext& context, RenderTexture& target, int mipLevel, int face, float depth)
{
    RenderTexture::SetActive(&target, mipLevel, face);
    GfxDevice& device = GetMainGfxDevice();
    LoadUnitOrthoProjection(0, device, -1.0f, 100.0f);
    const VertexChannelBinding* binding = context.material->ApplyPass(0, GetGlobalShaderPassContext());
    if (binding == nullptr)
        return;
    if (context.perDraw != nullptr)
    {
        device.SetShaderPropertiesCopied(*context.perDraw);
        // The caller must set its values again before the next face, as CubeBlend does with
        // _Level. When the pass does not apply, the return above leaves the sheet filled.
        context.perDraw->Clear(true);
    }
    const float (&corners)[4][3] = kFaceCorners[face];
    const float positions[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // The corner table runs round the face in the opposite sense to the positions, so corners 1
    // and 3 trade places. For +X, screen (0, 0) gets (1, 1, 1), (0, 1) gets (1, -1, 1) and (1, 1)
    // gets (1, -1, -1).
    const int cornerOrder[4] = {0, 3, 2, 1};
    device.ImmediateBegin(kPrimitiveQuads, binding);
    for (int i = 0; i < 4; ++i)
    {
        const float* direction = corners[cornerOrder[i]];
        device.ImmediateTexCoordAll(direction[0], direction[1], direction[2]);
        device.ImmediateVertex(positions[i][0], positions[i][1], depth);
    }
    device.ImmediateEnd();
}

bool CubeBlend(Texture* a, Texture* b, RenderTexture& destination, float factor)
{
    Material* blend = MaterialFor(s_Materials.blend, "Hidden/CubeBlend");
    if (blend == nullptr)
        return false;
    blend->SetTexture(Name("_TexA"), a);
    blend->SetTexture(Name("_TexB"), b);
    blend->SetFloat(Name("_value"), std::clamp(factor, 0.0f, 1.0f));
    GfxDevice& device = GetMainGfxDevice();
    ScopedDeviceMatrices savedMatrices(device);
    ShaderPropertySheet perDraw(kMemTempAlloc);
    for (int level = 0; (destination.GetDataWidth() >> level) > 0 && level < std::max(1, destination.GetMipmapCount()); ++level)
        for (int face = 0; face < 6; ++face)
        {
            perDraw.SetFloat(Name("_Level"), float(level));
            DrawCubeFace(CubeDrawContext{blend, &perDraw}, destination, level, face, 1.0f);
        }
    RenderTexture::SetActive(nullptr);
    return true;
}

float CubeBlurRemapLevel(int level, int width)
{
    if ((width >> level) == 1)
        return float(kLastRemapLevel);
    const double c = std::pow(double(level) / 6.0, 1.9) * (2.0 * width);
    int f = 0;
    while (f < 8 && std::ldexp(1.0, f + 1) <= c)
        ++f;
    const double power = std::ldexp(1.0, f);
    return float((f - 1) + (c - power) / power);
}

// Odd levels are written to the scratch and even ones to the capture, each read from the level
// above it in the other cube, so no draw samples the texture it renders to when the two differ.
// Afterwards each cube holds only half of the new levels, and the copies further down bring them
// together.
int CubeBlur(RenderTexture* capture, RenderTexture* scratch, int copyFlags, int faceMask, int firstLevel, uint32_t lastLevel,
             bool final)
{
    if (capture == nullptr || scratch == nullptr)
        return -1;
    Material* copy = MaterialFor(s_Materials.copy, "Hidden/CubeCopy");
    Material* blur = copy != nullptr ? MaterialFor(s_Materials.blur, "Hidden/CubeBlur") : nullptr;
    if (blur == nullptr)
        return -1;
    capture->SetFilterMode(kTexFilterNearest);
    scratch->SetFilterMode(kTexFilterNearest);
    GfxDevice& device = GetMainGfxDevice();
    ScopedDeviceMatrices savedMatrices(device);
    FaceDrawer drawer(faceMask);

    const int width = capture->GetDataWidth();
    const bool separate = capture != scratch;
    float texel = width >= 2 ? 1.0f / float(width >> 1) : 1.0f;
    int level = 1;
    // The texel size is doubled for skipped levels too, which keeps it in step with the level:
    // width 128 gives 1/64 at level 1 and 1/32 at level 2.
    for (; (width >> level) > 0 && uint32_t(level) <= lastLevel; ++level, texel *= 2.0f)
    {
        const bool odd = (level & 1) != 0;
        if (level < firstLevel)
        {
            // The first blurred level is even here and reads the scratch, which must therefore
            // hold the level before it. Bit 0 of copyFlags leaves the copy out when an earlier
            // call has already put that level there.
            if (separate && level == firstLevel - 1 && odd && (copyFlags & 1) == 0)
                CopyLevel(drawer, *copy, *capture, *scratch, float(firstLevel - 1), level);
            continue;
        }
        drawer.Sheet().SetTexture(Name("_MainTex"), odd ? capture : scratch);
        drawer.Sheet().SetFloat(Name("_Texel"), texel);
        drawer.Sheet().SetFloat(Name("_Scale"), 1.0f);
        drawer.Sheet().SetFloat(Name("_Radius"), float(kBlurRadius));
        drawer.Sheet().SetFloat(Name("_Level"), float(level - 1));
        drawer.DrawLevel(*blur, odd ? *scratch : *capture, level);
    }
    const bool reachedLastLevel = width >= 2 && (width >> level) == 0;
    const bool restoresFiltering = reachedLastLevel && (faceMask & (1 << 5)) != 0;
    if (final && reachedLastLevel)
    {
        // Fills in the levels the scratch lacks, the even ones and those before firstLevel, so
        // that the remap can read a complete chain from it.
        for (int j = 0; (width >> j) > 0; ++j)
            if (j < firstLevel || (j & 1) == 0)
                CopyLevel(drawer, *copy, *capture, *scratch, float(j), j);
        // Remapped levels are fractional, such as 2.06, and need blending between two mip levels.
        // Level 0 of the capture is not rewritten.
        scratch->SetFilterMode(kTexFilterTrilinear);
        for (int u = 1; (width >> u) > 0; ++u)
            CopyLevel(drawer, *copy, *scratch, *capture, CubeBlurRemapLevel(u, width), u);
    }
    else if (!final && separate && width >= 2)
    {
        // Only odd levels were left in the scratch, so these alone go back to the capture.
        for (int i = 1; (width >> i) > 0 && i >= 1; i += 2)
            if (i >= firstLevel && uint32_t(i) <= lastLevel)
                CopyLevel(drawer, *copy, *scratch, *capture, float(i), i);
    }
    if (restoresFiltering)
        capture->SetFilterMode(kTexFilterTrilinear);
    RenderTexture::SetActive(nullptr);
    return restoresFiltering ? 1 : 0;
}
