#include "Classes/UI/SplashScreenDrawing.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <new>
#include <optional>
#include <thread>
#include <utility>

#include "Classes/Quorl/DisplayManager.h"
#include "Classes/Quorl/GlesHelper.h"
#include "Classes/Quorl/PlayerLayerDrawing.h"
#include "Classes/UI/ActivityIndicator.h"
#include "Classes/UI/SplashScreen.h"
#include "Platform/App/UIScreen.h"
#include "Platform/App/UIWindow.h"
#include "Platform/App/VideoBackend.h"
#include "Platform/Metal/MTLTexture.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Image/PngDecoder.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"
#include "Runtime/Player/Shell/ShellRenderSurfaces.h"

namespace
{
constexpr int kSplashBytesPerPixel = 4;
constexpr int kSpinnerSpokes = 12;
constexpr float kSplashPi = 3.14159265f;
SplashPresentedObserver s_SplashObserver = nullptr;

// The platform's spinner sizes in points: the large white one, then the small white and gray ones.
float SpinnerDiameterPoints(int style) { return style == 0 ? 37.0f : 20.0f; }
uint8_t SpinnerGray(int style) { return style == 2 ? 128 : 255; }

// Whether the pixel at (dx, dy) from the centre lies on a spoke, and that spoke's index counted
// clockwise from the top.
bool OnSpoke(float dx, float dy, float radius, int* spoke)
{
    const float distance = std::sqrt(dx * dx + dy * dy);
    if (distance < radius * 0.45f || distance > radius)
        return false;
    const float angle = std::atan2(dx, -dy);
    const float step = 2.0f * kSplashPi / kSpinnerSpokes;
    const int nearest = static_cast<int>(std::lround(angle / step));
    const float off = angle - nearest * step;
    if (std::fabs(std::sin(off) * distance) > radius * 0.09f)
        return false;
    *spoke = (nearest + kSpinnerSpokes) % kSpinnerSpokes;
    return true;
}

// Spokes fade from the leading one, as the turning spinner shows them.
void DrawSpinner(SplashPicture& picture, int style, float scale)
{
    const float radius = SpinnerDiameterPoints(style) * scale * 0.5f;
    const float centreX = picture.width * 0.5f;
    const float centreY = picture.height * 0.5f;
    const int firstRow = std::max(0, static_cast<int>(centreY - radius));
    const int endRow = std::min(picture.height, static_cast<int>(centreY + radius) + 1);
    const int firstColumn = std::max(0, static_cast<int>(centreX - radius));
    const int endColumn = std::min(picture.width, static_cast<int>(centreX + radius) + 1);
    const float gray = SpinnerGray(style);
    for (int y = firstRow; y < endRow; ++y)
        for (int x = firstColumn; x < endColumn; ++x)
        {
            int spoke = 0;
            if (!OnSpoke(x + 0.5f - centreX, y + 0.5f - centreY, radius, &spoke))
                continue;
            const float alpha = 1.0f - static_cast<float>(spoke) / kSpinnerSpokes * 0.75f;
            uint8_t* pixel = &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * kSplashBytesPerPixel];
            for (int channel = 0; channel < 3; ++channel)
                pixel[channel] = static_cast<uint8_t>(std::lround(pixel[channel] * (1.0f - alpha) + gray * alpha));
        }
}

void FillOpaqueBlack(SplashPicture& picture)
{
    for (size_t alpha = 3; alpha < picture.rgba.size(); alpha += kSplashBytesPerPixel)
        picture.rgba[alpha] = 255;
}

// Nearest-neighbour stretch of the image's colour over the whole, opaque picture. Every row of the
// picture reads the same source columns, so their byte offsets are found once.
void StretchOver(const SplashPicture& image, SplashPicture& picture)
{
    std::vector<size_t> sourceColumnOffsets(static_cast<size_t>(picture.width));
    for (int x = 0; x < picture.width; ++x)
        sourceColumnOffsets[x] = static_cast<size_t>(std::min(image.width - 1, x * image.width / picture.width)) * kSplashBytesPerPixel;
    for (int y = 0; y < picture.height; ++y)
    {
        const int sourceRow = std::min(image.height - 1, y * image.height / picture.height);
        const uint8_t* source = &image.rgba[static_cast<size_t>(sourceRow) * image.width * kSplashBytesPerPixel];
        uint8_t* pixel = &picture.rgba[static_cast<size_t>(y) * picture.width * kSplashBytesPerPixel];
        for (int x = 0; x < picture.width; ++x, pixel += kSplashBytesPerPixel)
        {
            std::copy_n(source + sourceColumnOffsets[x], 3, pixel);
            pixel[3] = 255;
        }
    }
}

// Rows of RGBA pixels are whole words, so any unpack alignment the device left reads them right.
uint32_t UploadPicture(const SplashPicture& picture, const std::vector<uint8_t>& rgba)
{
    GLuint texture = 0;
    GLES_CHK(glGenTextures(1, &texture));
    GLES_CHK(glBindTexture(GL_TEXTURE_2D, texture));
    GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST));
    GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST));
    GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
    GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
    GLES_CHK(glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data()));
    return texture;
}

// GL counts rows from the bottom. The copy is appended row by row rather than written over zeros:
// the picture fills the screen, and zeroing it first was a second pass over every byte.
std::vector<uint8_t> BottomRowFirst(const SplashPicture& picture)
{
    const size_t rowBytes = static_cast<size_t>(picture.width) * kSplashBytesPerPixel;
    std::vector<uint8_t> rows;
    rows.reserve(picture.rgba.size());
    for (int row = picture.height - 1; row >= 0; --row)
    {
        const auto first = picture.rgba.begin() + static_cast<std::ptrdiff_t>(row * rowBytes);
        rows.insert(rows.end(), first, first + static_cast<std::ptrdiff_t>(rowBytes));
    }
    return rows;
}

// The framebuffer bindings, the texture of unit 0 and the scissor test, read before the copy and
// written back after.
class SavedCopyGLState
{
public:
    SavedCopyGLState()
    {
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &m_ReadFramebuffer);
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &m_DrawFramebuffer);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &m_ActiveTexture);
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &m_Texture);
        m_Scissor = glIsEnabled(GL_SCISSOR_TEST);
    }
    ~SavedCopyGLState()
    {
        m_Scissor ? glEnable(GL_SCISSOR_TEST) : glDisable(GL_SCISSOR_TEST);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(m_Texture));
        glActiveTexture(static_cast<GLenum>(m_ActiveTexture));
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(m_DrawFramebuffer));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(m_ReadFramebuffer));
    }
    SavedCopyGLState(const SavedCopyGLState&) = delete;
    SavedCopyGLState& operator=(const SavedCopyGLState&) = delete;

private:
    GLint m_ReadFramebuffer = 0, m_DrawFramebuffer = 0, m_ActiveTexture = 0, m_Texture = 0;
    GLboolean m_Scissor = GL_FALSE;
};

// The picture has the screen buffer's size: uploaded bottom row first, it is copied in with a blit
// that neither scales nor flips, which drivers do as a plain copy (a textured draw would first
// compile its shaders, on Mesa's software rasteriser a good part of a short start).
void CopyPictureIntoScreenBuffer(const SplashPicture& picture, const std::vector<uint8_t>& bottomRowFirst, const QuorlDisplaySurfaceGLES& surface)
{
    SavedCopyGLState saved;
    const GLuint texture = UploadPicture(picture, bottomRowFirst);
    GLuint framebuffer = 0;
    GLES_CHK(glGenFramebuffers(1, &framebuffer));
    GLES_CHK(glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer));
    GLES_CHK(glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0));
    GLES_CHK(glBindFramebuffer(GL_DRAW_FRAMEBUFFER, surface.systemFramebuffer));
    GLES_CHK(glDisable(GL_SCISSOR_TEST));
    GLES_CHK(glBlitFramebuffer(0, 0, picture.width, picture.height, 0, 0, picture.width, picture.height, GL_COLOR_BUFFER_BIT, GL_NEAREST));
    GLES_CHK(glDeleteFramebuffers(1, &framebuffer));
    GLES_CHK(glDeleteTextures(1, &texture));
}

// OpenGL ES 2 has no blit: the picture is drawn over the screen.
bool DrawPictureIntoScreenBuffer(const SplashPicture& picture, QuorlDisplaySurfaceGLES& surface)
{
    GLuint texture = 0;
    const PictureSource wholeScreen = [&](PlayerPictureDrawer&, float width, float height, PlayerLayerRect* rect) {
        *rect = {0.0f, 0.0f, width, height};
        texture = UploadPicture(picture, picture.rgba);
        return texture;
    };
    const bool drawn = DrawPictureOverScreenGLES(surface, wholeScreen, UIColor::Black());
    GLES_CHK(glDeleteTextures(1, &texture));
    return drawn;
}

// What a splash picture is made of: equal recipes make equal pictures.
struct SplashRecipe
{
    std::string imagePath;
    int width = 0;
    int height = 0;
    int spinnerStyle = -1;
    float scale = 1.0f;

    bool operator==(const SplashRecipe&) const = default;
};

SplashRecipe ShownSplashRecipe(const SplashScreen& splash, int screenWidth, int screenHeight)
{
    const ActivityIndicator* indicator = ActivityIndicator::Instance();
    return SplashRecipe{splash.GetImagePath(), screenWidth, screenHeight, indicator != nullptr ? indicator->GetStyle() : -1,
                        UIScreen::MainScreen().GetScale()};
}

// The picture, and its rows bottom first as OpenGL ES 3 uploads them when they were made with it.
struct ComposedSplash
{
    SplashPicture picture;
    std::vector<uint8_t> bottomRowFirst;
};

// A screen's picture is as large as the screen: on a device short of that much memory nothing is
// composed (and nothing shown), on whichever thread it was asked for.
std::optional<ComposedSplash> Compose(const SplashRecipe& recipe, bool turnRowsOver)
{
    try
    {
        SplashPicture image;
        DecodeLaunchImage(recipe.imagePath, &image);
        ComposedSplash composed{ComposeSplashPicture(image, recipe.width, recipe.height, recipe.spinnerStyle, recipe.scale), {}};
        if (turnRowsOver)
            composed.bottomRowFirst = BottomRowFirst(composed.picture);
        return composed;
    }
    catch (const std::bad_alloc&)
    {
        return std::nullopt;
    }
}

// The picture composed on a helper thread while the engine starts its graphics, for the present
// that asks for the same recipe; any other present composes its own. The helper also turns its
// rows over for the upload, a copy of the whole screen that the present need not make then.
class SplashComposedAhead
{
public:
    ~SplashComposedAhead() { Forget(); }

    void Begin(SplashRecipe recipe)
    {
        Forget();
        m_Recipe = std::move(recipe);
        // Until it is joined only the helper touches the picture, and only the main thread the rest.
        m_Composing = std::thread([this] { m_Composed = Compose(m_Recipe, true); });
    }

    // The picture begun for this recipe, once composed; nothing when none was begun for it.
    std::optional<ComposedSplash> Take(const SplashRecipe& recipe)
    {
        if (!m_Composing.joinable())
            return std::nullopt;
        m_Composing.join();
        std::optional<ComposedSplash> taken;
        if (recipe == m_Recipe)
            taken = std::move(m_Composed);
        m_Composed.reset();
        return taken;
    }

    void Forget()
    {
        if (m_Composing.joinable())
            m_Composing.join();
        m_Composed.reset();
    }

private:
    SplashRecipe m_Recipe;
    std::thread m_Composing;
    std::optional<ComposedSplash> m_Composed;
};

SplashComposedAhead s_ComposedAhead;

std::optional<ComposedSplash> ComposeShownSplash(const SplashScreen& splash, int screenWidth, int screenHeight)
{
    const SplashRecipe recipe = ShownSplashRecipe(splash, screenWidth, screenHeight);
    std::optional<ComposedSplash> composed = s_ComposedAhead.Take(recipe);
    if (!composed)
        composed = Compose(recipe, false);
    if (!composed)
        ErrorString("The splash screen of " + std::to_string(screenWidth) + "x" + std::to_string(screenHeight) +
                    " pixels is not shown: there is not the memory for its picture.");
    return composed;
}

void NotifyPresented(const SplashPicture& picture)
{
    if (s_SplashObserver != nullptr)
        s_SplashObserver(picture);
}

bool PresentSplashGLES(const SplashScreen& splash, QuorlDisplaySurfaceGLES& surface)
{
    if (surface.systemFramebuffer == 0 || surface.context == nullptr)
        return false;
    std::optional<ComposedSplash> composed = ComposeShownSplash(splash, static_cast<int>(surface.systemWidth), static_cast<int>(surface.systemHeight));
    if (!composed)
        return false;
    const SplashPicture& picture = composed->picture;
    ContextScope scope(surface);
    if (surface.context->GetAPI() > apiOpenGLES2)
        CopyPictureIntoScreenBuffer(picture, composed->bottomRowFirst.empty() ? BottomRowFirst(picture) : std::move(composed->bottomRowFirst), surface);
    else if (!DrawPictureIntoScreenBuffer(picture, surface))
        return false;
    NotifyPresented(picture);
    PresentScreenGLES(surface);
    return true;
}

// Drawables are BGRA.
void WritePictureIntoDrawable(const SplashPicture& picture, MTLTexture& target)
{
    std::vector<uint8_t> bgra(picture.rgba);
    for (size_t i = 0; i < bgra.size(); i += kSplashBytesPerPixel)
        std::swap(bgra[i], bgra[i + 2]);
    target.replaceRegion(MTLRegionMake2D(0, 0, static_cast<uint64_t>(picture.width), static_cast<uint64_t>(picture.height)), 0, bgra.data(),
                         static_cast<uint64_t>(picture.width) * kSplashBytesPerPixel);
}

struct SplashPresentation
{
    const SplashScreen& splash;
    QuorlDisplaySurfaceMTL& surface;
    bool presented = false;
};

// The drawable is shown in the window only by a thread that owns the device, which outside a
// frame the main thread does not.
bool PresentSplashMTL(const SplashScreen& splash, QuorlDisplaySurfaceMTL& surface)
{
    SplashPresentation presentation {splash, surface};
    ShellRunOwningMetalDevice(
        [](void* userData) {
            SplashPresentation& p = *static_cast<SplashPresentation*>(userData);
            p.presented = PresentOnNextDrawableMTL(p.surface, [&p](MTLTexture& target) {
                const std::optional<ComposedSplash> composed =
                    ComposeShownSplash(p.splash, static_cast<int>(target.width()), static_cast<int>(target.height()));
                if (!composed)
                    return;
                WritePictureIntoDrawable(composed->picture, target);
                NotifyPresented(composed->picture);
            });
        },
        &presentation);
    return presentation.presented;
}
}

bool DecodeLaunchImage(const std::string& path, SplashPicture* image)
{
    *image = SplashPicture{};
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    PngDecoder decoder;
    decoder.SetMemorySource(bytes.data(), bytes.size());
    if (bytes.empty() || decoder.HasFailed() || decoder.GetWidth() <= 0 || decoder.GetHeight() <= 0)
        return false;
    std::vector<uint8_t> rgba(static_cast<size_t>(decoder.GetWidth()) * decoder.GetHeight() * kSplashBytesPerPixel);
    decoder.Decode(rgba.data(), decoder.GetWidth() * kSplashBytesPerPixel, false, kTexFormatRGBA32);
    if (decoder.HasFailed())
        return false;
    *image = SplashPicture{decoder.GetWidth(), decoder.GetHeight(), std::move(rgba)};
    return true;
}

SplashPicture ComposeSplashPicture(const SplashPicture& image, int screenWidth, int screenHeight, int spinnerStyle, float scale)
{
    SplashPicture picture{screenWidth, screenHeight, std::vector<uint8_t>(static_cast<size_t>(screenWidth) * screenHeight * kSplashBytesPerPixel)};
    if (image.rgba.empty())
        FillOpaqueBlack(picture);
    else
        StretchOver(image, picture);
    if (spinnerStyle >= 0)
        DrawSpinner(picture, spinnerStyle, scale);
    return picture;
}

namespace
{
bool HasOpenWindow(const DisplayConnection& display)
{
    return !IsVideoBackendRunning() || (display.GetWindow() != nullptr && display.GetWindow()->GetSystemWindowID() != 0);
}
} // namespace

void ComposeSplashAhead()
{
    const SplashScreen* splash = SplashScreen::Instance();
    const DisplayConnection* display = DisplayManager::Instance().GetMainDisplay();
    // Without a rendering API (a run without graphics) nothing will be presented, nor in a window
    // the window system did not open.
    if (splash == nullptr || display == nullptr || ShellGetSelectedRenderingAPI() == kShellRenderingAPINone || !HasOpenWindow(*display))
        return;
    const CGSize pixels = display->GetScreenSize();
    s_ComposedAhead.Begin(ShownSplashRecipe(*splash, static_cast<int>(pixels.width), static_cast<int>(pixels.height)));
}

void ForgetSplashComposedAhead()
{
    s_ComposedAhead.Forget();
}

bool PresentSplashOverMainDisplay()
{
    const SplashScreen* splash = SplashScreen::Instance();
    DisplayConnection* display = DisplayManager::Instance().GetMainDisplay();
    const QuorlDisplaySurfaceBase* surface = splash != nullptr && display != nullptr ? display->GetSurface() : nullptr;
    if (surface == nullptr)
        return false;
    return surface->api == apiMetal ? PresentSplashMTL(*splash, *display->GetSurfaceMTL()) : PresentSplashGLES(*splash, *display->GetSurfaceGLES());
}

void SetSplashPresentedObserver(SplashPresentedObserver observer)
{
    s_SplashObserver = observer;
}
