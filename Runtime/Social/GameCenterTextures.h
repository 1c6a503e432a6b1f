#pragma once
#include "Platform/GameKit/UIImage.h"
#include "Runtime/Objects/ScriptingTypes.h"

// Player photos and achievement images as textures scripts read.
// The image's PNG pixels in a texture of its size in points (cut to whole pixels).
ManagedObjectPtr CreateTextureFromUIImage(const UIImage& image);
// A 76 x 76 texture whose pixels are never written: a player without a photo (yet).
ManagedObjectPtr CreateBlankUserTexture();
// What a photo load gave: the photo when there is one (with or without an error), else the
// placeholder.
ManagedObjectPtr TextureFromPhotoResult(const UIImageRef& photo);
