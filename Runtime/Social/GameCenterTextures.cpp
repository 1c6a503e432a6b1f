/*
 * Turns GameKit images into textures wrapped for scripts. A photo is encoded as PNG and decoded
 * into a new texture; without a photo a blank one stands in. Callers get a wrapper in either case,
 * even when the pixels could not be filled.
 */
#include "Runtime/Social/GameCenterTextures.h"

#include "Runtime/Graphics/Texture/LoadImageIntoTexture.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/Mono/ManagedWrapper.h"

namespace
{
constexpr int kBlankUserTextureSize = 76;
constexpr TextureFormat kGameCenterTextureFormat = 5;   // four bytes per pixel

// The texture is returned even when its storage could not be set up; initialised tells the caller
// whether pixels may be loaded into it.
Texture2D* NewGameCenterTexture(int width, int height, bool& initialised)
{
    auto* texture = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    initialised = texture->InitTexture(width, height, kGameCenterTextureFormat, 0, 1, -1, nullptr);
    return texture;
}
}

ManagedObjectPtr CreateTextureFromUIImage(const UIImage& image)
{
    bool initialised = false;
    // The casts drop the fraction: an image 75.5 points wide starts as a texture 75 pixels wide.
    Texture2D* texture = NewGameCenterTexture(static_cast<int>(image.Width()), static_cast<int>(image.Height()), initialised);
    if (initialised)
    {
        const std::string png = UIImagePNGRepresentation(image);
        // Uploaded only after a successful decode, so a failed one sends no pixels to the graphics
        // device.
        if (LoadImageIntoTexture(*texture, reinterpret_cast<const uint8_t*>(png.data()), png.size(), false, false))
            texture->UploadTexture(true);
    }
    return GetOrCreateManagedWrapper(texture);
}

ManagedObjectPtr CreateBlankUserTexture()
{
    bool initialised = false;
    // The flag is ignored because no pixels are written here, and the wrapper is returned either
    // way.
    return GetOrCreateManagedWrapper(NewGameCenterTexture(kBlankUserTextureSize, kBlankUserTextureSize, initialised));
}

ManagedObjectPtr TextureFromPhotoResult(const UIImageRef& photo)
{
    return photo != nullptr ? CreateTextureFromUIImage(*photo) : CreateBlankUserTexture();
}
