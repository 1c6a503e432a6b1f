/*
 * Stores a texture in its property slot and reports a clash with the declared dimension, without
 * refusing the texture.
 */
#include "Runtime/GfxDevice/Properties/TexturePropertySlot.h"

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"

namespace
{
const char* DimensionName(TextureDimension dimension)
{
    static const char* const kNames[] = { "NONE", "1D", "2D", "3D", "cubemap", "2DArray", "any" };
    return dimension >= 0 && dimension <= kTexDimAny ? kNames[dimension] : "unknown";
}
}

void TexturePropertySlot::SetTexture(GpuTextureId id, TextureDimension dimension, int32_t propertyName)
{
    textureId = id;
    textureDimension = dimension;
    // Clearing with id 0 and dimension none is never reported, but id 0 with a real dimension is
    // still checked. A cubemap on a property declared 2D logs the error; one declared as any
    // accepts everything.
    if ((id != 0 || dimension != kTexDimNone) && declaredDimension != kTexDimAny && declaredDimension != dimension)
    {
        std::string message = FormatString("Error assigning %s texture to %s texture property '%s': Dimensions must match",
                                           DimensionName(dimension), DimensionName(declaredDimension),
                                           FastPropertyName::GetName(propertyName));
        PostLogMessage(message.c_str(), 0, "", 0, kLogModePlainError);
    }
}
