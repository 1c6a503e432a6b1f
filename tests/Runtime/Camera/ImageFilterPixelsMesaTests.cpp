/*
 * Draws blits, image filters, GUI textures, cube map filters and reflection probes with a real
 * OpenGL ES device and checks the pixels read back. The base fixture opens a frame in SetUp and
 * closes it in TearDown, with each test drawing in between. It registers the bundle's shaders by
 * name in a script mapper, from which the drawing code looks them up, and collects log messages in
 * a static list. The probe fixture builds on it and adds a quality level and a probe record.
 * Without an OpenGL ES context the tests are skipped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/Camera/Cameras/CameraRegistry.h"
#include "Runtime/Camera/Probes/CubeFilters.h"
#include "Runtime/Camera/GUI/GUIElement.h"
#include "Runtime/Camera/GUI/GUILayer.h"
#include "Runtime/Camera/GUI/GUITexture.h"
#include "Runtime/Camera/GUI/GUITextureDrawing.h"
#include "Runtime/Camera/Cameras/GraphicsBlit.h"
#include "Runtime/Camera/Cameras/ImageFilters.h"
#include "Runtime/Graphics/QualitySettings.h"
#include "Runtime/Camera/Probes/ReflectionProbes.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Graphics/Texture/TempRenderTexturePool.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Objects/Services/DestroyObjectImmediate.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPassContext.h"
#include "TestSupport/ConsoleCapture.h"

namespace
{
using Pixel = std::array<int, 3>;

std::string ReadBundleShader(const char* file)
{
    // A missing file gives an empty string here; no error is raised at this point.
    std::ifstream in(std::string(QUORL_TEST_SOURCE_DIR) + "/Tools/DemoBundle/" + file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A full-screen pass writing one colour, added to what is there.
std::string SolidPass(const char* color)
{
    // The colour is pasted into the fragment code of both programs, so it has to be the four
    // comma-separated components of a vec4. Additive blending makes the passes that ran visible in
    // the result: red plus blue gives magenta.
    return std::string(R"(
 Pass {
  Blend One One
  Cull Off
  ZWrite Off
  ZTest Always
  Program "vp" { SubProgram "gles3 " { Bind "vertex" Vertex "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
out lowp vec4 fragColor;
void main() { fragColor = vec4()") + color + R"(); }
#endif
" } }
  Program "fp" { SubProgram "gles3 " { "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
out lowp vec4 fragColor;
void main() { fragColor = vec4()" + color + R"(); }
#endif
" } }
 })";
}

// The copy shader turned into one that writes 1 - colour.
std::string InvertShaderText()
{
    std::string text = ReadBundleShader("Internal-BlitCopy.shader");
    const std::string from = "fragColor = texture(_MainTex, xlv_TEXCOORD0);";
    // Searching on from the replaced spot ends, because the new text starts with a different
    // assignment and doesn't contain the searched one.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
        text.replace(at, from.size(), "fragColor = vec4(1.0) - texture(_MainTex, xlv_TEXCOORD0);");
    size_t name = text.find("Hidden/BlitCopy");
    // 15 is the length of "Hidden/BlitCopy". If the name isn't in the text, replace throws
    // std::out_of_range. The new name keeps this shader distinct from the copy shader registered
    // in the mapper.
    text.replace(name, 15, "Test/Invert");
    return text;
}

std::vector<std::string>& Logged()
{
    // Static because the log callback is a plain function with no way to reach a fixture. It
    // outlives each test, so SetUp empties it.
    static std::vector<std::string> messages;
    return messages;
}
void CollectLog(const char* message, const char*, LogType, bool)
{
    Logged().push_back(message);
}

// The filter callback has no parameter for a material, so the test leaves it here before running
// the filters.
Material* s_InvertMaterial = nullptr;

void InvertFilter(Object*, RenderTexture* source, RenderTexture* destination)
{
    // Pass -1 runs all passes, and scale 1 with offset 0 maps the whole source onto the
    // destination.
    GraphicsBlit(GetGlobalShaderPassContext(), source, destination, *s_InvertMaterial, -1, true, -1, Vector2f(1.0f, 1.0f),
                 Vector2f(0.0f, 0.0f));
}

// Blits, filters and GUI textures drawn by the OpenGL ES device on Mesa, with the copy and GUI
// texture shaders of the demo bundle found by name.
class ImageFilterPixelsMesaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved before the reset, because the capabilities are global and TearDown puts this copy
        // back.
        m_SavedCaps = GetDeviceCapabilities();
        ConsoleCapture quiet;
        GetDeviceCapabilities().Reset();
        m_Device = QUORL_NEW(GfxDeviceGLES, kMemGfxDevice);
        if (!m_Device->Init(kGlContextLevelES30))
        {
            QUORL_DELETE(m_Device, kMemGfxDevice);
            // Null marks a skipped test. TearDown and the derived probe fixture both test for it
            // before touching the device.
            m_Device = nullptr;
            GTEST_SKIP() << "no OpenGL ES context";
        }
        SetMainGfxDevice(m_Device);
        // The screen size comes from the device, so tests address pixels relative to it instead of
        // assuming a resolution.
        m_Width = m_Device->GetActiveRenderTargetWidth();
        m_Height = m_Device->GetActiveRenderTargetHeight();
        m_Mapper = Make<ScriptMapper>();
        // The mapper must be in its slot before anything is drawn, since the blit, GUI and cube
        // filter code find their shaders by name.
        GetManagerTable().Set(ScriptMapper::kManagerTableSlot, m_Mapper);
        m_Mapper->AddShader(MakeShader(ReadBundleShader("Internal-BlitCopy.shader")), "Hidden/BlitCopy");
        m_Mapper->AddShader(MakeShader(ReadBundleShader("Internal-GUITexture.shader")), "Hidden/Internal-GUITexture");
        for (const char* name : {"CubeBlend", "CubeCopy", "CubeBlur"})
            m_Mapper->AddShader(MakeShader(ReadBundleShader((std::string("Internal-") + name + ".shader").c_str())),
                                (std::string("Hidden/") + name).c_str());
        GlobalCallbacks::Get().logMessage.Register(&CollectLog);
        // Drops messages left by earlier tests, so a count of log lines covers this test alone.
        Logged().clear();
        GUIElementSet::Get().Clear();
        // The frame stays open for the whole test body; TearDown ends it.
        m_Device->BeginFrame();
    }

    void TearDown() override
    {
        if (m_Device == nullptr)
            return;
        m_Device->EndFrame();
        GlobalCallbacks::Get().logMessage.Unregister(&CollectLog);
        GUIElementSet::Get().Clear();
        // Temporary render textures go while the device that backs them still exists.
        GetRenderBufferManager().Cleanup();
        if (CameraRegistry* registry = GetCameraRegistryIfExists())
            registry->SetCurrentCamera(nullptr);
        // These shared materials aren't in the fixture's list. They are destroyed before the
        // shaders they were made from, and before the next test brings a new device and new
        // shaders.
        for (Material* material : {GetBlitCopyMaterial(), GetGUITextureMaterial()})
            if (material != nullptr)
                Object::DestroyAndFree(material);
        DestroyCubeFilterMaterials();
        // Emptied before the mapper itself is freed in the loop below.
        GetManagerTable().Set(ScriptMapper::kManagerTableSlot, nullptr);
        // Reverse order frees a material before its shader and a component before the object made
        // ahead of it. The device goes after all of them.
        for (auto it = m_Made.rbegin(); it != m_Made.rend(); ++it)
            Object::DestroyAndFree(*it);
        DestroyMainGfxDevice();
        GetDeviceCapabilities() = m_SavedCaps;
    }

    template<class T>
    T* Make()
    {
        T* object = static_cast<T*>(Object::Produce(T::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        // Hands ownership to the fixture; a test that destroyed the object itself would have it
        // freed twice.
        m_Made.push_back(object);
        return object;
    }

    Shader* MakeShader(const std::string& text)
    {
        Shader* shader = Make<Shader>();
        // A parse failure is recorded but doesn't stop the test, and the shader is returned either
        // way.
        EXPECT_TRUE(shader->SetScriptAndParse(EngineString(text.c_str())));
        return shader;
    }

    Material* MakeMaterial(const std::string& shaderText)
    {
        Material* material = Material::CreateForShader(MakeShader(shaderText), 61);
        // Added by hand because the material doesn't come from Make. Its shader was listed first,
        // so the reverse loop frees the material before it.
        m_Made.push_back(material);
        return material;
    }

    // Rows listed bottom-up, one colour each, point-sampled.
    Texture2D* MakeStripes(int width, const std::vector<std::array<uint8_t, 4>>& rows)
    {
        Texture2D* texture = Make<Texture2D>();
        // The height is the number of rows. The texture is as tall as the list, and each colour is
        // repeated across the width.
        const int height = int(rows.size());
        EXPECT_TRUE(texture->InitTexture(width, height, kTexFormatRGBA32, 0, 1, 1));
        PixelImageView level;
        EXPECT_TRUE(texture->GetImageView(level, 0, 0));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                std::copy(rows[size_t(y)].begin(), rows[size_t(y)].end(), level.Row(y) + x * 4);
        // Nearest filtering keeps a hard border between stripes; blended colours near it would
        // defeat the comparisons.
        texture->SetFilterMode(kTexFilterNearest);
        texture->UploadTexture(false);
        return texture;
    }

    void ClearScreen(const ColorRGBAf& color)
    {
        // Makes the screen the target again, as a test may have left a render texture active.
        RenderTexture::SetActive(nullptr);
        // Restores the full viewport before clearing, in case an earlier draw narrowed it.
        m_Device->SetViewport(GfxRectInt{0, 0, m_Width, m_Height});
        m_Device->Clear(kGfxClearColor | kGfxClearDepth, color, 1.0f, 0);
    }

    Pixel ReadScreen(int x, int y)
    {
        std::array<uint8_t, 4> pixel{};
        m_Device->CaptureScreenshot(x, y, 1, 1, pixel.data());
        // Alpha is dropped, so the comparisons cover colour alone.
        return Pixel{pixel[0], pixel[1], pixel[2]};
    }

    static bool Near(const Pixel& actual, const Pixel& expected)
    {
        // Allows a difference of 3 out of 255 per channel for rounding: 0.5 may read back as 127
        // or 128. The first channel beyond that reports the pixel that was read, which a bare
        // false would hide.
        for (int i = 0; i < 3; ++i)
            if (std::abs(actual[size_t(i)] - expected[size_t(i)]) > 3)
            {
                ADD_FAILURE() << "read (" << actual[0] << ", " << actual[1] << ", " << actual[2] << ")";
                return false;
            }
        return true;
    }

    // A camera over the whole screen, the current one (temporaries take its size).
    Camera& MakeCurrentCamera()
    {
        GameObject* owner = Make<GameObject>();
        // The transform goes on first, so the owner has one by the time the camera is attached.
        owner->AddComponentInternal(Make<Transform>());
        Camera* camera = Make<Camera>();
        camera->ResetToDefaults();
        owner->AddComponentInternal(camera);
        GetCameraRegistry().SetCurrentCamera(camera);
        return *camera;
    }

    GUITexture& MakeElement(Texture* texture, const Vector3f& position, const Vector3f& scale, const ColorRGBAf& color)
    {
        GameObject* owner = Make<GameObject>();
        Transform* transform = Make<Transform>();
        owner->AddComponentInternal(transform);
        GUITexture* element = Make<GUITexture>();
        owner->AddComponentInternal(element);
        transform->SetLocalPosition(position);
        transform->SetLocalScale(scale);
        element->SetTexture(texture);
        element->SetColor(color);
        // Activation comes last, when the element already has its place, texture and colour.
        owner->Activate();
        return *element;
    }

    GfxDeviceGLES* m_Device = nullptr;
    int m_Width = 0;
    int m_Height = 0;
    ShaderPassContext m_Context{kMemTempAlloc};

private:
    std::vector<Object*> m_Made;
    ScriptMapper* m_Mapper = nullptr;
    DeviceCapabilities m_SavedCaps;
};
}

TEST_F(ImageFilterPixelsMesaTest, ABlitDrawsTheChosenPassesAndRefusesAPassOutOfRange)
{
    Material* material = MakeMaterial("Shader \"Test/TwoPasses\" {\nSubShader {" + SolidPass("1.0, 0.0, 0.0, 1.0") +
                                      SolidPass("0.0, 0.0, 1.0, 1.0") + "\n}\n}\n");
    // Fixes what the cases rely on: valid passes are 0 and 1, and 3 is out of range.
    ASSERT_EQ(material->GetPassCount(), 2);
    struct Case
    {
        int pass;
        Pixel expected;
    };
    // Pass -1 adds red and blue to magenta, pass 1 draws blue alone, and the refused pass 3 leaves
    // the black of the clear.
    const Case cases[] = {{-1, {255, 0, 255}}, {1, {0, 0, 255}}, {3, {0, 0, 0}}};
    for (const Case& c : cases)
    {
        // Cleared for each case because the passes add to what is there; otherwise the magenta of
        // the first case would carry over.
        ClearScreen(ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f));
        GraphicsBlit(m_Context, nullptr, nullptr, *material, c.pass, true, -1, Vector2f(1.0f, 1.0f), Vector2f(0.0f, 0.0f));
        EXPECT_TRUE(Near(ReadScreen(m_Width / 2, m_Height / 2), c.expected)) << "pass " << c.pass;
    }
    // Matches the start and end of the message, leaving out the material's name in between.
    // Exactly one match also shows that the two valid cases logged no such refusal.
    const auto invalid = std::count_if(Logged().begin(), Logged().end(), [](const std::string& message) {
        return message.starts_with("Invalid pass number (3) for Graphics.Blit (Material \"") && message.ends_with("\" with 2 passes)");
    });
    EXPECT_EQ(invalid, 1);
}

TEST_F(ImageFilterPixelsMesaTest, ASourceRenderedUpsideDownIsSampledFlipped)
{
    // The first row is the bottom one, so a plain copy shows red at the bottom and green at the
    // top.
    Texture2D* stripes = MakeStripes(2, {{255, 0, 0, 255}, {0, 255, 0, 255}});
    ClearScreen(ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f));
    BlitCopy(m_Context, stripes, nullptr);
    const Pixel bottom = ReadScreen(m_Width / 2, 4), top = ReadScreen(m_Width / 2, m_Height - 4);
    EXPECT_TRUE(Near(bottom, {255, 0, 0}));
    EXPECT_TRUE(Near(top, {0, 255, 0}));

    // A negative vertical texel size marks the image as upside down. The pixels stay the same, yet
    // the next blit has to swap the two colours.
    stripes->SetTexelSize(stripes->GetTexelSizeX(), -stripes->GetTexelSizeY());
    // No clear is needed in between: the copy covers the screen and replaces the first result.
    BlitCopy(m_Context, stripes, nullptr);
    EXPECT_TRUE(Near(ReadScreen(m_Width / 2, 4), top));
    EXPECT_TRUE(Near(ReadScreen(m_Width / 2, m_Height - 4), bottom));
}

TEST_F(ImageFilterPixelsMesaTest, AnInvertingFilterLeavesTheInvertedImageOnScreen)
{
    // Needed before Prepare, whose temporary target takes its size from the current camera.
    MakeCurrentCamera();
    s_InvertMaterial = MakeMaterial(InvertShaderText());
    ImageFilters filters;
    filters.AddImageFilter(ImageFilter{s_InvertMaterial, &InvertFilter, false, false});
    // Creates the target the camera would draw into, which is why it can be checked and filled
    // before Run.
    filters.Prepare(false, false, 1);
    ASSERT_NE(filters.GetFirstTarget(), nullptr);
    // The camera's image: a colour in its first target.
    RenderTexture::SetActive(filters.GetFirstTarget());
    m_Device->Clear(kGfxClearColor | kGfxClearDepth, ColorRGBAf(0.2f, 0.4f, 0.6f, 1.0f), 1.0f, 0);
    // Makes the screen the target again and blackens it, so the colour checked below can only come
    // from the filter run.
    ClearScreen(ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f));

    filters.Run(m_Context, nullptr, false, false, false, false);
    // The input is (51, 102, 153) in bytes, and 255 minus each gives (204, 153, 102).
    EXPECT_TRUE(Near(ReadScreen(m_Width / 2, m_Height / 2), {204, 153, 102}));
    // Run gives the first target up, so a pointer taken before it must not be used afterwards.
    EXPECT_EQ(filters.GetFirstTarget(), nullptr);
}

TEST_F(ImageFilterPixelsMesaTest, AGUITextureCoversItsRectangleOfTheCamera)
{
    Texture2D* white = MakeStripes(4, {{255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}});
    GUITexture& element = MakeElement(white, Vector3f(0.5f, 0.5f, 0.0f), Vector3f(0.5f, 0.5f, 1.0f), ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f));
    ClearScreen(ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f));
    // The viewport matches the rectangle passed to Draw, so positions in that rectangle are also
    // screen pixels.
    m_Device->SetViewport(GfxRectInt{0, 0, 800, 600});
    element.Draw(Rectf{0.0f, 0.0f, 800.0f, 600.0f});
    struct Case
    {
        int x, y;
        bool covered;
    };
    // Centre 0.5 and scale 0.5 on 800 by 600 cover x 200 to 600 and y 150 to 450. The points lie
    // one or two pixels to either side of those edges, plus one in the middle.
    const Case cases[] = {{201, 151, true}, {598, 448, true}, {400, 300, true}, {198, 300, false},
                          {602, 300, false}, {400, 148, false}, {400, 452, false}};
    for (const Case& c : cases)
        EXPECT_EQ(ReadScreen(c.x, c.y)[0] > 200, c.covered) << c.x << ", " << c.y;
}

TEST_F(ImageFilterPixelsMesaTest, TheGUILayerDrawsElementsInTheOrderOfTheirZ)
{
    Camera& camera = MakeCurrentCamera();
    GUILayer* layer = Make<GUILayer>();
    Texture2D* white = MakeStripes(2, {{255, 255, 255, 255}, {255, 255, 255, 255}});
    // The element with the higher z is made first. Drawing in order of creation would leave red on
    // top, while drawing by rising z leaves blue there.
    MakeElement(white, Vector3f(0.5f, 0.5f, 2.0f), Vector3f(0.5f, 0.5f, 1.0f), ColorRGBAf(0.0f, 0.0f, 1.0f, 1.0f));
    MakeElement(white, Vector3f(0.5f, 0.5f, 1.0f), Vector3f(0.5f, 0.5f, 1.0f), ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f));
    ClearScreen(ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f));
    layer->Render(camera);
    EXPECT_TRUE(Near(ReadScreen(m_Width / 2, m_Height / 2), {0, 0, 255}));
    // The elements cover the middle half of the screen, so a corner pixel has to keep the clear
    // colour.
    EXPECT_TRUE(Near(ReadScreen(10, 10), {0, 0, 0}));
}

namespace
{
// A mip-mapped cube render texture of the given size with every face and level cleared to a colour.
RenderTexture* FillCube(RenderTexture& cube, int size, const ColorRGBAf& color)
{
    cube.SetWidth(size);
    cube.SetHeight(size);
    cube.SetDimension(kTexDimCube);
    cube.SetMipMap(true);
    // Levels are cleared one by one below; generating them from level 0 would overwrite that.
    cube.SetGenerateMips(false);
    EXPECT_TRUE(cube.Create());
    // Halves the size until it reaches 0: size 8 gives the four levels 8, 4, 2 and 1, size 16
    // gives five and size 1 just one.
    for (int level = 0; (size >> level) > 0; ++level)
        for (int face = 0; face < 6; ++face)
        {
            RenderTexture::SetActive(&cube, level, face);
            GetMainGfxDevice().Clear(kGfxClearColor, color, 1.0f, 0);
        }
    RenderTexture::SetActive(nullptr);
    return &cube;
}

Pixel ReadCube(RenderTexture& cube, int level, int face)
{
    // Reads the first pixel of the chosen face and level, which is enough for images of one
    // colour. The probe test passes face -1 to read a plain 2D texture.
    RenderTexture::SetActive(&cube, level, face);
    uint8_t pixel[4] = {};
    PixelImageView image(1, 1, 4, kTexFormatRGBA32, pixel);
    GetMainGfxDevice().ReadbackImage(image, 0, 0, 1, 1, 0, 0);
    // Unbinds the texture again, so later drawing doesn't land in the cube by accident.
    RenderTexture::SetActive(nullptr);
    return Pixel{pixel[0], pixel[1], pixel[2]};
}
}

TEST_F(ImageFilterPixelsMesaTest, CubeBlendMixesEveryFaceAndLevelWithTheFactorClamped)
{
    RenderTexture* red = FillCube(*Make<RenderTexture>(), 8, ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f));
    RenderTexture* blue = FillCube(*Make<RenderTexture>(), 8, ColorRGBAf(0.0f, 0.0f, 1.0f, 1.0f));
    RenderTexture* mixed = FillCube(*Make<RenderTexture>(), 8, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f));
    struct Case
    {
        float factor;
        Pixel expected;
    };
    // A factor of 0.25 leaves 0.75 * 255 = 191 of red and adds 64 of blue. 1.7 is limited to 1,
    // pure blue, and -0.2 to 0, pure red.
    const Case cases[] = {{0.25f, {191, 0, 64}}, {1.7f, {0, 0, 255}}, {-0.2f, {255, 0, 0}}};
    for (const Case& c : cases)
    {
        ASSERT_TRUE(CubeBlend(red, blue, *mixed, c.factor));
        // The size 8 cube has four levels. The target is reused between cases, but each expects
        // another colour, so a face or level that wasn't written would still show the old one.
        for (int level = 0; level < 4; ++level)
            for (int face = 0; face < 6; ++face)
                EXPECT_TRUE(Near(ReadCube(*mixed, level, face), c.expected)) << c.factor << " level " << level << " face " << face;
    }
}

TEST_F(ImageFilterPixelsMesaTest, BlurringAOnePixelCaptureChangesNothing)
{
    RenderTexture* capture = FillCube(*Make<RenderTexture>(), 1, ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f));
    RenderTexture* scratch = FillCube(*Make<RenderTexture>(), 1, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f));
    // A one-pixel image has nothing to blur: the call returns 0 and the capture keeps its green
    // although the scratch cube is black.
    EXPECT_EQ(CubeBlur(capture, scratch, 1, 63, 2, ~0u, true), 0);
    EXPECT_TRUE(Near(ReadCube(*capture, 0, 0), {0, 255, 0}));
    // A missing source is reported as -1, distinct from the 0 for nothing to do.
    EXPECT_EQ(CubeBlur(nullptr, scratch, 1, 63, 1, 1, false), -1);
}

TEST_F(ImageFilterPixelsMesaTest, AUniformCaptureStaysUniformThroughBothBlurSteps)
{
    RenderTexture* capture = FillCube(*Make<RenderTexture>(), 16, ColorRGBAf(0.0f, 0.5f, 1.0f, 1.0f));
    RenderTexture* scratch = FillCube(*Make<RenderTexture>(), 16, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(CubeBlur(capture, scratch, 1, 63, 1, 1, false), 0);
    // The same arguments returned 0 for a one-pixel cube; at size 16 this second step returns 1.
    // It follows the first step on the same pair of cubes.
    EXPECT_EQ(CubeBlur(capture, scratch, 1, 63, 2, ~0u, true), 1);
    // Averaging equal colours gives the same colour, so a darker result would mean that black from
    // the scratch cube had leaked in. Size 16 has five levels.
    for (int level = 0; level < 5; ++level)
        EXPECT_TRUE(Near(ReadCube(*capture, level, 2), {0, 128, 255})) << level;
}

namespace
{
// A realtime probe rendered at once in an empty scene with a quality level that allows realtime
// probes: what it captures is the background its camera clears each face (or its plane) to.
class RealtimeProbePixelsMesaTest : public ImageFilterPixelsMesaTest
{
protected:
    void SetUp() override
    {
        ImageFilterPixelsMesaTest::SetUp();
        // A skip inside the base SetUp returns from that function alone, so this one has to check
        // for the missing device itself.
        if (m_Device == nullptr)
            return;
        // Read before the new quality settings are made, so it is the former occupant that gets
        // restored.
        m_PreviousQuality = GetManagerTable().Get(QualitySettings::kManagerTableSlot);
        QualitySettings* quality = Make<QualitySettings>();
        QualitySetting level;
        level.realtimeReflectionProbes = true;
        // Leaves exactly one level, with realtime probes allowed, which makes index 0 the one in
        // force.
        quality->GetLevelsForEditing().assign(1, level);
        quality->SetCurrentIndex(0);
        GetManagerTable().Set(QualitySettings::kManagerTableSlot, quality);
        m_Probe.name = "Probe";
        m_Probe.mode = ReflectionProbeRecord::kModeRealtime;
        // 16 pixels give a mip chain of five levels: 16, 8, 4, 2 and 1.
        m_Probe.resolution = 16;
        m_Probe.hdr = false;
        m_Probe.clearFlags = Camera::kClearSolidColor;
        // Differs from black in two channels and reads back as (0, 128, 255), so a face that was
        // never cleared stands out.
        m_Probe.backgroundColor = ColorRGBAf(0.0f, 0.5f, 1.0f, 1.0f);
    }
    void TearDown() override
    {
        if (m_Device != nullptr)
        {
            // The probe leaves the manager before its texture is freed, and all of this happens
            // before the base TearDown destroys the device.
            m_Manager.RemoveProbe(m_Probe);
            if (m_Probe.realtimeTexture != nullptr)
                Object::DestroyAndFree(m_Probe.realtimeTexture);
            m_Manager.FreeRenderStates(true);
            // The manager makes its own camera for probes; it goes together with its game object.
            if (Camera* camera = m_Manager.GetProbeCamera())
                DestroyGameObjectHierarchy(camera->GetGameObject());
            // Put back before the base TearDown frees the quality settings made in SetUp.
            GetManagerTable().Set(QualitySettings::kManagerTableSlot, m_PreviousQuality);
        }
        // Runs for skipped tests too, where it returns at once because there is no device.
        ImageFilterPixelsMesaTest::TearDown();
    }

    // What the probe's rendering logged; the script class lookups of the first camera made in the
    // process are not the probe's.
    static std::vector<std::string> ProbeMessages()
    {
        std::vector<std::string> messages;
        std::copy_if(Logged().begin(), Logged().end(), std::back_inserter(messages),
                     [](const std::string& message) { return !message.starts_with("Unable to find"); });
        return messages;
    }

    void RenderNow()
    {
        // The order matters: the probe is added, then its rendering is requested, and
        // ProcessRequests carries the request out. Without time slicing the whole update is done
        // when this returns.
        m_Manager.AddProbe(m_Probe);
        m_Manager.RenderProbe(m_Probe, ReflectionProbeRecord::kTimeSlicingNone, kInstanceIDNone, 0);
        m_Manager.ProcessRequests();
    }

    GameManager* m_PreviousQuality = nullptr;
    ReflectionProbes m_Manager;
    ReflectionProbeRecord m_Probe;
};
}

TEST_F(RealtimeProbePixelsMesaTest, ACubeProbeCapturesItsBackgroundIntoEveryFaceAndLevel)
{
    RenderNow();
    ASSERT_TRUE(m_Probe.realtimeTextureValid);
    ASSERT_NE(m_Probe.realtimeTexture, nullptr);
    // Shows that the update finished within RenderNow and left nothing for a later frame.
    EXPECT_FALSE(m_Probe.updatePending);
    EXPECT_EQ(m_Probe.realtimeTexture->GetDimension(), kTexDimCube);
    // The background was cleared at level 0 of each face; the smaller levels have to show the same
    // colour, down to the single pixel of level 4.
    for (int level = 0; level < 5; ++level)
        for (int face = 0; face < 6; ++face)
            EXPECT_TRUE(Near(ReadCube(*m_Probe.realtimeTexture, level, face), {0, 128, 255})) << "level " << level << " face " << face;
    // Comparing with an empty list prints any unexpected messages when the test fails.
    EXPECT_EQ(ProbeMessages(), std::vector<std::string>{});
}

// On OpenGL ES 3 a cube probe's textures keep their mip chain, so its update convolves the capture
// instead of skipping both blur steps.
TEST_F(RealtimeProbePixelsMesaTest, OnOpenGLES3ACubeProbesTextureKeepsItsMipChain)
{
    RenderNow();
    ASSERT_NE(m_Probe.realtimeTexture, nullptr);
    EXPECT_TRUE(m_Probe.realtimeTexture->GetMipMap());
    // Matches the resolution of 16 from SetUp: five levels down to one pixel.
    EXPECT_EQ(m_Probe.realtimeTexture->GetMipmapCount(), 5);
}

TEST_F(RealtimeProbePixelsMesaTest, APlanarProbeCapturesItsBackgroundIntoItsTexture)
{
    // Set before RenderNow, since the type decides what kind of texture the probe gets: a 2D one
    // here instead of a cube.
    m_Probe.type = ReflectionProbeRecord::kTypePlanar;
    // Replaces the colour from SetUp with one that has red and blue exchanged, so swapped channels
    // would be noticed.
    m_Probe.backgroundColor = ColorRGBAf(1.0f, 0.5f, 0.0f, 1.0f);
    RenderNow();
    ASSERT_TRUE(m_Probe.realtimeTextureValid);
    EXPECT_EQ(m_Probe.realtimeTexture->GetDimension(), kTexDim2D);
    // Face -1 selects the texture as a whole, as a 2D texture has no cube faces.
    EXPECT_TRUE(Near(ReadCube(*m_Probe.realtimeTexture, 0, -1), {255, 128, 0}));
    EXPECT_EQ(ProbeMessages(), std::vector<std::string>{});
}
