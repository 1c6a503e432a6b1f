#pragma once
#include <string>

#include <rapidjson/document.h>

#include "Tools/DataBuilder/EmbeddedFiles.h"

// A Texture2D object described with an "image" member, {"file": PATH, "format": FORMAT}, takes
// its pixels from the PNG or JPEG file, stored as FORMAT: "RGBA32" (the pixels as they are),
// "ETC_RGB4" (ETC1 blocks) or "ASTC_RGB_4x4". The image fills in the texture's size, format, image
// data (rows bottom first, as textures store them) and a single mip level; other fields of the
// description stay as given. False with a message naming the object when the file is no image or
// the format is unknown.
bool AddTextureImages(rapidjson::Document& document, const EmbeddedFiles& files, std::string& error);
