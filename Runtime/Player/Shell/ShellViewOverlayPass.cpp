/*
 * Draws the shell's view overlays as textured rectangles over the whole screen. Each pass collects
 * the overlays afresh, sets a pixel projection and draws them in list order, so a later one covers
 * an earlier one. Textures come from a map keyed by image path, which is filled on first use and
 * emptied by the registered cleanup.
 */
#include "Runtime/Player/Shell/ShellViewOverlayPass.h"

#include <map>
#include <string>
#include <vector>

#include "Runtime/Camera/Cameras/DeviceMatrixUtilities.h"
#include "Runtime/Camera/GUI/GUITextureDrawing.h"
#include "Runtime/Camera/Cameras/ScreenSize.h"
#include "Runtime/Core/Files/FileFunctions.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture/LoadImageIntoTexture.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/Image/PixelColor.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Objects/Shell/ShellCallbacks.h"

namespace
{
// The object system owns the textures; shutdown only forgets them.
std::map<std::string, PPtr<Texture2D>> s_PictureTextures;
const InitCleanupRegistration s_ForgetPictureTextures(nullptr, [](void*) { s_PictureTextures.clear(); });

// Gives null for a file that is empty, cannot be read or yields no texture.
Texture2D* LoadPictureTexture(const std::string& path)
{
    const uint64_t length = GetFileLength(path.c_str());
    std::vector<uint8_t> bytes(length);
    if (length == 0 || !ReadFileRange(path.c_str(), bytes.data(), 0, length))
        return nullptr;
    Texture2D* texture = CreateTexture2DFromImageBytes(bytes.data(), bytes.size(), true, kCreateObjectDefault);
    if (texture == nullptr)
        return nullptr;
    texture->SetHideFlags(Object::kHideAndDontSave);
    texture->UploadTexture(true);
    return texture;
}

// A plain colour is the white texture tinted. A file that does not decode shows the decoder's
// placeholder, so a broken picture is seen rather than silently left out.
Texture* PictureTexture(const ShellViewOverlay& overlay)
{
    if (overlay.imagePath.empty())
        return BuiltinTextures::GetWhite();
    // The lookup adds an empty entry for a new path. The reference stays valid during the load
    // because map entries do not move.
    PPtr<Texture2D>& cached = s_PictureTextures[overlay.imagePath];
    if (Texture2D* texture = cached.Get())
        return texture;
    Texture2D* texture = LoadPictureTexture(overlay.imagePath);
    // A failed load stores no instance, so the next draw finds nothing cached and tries the file
    // again.
    cached = PPtr<Texture2D>(texture != nullptr ? texture->GetInstanceID() : kInstanceIDNone);
    return texture;
}
}

void RenderShellViewOverlays()
{
    const std::vector<ShellViewOverlay> overlays = ShellCollectViewOverlays();
    const ScreenSize screen = GetScreenSize();
    // Leaves before any device state is touched when there is nothing to draw or the screen has no
    // area.
    if (overlays.empty() || screen.width <= 0 || screen.height <= 0)
        return;
    GfxDevice& device = GetMainGfxDevice();
    ScopedDeviceMatrices savedMatrices(device);
    device.SetViewport(GfxRectInt{0, 0, screen.width, screen.height});
    // Pixels from the top left, as the views lay themselves out.
    const auto width = static_cast<float>(screen.width);
    const auto height = static_cast<float>(screen.height);
    Matrix4x4f projection;
    // Bottom is the height and top is 0, so y grows downwards.
    projection.SetOrtho(0.0f, width, height, 0.0f, -1.0f, 100.0f);
    device.SetProjectionMatrix(projection);
    device.SetViewMatrix(Matrix4x4f::Identity());
    for (const ShellViewOverlay& overlay : overlays)
    {
        Texture* texture = PictureTexture(overlay);
        if (texture == nullptr)
            continue;
        // Overlay rectangles are fractions of the screen: on 800 by 600, {0.25, 0.5, 0.5, 0.1}
        // becomes x 200, y 300, width 400, height 60.
        const Rectf rect{overlay.rect[0] * width, overlay.rect[1] * height, overlay.rect[2] * width, overlay.rect[3] * height};
        const ColorRGBAf colour(overlay.colour[0], overlay.colour[1], overlay.colour[2], overlay.colour[3]);
        DrawGUITexture(rect, texture, ColorToRGBA32(colour), nullptr);
    }
}
