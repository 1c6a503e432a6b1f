/*
 * Holds one screenshot request until the frame has been rendered, then copies the back buffer and
 * hands the pixels to a writer thread that encodes a PNG. RequestScreenshot only resolves the path
 * and fills s_Pending; CaptureScreenshotIfRequested does the capture and empties the request
 * whether or not it worked. With a factor of 2 or more the on-screen cameras are rendered again
 * for each sub-pixel tile, which changes camera projections, texture mip biases, the anisotropy
 * limits and the active render texture. These are put back before the capture returns, also when a
 * read fails part way.
 */
#include "Runtime/Player/Loop/ScreenshotCapture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/Camera/Cameras/CameraRegistry.h"
#include "Runtime/Core/Files/ContainedPath.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Image/EncodeImageToPNG.h"
#include "Runtime/Image/ImageBuffer.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Graphics/Texture/Texture.h"
#include "Runtime/Graphics/Texture/TextureSettings.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/PlayerLoopCallbacks.h"
#include "Runtime/Player/Loop/PlayerLoop.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"
#include "Runtime/Objects/Shell/ShellSystemInfo.h"

namespace
{
// A null path means that nothing is pending; the factor alone says nothing, since 0 is also a
// valid request.
struct PendingScreenshot
{
    std::unique_ptr<std::string> path;
    int superSize = 0;
};

// Carries its own copy of the path and owns the pixels, so the main thread can clear or replace
// s_Pending while the file is being written.
struct WriterJob
{
    std::string path;
    std::unique_ptr<ImageBuffer> image;
};

// Cameras are kept by id, not by pointer: one destroyed while the tiles are rendered is no longer
// found and is skipped.
struct SavedCamera
{
    InstanceID id;
    Rectf viewport;
};

struct SavedTexture
{
    InstanceID id;
    float mipBias;
};

PendingScreenshot s_Pending;
Thread s_Writer;

// Takes ownership of the job passed as a raw pointer, so it is freed on return whatever the
// outcome.
void* WriteScreenshot(void* data)
{
    std::unique_ptr<WriterJob> job(static_cast<WriterJob*>(data));
    ImageBuffer rgb;
    // Points either at the job's pixels or at the converted copy; rgb is declared outside the if
    // so that the view stays valid until the file is written.
    const PixelImageView* image = &job->image->View();
    if (job->image->GetFormat() != kTexFormatRGB24)
    {
        // Captures arrive as RGBA32; the conversion drops the alpha channel, so the PNG is opaque.
        rgb.ConvertFrom(*image, image->width, image->height, kTexFormatRGB24, 0);
        image = &rgb.View();
    }
    // The documents folder (or a folder the name gives inside it) may not exist yet.
    std::error_code ignored;
    // A failure here is not reported by itself; only the result of the write below is.
    std::filesystem::create_directories(std::filesystem::path(job->path).parent_path(), ignored);
    if (!EncodeImageToPNGFile(*image, job->path))
        ErrorString("Failed to store screen shot");
    return nullptr;
}

// The image must already have the size of rect, because only its data pointer is handed to the
// device.
bool ReadBackBuffer(ImageBuffer& image, const GfxRectInt& rect)
{
    return GetMainGfxDevice().CaptureScreenshot(rect.x, rect.y, rect.width, rect.height, image.GetData());
}

// Cameras that draw into a texture are left out: their output is not part of the screen and keeps
// its normal projection.
std::vector<SavedCamera> SaveCameras()
{
    std::vector<SavedCamera> cameras;
    if (CameraRegistry* registry = GetCameraRegistryIfExists())
        for (Camera* camera : registry->GetAllCameras())
            if (camera->GetTargetTexture() == nullptr)
                cameras.push_back(SavedCamera{camera->GetInstanceID(), camera->GetNormalizedViewportRect()});
    return cameras;
}

// Lowers the mip bias for an image enlarged by 2 to the power of levels. With n = 4, levels is 2
// and the bias changes by -3, so finer mips are sampled. The old bias is recorded for each texture
// found, changed or not, so Restore can treat them alike.
std::vector<SavedTexture> SharpenTextures(float levels)
{
    std::vector<Object*> objects;
    Object::FindAllObjectsOfClass(Texture::kClassID, objects, true);
    std::vector<SavedTexture> textures;
    for (Object* object : objects)
    {
        Texture& texture = static_cast<Texture&>(*object);
        textures.push_back(SavedTexture{texture.GetInstanceID(), texture.GetSettings().m_MipBias});
        if (texture.HasMipMap() && texture.GetDimension() == kTexDim2D)
            texture.GetSettings().m_MipBias += -1.0f - levels;
        texture.ApplySettings();
    }
    return textures;
}

// Shifts the camera's projection by part of a pixel: the tile's position inside the pixel.
void OffsetCamera(Camera& camera, float dx, float dy)
{
    // Starts from the camera's own projection, so the offsets of successive tiles do not add up.
    camera.ResetProjectionMatrix();
    Matrix4x4f projection = camera.GetProjectionMatrix();
    if (camera.GetOrthographic())
    {
        projection.Get(0, 3) -= dx;
        projection.Get(1, 3) -= dy;
    }
    else
    {
        // The third column is multiplied by the view depth, which the perspective divide takes out
        // again, so the shift is the same at every distance. An orthographic projection has no
        // such divide and is shifted in its translation column.
        projection.Get(0, 2) += dx;
        projection.Get(1, 2) += dy;
    }
    camera.SetProjectionMatrix(projection);
}

// Renders one tile into the back buffer. The active render texture is none afterwards, so the
// caller must save it before the first tile.
void RenderTile(const std::vector<SavedCamera>& cameras, int n, int row, int column)
{
    for (const SavedCamera& saved : cameras)
    {
        Camera* camera = dynamic_cast<Camera*>(GetInstanceIDMap().Find(saved.id));
        if (camera == nullptr)
            continue;
        const Rectf pixels = camera->GetPixelViewportRect();
        // Clip space is 2 units wide, so dividing by half the width turns pixels into clip units.
        // For n = 4 the columns give -0.5, -0.25, 0 and 0.25 pixels; on a 100 pixel wide viewport
        // column 0 is -0.5 / 50 = -0.01.
        const float dx = (static_cast<float>(column) / n - 0.5f) / (pixels.width * 0.5f);
        const float dy = (static_cast<float>(row) / n - 0.5f) / (pixels.height * 0.5f);
        OffsetCamera(*camera, dx, dy);
    }
    CallPreRenderHooks();
    CallAfterJobKickHook();
    RenderTexture* target = RenderTexture::GetActive();
    if (CameraRegistry* registry = GetCameraRegistryIfExists())
        registry->RenderOnscreenCameras(0);
    // The overlay hook runs with no render texture active, the rendered hook with the one that was
    // active before the cameras drew.
    RenderTexture::SetActive(nullptr);
    CallDisplayOverlayHook(0);
    RenderTexture::SetActive(target);
    CallDisplayRenderedHook(0);
    RenderTexture::SetActive(nullptr);
}

void Restore(const std::vector<SavedCamera>& cameras, const std::vector<SavedTexture>& textures, int anisoMin, int anisoMax)
{
    SetGlobalAnisoLimits(anisoMin, anisoMax);
    for (const SavedTexture& saved : textures)
        if (Texture* texture = dynamic_cast<Texture*>(GetInstanceIDMap().Find(saved.id)))
        {
            texture->GetSettings().m_MipBias = saved.mipBias;
            texture->ApplySettings();
        }
    for (const SavedCamera& saved : cameras)
        if (Camera* camera = dynamic_cast<Camera*>(GetInstanceIDMap().Find(saved.id)))
        {
            camera->SetNormalizedViewportRect(saved.viewport);
            if (camera->IsAspectImplicit())
                camera->ResetAspect();
            // Drops the matrix OffsetCamera set; without this the camera would keep the last
            // tile's offset.
            camera->ResetProjectionMatrix();
        }
}

// A 1000 × 500 screen with n = 4 needs a 4000 × 2000 result, 32 million bytes at 4 bytes a pixel,
// besides one screen-sized tile.
std::unique_ptr<ImageBuffer> CaptureSuperSized(const GfxRectInt& rect, int n)
{
    auto result = std::make_unique<ImageBuffer>(rect.width * n, rect.height * n, kTexFormatRGBA32);
    ImageBuffer tile(rect.width, rect.height, kTexFormatRGBA32);
    // Checked before any camera or texture is touched, so there is nothing to restore on this
    // path.
    if (result->GetData() == nullptr || tile.GetData() == nullptr)
        return nullptr;
    RenderTexture* target = RenderTexture::GetActive();
    const std::vector<SavedCamera> cameras = SaveCameras();
    const std::vector<SavedTexture> textures = SharpenTextures(std::log2(static_cast<float>(n)));
    int anisoMin = 0, anisoMax = 0;
    GetGlobalAnisoLimits(anisoMin, anisoMax);
    SetGlobalAnisoLimits(16, 16);
    bool read = true;
    for (int row = 0; row < n && read; ++row)
        for (int column = 0; column < n && read; ++column)
        {
            RenderTile(cameras, n, row, column);
            read = ReadBackBuffer(tile, rect);
            for (int y = 0; y < rect.height && read; ++y)
                for (int x = 0; x < rect.width; ++x)
                {
                    const uint8_t* from = tile.GetData() + size_t(y) * tile.GetRowBytes() + size_t(x) * 4;
                    // Each tile supplies one sample of every n × n block. With n = 2, pixel (3, 5)
                    // of the tile at row 1, column 0 lands at x = 3 * 2 + 0 = 6, y = 5 * 2 + 1 =
                    // 11.
                    uint8_t* to = result->GetData() + size_t(y * n + row) * result->GetRowBytes() + size_t(x * n + column) * 4;
                    std::copy(from, from + 4, to);
                }
        }
    Restore(cameras, textures, anisoMin, anisoMax);
    RenderTexture::SetActive(target);
    return read ? std::move(result) : nullptr;
}

std::unique_ptr<ImageBuffer> Capture(int n)
{
    const ScreenManager* screen = ScreenManager::Get();
    if (screen == nullptr || !HasMainGfxDevice())
        return nullptr;
    const GfxRectInt rect = RectfToPixelRect(Rectf(0.0f, 0.0f, static_cast<float>(screen->GetWidth()), static_cast<float>(screen->GetHeight())));
    if (rect.width <= 0 || rect.height <= 0)
        return nullptr;
    // Factors 0 and 1 both take the plain path, which reads the frame already drawn and renders
    // nothing.
    if (n >= 2)
        return CaptureSuperSized(rect, n);
    auto image = std::make_unique<ImageBuffer>(rect.width, rect.height, kTexFormatRGBA32);
    if (image->GetData() == nullptr || !ReadBackBuffer(*image, rect))
        return nullptr;
    return image;
}
}

void RequestScreenshot(const char* fileName, int superSize)
{
    const std::string name = fileName != nullptr ? fileName : "";
    // No name names the folder itself, where no picture can be written: refused like a name that
    // leaves it.
    PathRefusal refusal = PathRefusal::kNone;
    std::string path = ResolvePathInsideFolder(ShellGetDocumentsPath(), name, &refusal);
    if (path.empty())
    {
        // Any refusal other than an overlong path is worded as leaving the folder, the empty name
        // included.
        const char* why = refusal == PathRefusal::kTooLong ? "is too long" : "leaves the documents folder";
        ErrorString("Screenshot file name '" + name + "' " + why + "; no screenshot is taken.");
        return;
    }
    s_Pending.path = std::make_unique<std::string>(std::move(path));
    s_Pending.superSize = std::clamp(superSize, 0, kMaxScreenshotSuperSize);
}

bool IsScreenshotPending()
{
    return s_Pending.path != nullptr;
}

std::string GetPendingScreenshotPath()
{
    return s_Pending.path != nullptr ? *s_Pending.path : std::string();
}

int GetPendingScreenshotSuperSize()
{
    return s_Pending.superSize;
}

void CaptureScreenshotIfRequested()
{
    if (s_Pending.path == nullptr)
        return;
    std::unique_ptr<ImageBuffer> image = Capture(s_Pending.superSize);
    if (image == nullptr)
        ErrorString("Failed to capture screen shot");
    else
    {
        auto* job = new WriterJob{*s_Pending.path, std::move(image)};
        // There is one writer thread, so a second capture blocks the main thread here until the
        // previous file is done.
        s_Writer.WaitForExit(false);
        s_Writer.Run(&WriteScreenshot, job);
    }
    // Cleared after a failure too, so a failed capture is not tried again on the next frame.
    s_Pending = PendingScreenshot();
}

void StopScreenshotWriter()
{
    s_Writer.WaitForExit(false);
}

bool ShellIsScreenshotPending()
{
    return IsScreenshotPending();
}

void ShellCaptureScreenshot()
{
    CaptureScreenshotIfRequested();
}
