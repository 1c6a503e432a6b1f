/*
 * Draws the current video frame of a player layer over the whole main display and presents it, for
 * both rendering APIs. PresentPlayerLayerOverMainDisplay finds the frontmost player view and
 * branches on the surface's API. On OpenGL ES the frame becomes a texture and is drawn as one quad
 * into the system framebuffer, with the GL state that is changed put back afterwards. On Metal the
 * picture is composed in memory and copied into the next drawable. Both paths clear to the layer's
 * background colour and share PlacePlayerPicture for the picture's position.
 */
#include "Classes/Quorl/PlayerLayerDrawing.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "Classes/Quorl/CMVideoSampling.h"
#include "Classes/Quorl/DisplayManager.h"
#include "Classes/Quorl/GlesHelper.h"
#include "Platform/App/UIWindow.h"
#include "Platform/Media/AVPlayerLayer.h"
#include "Platform/Metal/CAMetalLayer.h"
#include "Platform/Metal/MTLCommandBuffer.h"
#include "Platform/Metal/MTLTexture.h"

namespace
{
// Written without a version line, so it is read as GLSL ES 1.00, which OpenGL ES 2 and 3 contexts
// both accept. Positions arrive already in clip space and need no matrix.
constexpr const char* kPictureVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
varying vec2 v_uv;
void main() { v_uv = a_uv; gl_Position = vec4(a_position, 0.0, 1.0); }
)";
constexpr const char* kPictureFragmentShader = R"(
precision mediump float;
varying vec2 v_uv;
uniform sampler2D u_picture;
void main() { gl_FragColor = texture2D(u_picture, v_uv); }
)";
// DrawPictureQuad uses these two numbers directly, so they must match the locations bound to the
// program before it is linked.
constexpr GLuint kPositionAttribute = 0;
constexpr GLuint kUVAttribute = 1;

GLuint CompilePictureShader(GLenum type, const char* source)
{
    const GLuint shader = glCreateShader(type);
    GLES_CHK(glShaderSource(shader, 1, &source, nullptr));
    GLES_CHK(glCompileShader(shader));
    return shader;
}
}

// The program, buffers and texture cache of one surface's context (current while it is made).
class PlayerPictureDrawer
{
public:
    // The given context must be current, since the GL objects are made in it. The pointer is kept
    // for the destructor, so the context has to outlive this object.
    explicit PlayerPictureDrawer(EAGLContext* context) : m_Context(context)
    {
        const GLuint vertex = CompilePictureShader(GL_VERTEX_SHADER, kPictureVertexShader);
        const GLuint fragment = CompilePictureShader(GL_FRAGMENT_SHADER, kPictureFragmentShader);
        program = glCreateProgram();
        GLES_CHK(glAttachShader(program, vertex));
        GLES_CHK(glAttachShader(program, fragment));
        // Attribute locations take effect at the next link, so both are bound before
        // glLinkProgram.
        GLES_CHK(glBindAttribLocation(program, kPositionAttribute, "a_position"));
        GLES_CHK(glBindAttribLocation(program, kUVAttribute, "a_uv"));
        GLES_CHK(glLinkProgram(program));
        // The shaders are still attached, so GL only marks them here and frees them together with
        // the program.
        GLES_CHK(glDeleteShader(vertex));
        GLES_CHK(glDeleteShader(fragment));
        pictureUniform = glGetUniformLocation(program, "u_picture");
        GLES_CHK(glGenBuffers(1, &vertexBuffer));
        // Vertex arrays are core from OpenGL ES 3 on. On ES 2 vertexArray stays 0, and the rest of
        // the drawing reads that 0 as a sign to leave vertex arrays and sampler objects alone.
        if (context->GetAPI() >= 3)
            GLES_CHK(glGenVertexArrays(1, &vertexArray));
        InitVideoSampling(&m_Sampling);
    }
    ~PlayerPictureDrawer()
    {
        ReleaseVideoSampling(&m_Sampling);
        // The surface may be torn down while another context is current, and GL names mean
        // something only in their own context, so it is made current before the deletes.
        ContextScope scope(m_Context);
        GLES_CHK(glDeleteProgram(program));
        GLES_CHK(glDeleteBuffers(1, &vertexBuffer));
        if (vertexArray != 0)
            GLES_CHK(glDeleteVertexArrays(1, &vertexArray));
    }
    PlayerPictureDrawer(const PlayerPictureDrawer&) = delete;
    PlayerPictureDrawer& operator=(const PlayerPictureDrawer&) = delete;

    // The texture of the frame, uploaded again only when the frame changed; 0 when none.
    GLuint TextureOf(const CMSampleBufferRef& frame)
    {
        if (frame == nullptr || m_Sampling.cvTextureCache == nullptr)
            return 0;
        // Handing in the same sample buffer again skips the upload and returns the texture sampled
        // last.
        if (frame != m_Uploaded)
        {
            size_t width = 0, height = 0;
            // The size reported here is not used; the placing reads it from the frame's image
            // buffer.
            SampleVideoBuffer(&m_Sampling, frame, &width, &height);
            m_Uploaded = frame;
        }
        return static_cast<GLuint>(GetLastSampledTexture(&m_Sampling));
    }

    GLuint program = 0;
    GLint pictureUniform = -1;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;

private:
    EAGLContext* m_Context;
    CMVideoSampling m_Sampling;
    // The frame last given to SampleVideoBuffer, which TextureOf compares with the next one.
    CMSampleBufferRef m_Uploaded;
};

namespace
{

// The GL state the drawing changes, read before and written back after.
class SavedPictureGLState
{
public:
    // Needs the context to be current, both here and when the destructor runs. Pass true only
    // where vertex arrays and sampler objects exist, as their queries are errors on OpenGL ES 2.
    explicit SavedPictureGLState(bool hasVertexArray) : m_HasVertexArray(hasVertexArray)
    {
        glGetIntegerv(GL_CURRENT_PROGRAM, &m_Program);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &m_ArrayBuffer);
        // The active unit is read before switching to unit 0. The texture and sampler queries
        // below answer for the active unit, and unit 0 is the one the picture is drawn with.
        glGetIntegerv(GL_ACTIVE_TEXTURE, &m_ActiveTexture);
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &m_Texture);
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &m_Framebuffer);
        glGetIntegerv(GL_VIEWPORT, m_Viewport.data());
        glGetFloatv(GL_COLOR_CLEAR_VALUE, m_ClearColour.data());
        glGetBooleanv(GL_COLOR_WRITEMASK, m_ColourMask.data());
        if (m_HasVertexArray)
        {
            glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &m_VertexArray);
            glGetIntegerv(GL_SAMPLER_BINDING, &m_Sampler);
        }
        for (size_t i = 0; i < kCapabilities.size(); ++i)
            m_Enabled[i] = glIsEnabled(kCapabilities[i]);
    }
    ~SavedPictureGLState()
    {
        for (size_t i = 0; i < kCapabilities.size(); ++i)
            m_Enabled[i] ? glEnable(kCapabilities[i]) : glDisable(kCapabilities[i]);
        if (m_HasVertexArray)
        {
            glBindVertexArray(static_cast<GLuint>(m_VertexArray));
            glBindSampler(0, static_cast<GLuint>(m_Sampler));
        }
        glColorMask(m_ColourMask[0], m_ColourMask[1], m_ColourMask[2], m_ColourMask[3]);
        glClearColor(m_ClearColour[0], m_ClearColour[1], m_ClearColour[2], m_ClearColour[3]);
        glViewport(m_Viewport[0], m_Viewport[1], m_Viewport[2], m_Viewport[3]);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(m_Framebuffer));
        // Unit 0 is still active at this point, so the texture returns to the unit it was read
        // from; only then is the earlier active unit restored. Swapping the two lines would bind
        // it to the wrong unit.
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(m_Texture));
        glActiveTexture(static_cast<GLenum>(m_ActiveTexture));
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(m_ArrayBuffer));
        glUseProgram(static_cast<GLuint>(m_Program));
    }
    SavedPictureGLState(const SavedPictureGLState&) = delete;
    SavedPictureGLState& operator=(const SavedPictureGLState&) = delete;

    // Off while the picture is drawn.
    static constexpr std::array<GLenum, 5> kCapabilities{GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE, GL_SCISSOR_TEST, GL_STENCIL_TEST};

private:
    bool m_HasVertexArray;
    GLint m_Program = 0, m_ArrayBuffer = 0, m_ActiveTexture = 0, m_Texture = 0, m_Framebuffer = 0, m_VertexArray = 0, m_Sampler = 0;
    std::array<GLint, 4> m_Viewport{};
    std::array<GLfloat, 4> m_ClearColour{};
    std::array<GLboolean, 4> m_ColourMask{};
    // Entry i belongs to kCapabilities[i].
    std::array<GLboolean, kCapabilities.size()> m_Enabled{};
};

void DrawPictureQuad(const PlayerPictureDrawer& drawer, GLuint texture, const PlayerLayerRect& rect, float screenWidth, float screenHeight)
{
    // Pixels from the top left to clip space; the frame's first row is its top.
    const float left = rect.x / screenWidth * 2.0f - 1.0f;
    const float right = (rect.x + rect.width) / screenWidth * 2.0f - 1.0f;
    const float top = 1.0f - rect.y / screenHeight * 2.0f;
    const float bottom = 1.0f - (rect.y + rect.height) / screenHeight * 2.0f;
    // Four vertices of x, y, u, v in strip order: top left, top right, bottom left, bottom right.
    const std::array<GLfloat, 16> vertices{left, top, 0, 0, right, top, 1, 0, left, bottom, 0, 1, right, bottom, 1, 1};
    if (drawer.vertexArray != 0)
    {
        // Binding the drawer's own vertex array keeps the attribute setup below out of the
        // engine's. A sampler object left on unit 0 would override the texture's own filtering and
        // wrapping, so it is unbound.
        GLES_CHK(glBindVertexArray(drawer.vertexArray));
        GLES_CHK(glBindSampler(0, 0));
    }
    GLES_CHK(glBindBuffer(GL_ARRAY_BUFFER, drawer.vertexBuffer));
    GLES_CHK(glBufferData(GL_ARRAY_BUFFER, sizeof(vertices), vertices.data(), GL_STREAM_DRAW));
    GLES_CHK(glEnableVertexAttribArray(kPositionAttribute));
    GLES_CHK(glEnableVertexAttribArray(kUVAttribute));
    // One vertex is 4 floats, 16 bytes; the position starts at byte 0 and the texture coordinate
    // at byte 8. The pointers are offsets into the buffer bound above, so that binding has to come
    // first.
    GLES_CHK(glVertexAttribPointer(kPositionAttribute, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(GLfloat), nullptr));
    GLES_CHK(glVertexAttribPointer(kUVAttribute, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(GLfloat),
                                   reinterpret_cast<const void*>(2 * sizeof(GLfloat))));
    GLES_CHK(glUseProgram(drawer.program));
    // The sampler reads unit 0, which SavedPictureGLState has made active, so the texture bound
    // next is the one drawn.
    GLES_CHK(glUniform1i(drawer.pictureUniform, 0));
    GLES_CHK(glBindTexture(GL_TEXTURE_2D, texture));
    GLES_CHK(glDrawArrays(GL_TRIANGLE_STRIP, 0, 4));
    if (drawer.vertexArray == 0)
    {
        // Without vertex arrays the attributes are the context's: leave them off for the device.
        GLES_CHK(glDisableVertexAttribArray(kPositionAttribute));
        GLES_CHK(glDisableVertexAttribArray(kUVAttribute));
    }
}
}

// Returns the picture's rectangle in screen pixels, centred. A 200x100 picture on a 400x400 screen
// has scales 2 and 4: aspect fill takes 4 and gives 800x400 at (-200, 0), cropped at the sides,
// while other gravities except plain resize take 2 and give 400x200 at (0, 100), with bars above
// and below.
PlayerLayerRect PlacePlayerPicture(float pictureWidth, float pictureHeight, float screenWidth, float screenHeight, const char* gravity)
{
    // A picture without a size also fills the screen, which keeps the divisions below away from
    // zero.
    if (std::strcmp(gravity, AVLayerVideoGravityResize) == 0 || pictureWidth <= 0.0f || pictureHeight <= 0.0f)
        return {0.0f, 0.0f, screenWidth, screenHeight};
    const float widthScale = screenWidth / pictureWidth;
    const float heightScale = screenHeight / pictureHeight;
    const float scale = std::strcmp(gravity, AVLayerVideoGravityResizeAspectFill) == 0 ? std::max(widthScale, heightScale)
                                                                                         : std::min(widthScale, heightScale);
    const float width = pictureWidth * scale;
    const float height = pictureHeight * scale;
    return {(screenWidth - width) * 0.5f, (screenHeight - height) * 0.5f, width, height};
}

// The surface's context must be current. Returns false only when there is no system framebuffer or
// context; if the source has no texture, the background alone is drawn and the result is still
// true.
bool DrawPictureOverScreenGLES(QuorlDisplaySurfaceGLES& surface, const PictureSource& source, const UIColor& background)
{
    if (surface.systemFramebuffer == 0 || surface.context == nullptr)
        return false;
    // Made on first use and kept with the surface, so later frames reuse the program and buffers.
    if (surface.playerPictureDrawer == nullptr)
        surface.playerPictureDrawer = std::make_shared<PlayerPictureDrawer>(surface.context.get());
    PlayerPictureDrawer& drawer = *surface.playerPictureDrawer;
    // Lives until the function returns, so its destructor restores the state after the quad is
    // drawn. It comes after the drawer because it needs to know whether there is a vertex array.
    SavedPictureGLState saved(drawer.vertexArray != 0);
    const auto screenWidth = static_cast<float>(surface.systemWidth);
    const auto screenHeight = static_cast<float>(surface.systemHeight);
    GLES_CHK(glBindFramebuffer(GL_DRAW_FRAMEBUFFER, surface.systemFramebuffer));
    GLES_CHK(glViewport(0, 0, static_cast<GLsizei>(surface.systemWidth), static_cast<GLsizei>(surface.systemHeight)));
    // This must precede the clear: a scissor rectangle left on would limit glClear to part of the
    // screen, and so would a colour mask keep channels from being written.
    for (const GLenum capability : SavedPictureGLState::kCapabilities)
        GLES_CHK(glDisable(capability));
    GLES_CHK(glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE));
    GLES_CHK(glClearColor(background.red, background.green, background.blue, background.alpha));
    GLES_CHK(glClear(GL_COLOR_BUFFER_BIT));
    PlayerLayerRect rect{};
    // The source runs after the state is saved, so a texture it binds on unit 0 while uploading is
    // undone as well. It fills in rect only when it returns a texture.
    if (const GLuint texture = source(drawer, screenWidth, screenHeight, &rect); texture != 0)
        DrawPictureQuad(drawer, texture, rect, screenWidth, screenHeight);
    return true;
}

bool DrawPlayerLayerGLES(AVPlayerLayer& layer, QuorlDisplaySurfaceGLES& surface)
{
    const PictureSource currentFrame = [&layer](PlayerPictureDrawer& drawer, float screenWidth, float screenHeight, PlayerLayerRect* rect) {
        const CMSampleBufferRef frame = layer.CurrentFrame();
        const GLuint texture = drawer.TextureOf(frame);
        if (texture != 0)
            *rect = PlacePlayerPicture(static_cast<float>(frame->imageBuffer->GetWidth()), static_cast<float>(frame->imageBuffer->GetHeight()),
                                       screenWidth, screenHeight, layer.GetVideoGravity().c_str());
        return texture;
    };
    return DrawPictureOverScreenGLES(surface, currentFrame, layer.GetBackgroundColor());
}

// Composes the whole image on the CPU and uploads it in one go, needing no shader or render pass.
// The target must have 4 bytes per pixel in blue, green, red, alpha order, and the frame's pixels
// must have the same layout, as they are copied unconverted.
void DrawPlayerLayerMTL(AVPlayerLayer& layer, MTLTexture& target)
{
    const auto width = static_cast<uint32_t>(target.width());
    const auto height = static_cast<uint32_t>(target.height());
    const UIColor& colour = layer.GetBackgroundColor();
    // Adding 0.5 rounds to the nearest byte: 0.5 becomes 127.5, then 128. Values outside 0 to 1
    // are clamped first.
    const auto toByte = [](float value) { return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); };
    const std::array<uint8_t, 4> background{toByte(colour.blue), toByte(colour.green), toByte(colour.red), toByte(colour.alpha)};
    std::vector<uint8_t> pixels(size_t{width} * height * 4);
    for (size_t i = 0; i < pixels.size(); i += 4)
        std::copy(background.begin(), background.end(), pixels.begin() + static_cast<std::ptrdiff_t>(i));
    const CMSampleBufferRef frame = layer.CurrentFrame();
    if (frame != nullptr && frame->imageBuffer != nullptr)
    {
        const CVPixelBuffer& image = *frame->imageBuffer;
        const PlayerLayerRect rect = PlacePlayerPicture(static_cast<float>(image.GetWidth()), static_cast<float>(image.GetHeight()),
                                                        static_cast<float>(width), static_cast<float>(height), layer.GetVideoGravity().c_str());
        // Clamping to the target keeps the writes inside pixels when aspect fill reaches past the
        // edges. For a rectangle at x -200 with width 800 on a target 400 wide, the columns run
        // from 0 to 400.
        const auto firstColumn = static_cast<uint32_t>(std::clamp(rect.x, 0.0f, static_cast<float>(width)));
        const auto endColumn = static_cast<uint32_t>(std::clamp(rect.x + rect.width, 0.0f, static_cast<float>(width)));
        const auto firstRow = static_cast<uint32_t>(std::clamp(rect.y, 0.0f, static_cast<float>(height)));
        const auto endRow = static_cast<uint32_t>(std::clamp(rect.y + rect.height, 0.0f, static_cast<float>(height)));
        for (uint32_t y = firstRow; y < endRow; ++y)
        {
            // Nearest-pixel sampling at the centre of each target pixel, with min guarding against
            // rounding past the last row. The loop is entered only for a rectangle with positive
            // height, so the division is never by zero.
            const auto sourceRow = std::min(image.GetHeight() - 1, static_cast<uint32_t>((y + 0.5f - rect.y) * image.GetHeight() / rect.height));
            for (uint32_t x = firstColumn; x < endColumn; ++x)
            {
                // Continuing that example with a picture 200 wide, column 0 reads (0.5 + 200) *
                // 200 / 800 = 50 and column 399 reads 149, so the middle half of the picture is
                // shown.
                const auto sourceColumn = std::min(image.GetWidth() - 1, static_cast<uint32_t>((x + 0.5f - rect.x) * image.GetWidth() / rect.width));
                // Source rows are stepped by GetBytesPerRow, because a pixel buffer may pad its
                // rows; the composed image has no padding.
                const uint8_t* source = image.GetBaseAddress() + sourceRow * image.GetBytesPerRow() + size_t{sourceColumn} * 4;
                std::copy_n(source, 4, pixels.begin() + static_cast<std::ptrdiff_t>((size_t{y} * width + x) * 4));
            }
        }
    }
    target.replaceRegion(MTLRegionMake2D(0, 0, width, height), 0, pixels.data(), size_t{width} * 4);
}

// Returns true only if a drawable with a texture was obtained and its present committed. The
// drawing is done by the callback on the CPU, and the command buffer made here carries nothing but
// the present.
bool PresentOnNextDrawableMTL(QuorlDisplaySurfaceMTL& surface, const std::function<void(MTLTexture& target)>& draw)
{
    if (!surface.layer || !surface.commandQueue)
        return false;
    // The drawable and the command buffer are autoreleased, so the pool frees them at once instead
    // of holding drawables back from the layer. Push and pop must stay paired, which is why there
    // is no return between them.
    MTLPushAutoreleasePool();
    MTLRef<CAMetalDrawable> drawable = surface.layer->nextDrawable();
    MTLTexture* texture = drawable ? drawable->texture() : nullptr;
    if (texture != nullptr)
    {
        // The pixels have to be in the texture before the commit, after which the drawable may be
        // shown.
        draw(*texture);
        MTLCommandBuffer* commands = surface.commandQueue->commandBuffer();
        commands->presentDrawable(drawable.get());
        commands->commit();
    }
    MTLPopAutoreleasePool();
    return texture != nullptr;
}

// False means nothing was presented: there is no main display, no player view in its window, no
// surface, or the drawing for its API could not start.
bool PresentPlayerLayerOverMainDisplay()
{
    DisplayConnection* display = DisplayManager::Instance().GetMainDisplay();
    AVPlayerLayerView* view = display != nullptr ? FrontmostPlayerLayerView(display->GetWindow()) : nullptr;
    const QuorlDisplaySurfaceBase* base = view != nullptr ? display->GetSurface() : nullptr;
    if (base == nullptr)
        return false;
    if (base->api == apiMetal)
        return PresentOnNextDrawableMTL(*display->GetSurfaceMTL(), [view](MTLTexture& target) { DrawPlayerLayerMTL(view->GetPlayerLayer(), target); });
    QuorlDisplaySurfaceGLES* surface = display->GetSurfaceGLES();
    // Keeps the surface's context current for both the drawing and the present, then puts the
    // previous one back on whichever return is taken.
    ContextScope scope(*surface);
    if (!DrawPlayerLayerGLES(view->GetPlayerLayer(), *surface))
        return false;
    PresentScreenGLES(*surface);
    return true;
}
