/*
 * Routes a compressed image to the software decoder for its format and words the console warning
 * that goes with such a fallback. The byte size computed from the dimensions goes to the PVRTC and
 * ETC decoders as their limit on source reads, while the ASTC decoder gets only the dimensions.
 */
#include "Runtime/Image/DecompressImage.h"

#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Image/AstcDecoder.h"
#include "Runtime/Image/EtcBlockDecoder.h"
#include "Runtime/Image/ImageByteSize.h"
#include "Runtime/Image/PvrtcDecoder.h"

namespace
{
const char* FamilyName(TextureFormat format)
{
    // These range tests rely on each family's enum values being contiguous. A family named here
    // need not have a decoder below: DXT, ATC, EAC and Crunch have none.
    if (format >= kTexFormatDXT1 && format <= kTexFormatDXT5)
        return "DXT";
    if (format >= kTexFormatPVRTC_RGB2 && format <= kTexFormatPVRTC_RGBA4)
        return "PVRTC";
    if (format == kTexFormatETC_RGB4)
        return "ETC";
    if (format == kTexFormatATC_RGB4 || format == kTexFormatATC_RGBA8)
        return "ATC";
    if (format >= kTexFormatEAC_R && format <= kTexFormatEAC_RG_SIGNED)
        return "EAC";
    if (format >= kTexFormatETC2_RGB && format <= kTexFormatETC2_RGBA8)
        return "ETC2";
    if (format >= kTexFormatASTC_RGB_4x4 && format <= kTexFormatASTC_RGBA_12x12)
        return "ASTC";
    if (format == kTexFormatCrunch28 || format == kTexFormatCrunch29)
        return "Crunch";
    return nullptr;
}

} // namespace

void PrintDecompressionWarning(TextureFormat format)
{
    // A format outside the named families is reported by its number.
    if (const char* family = FamilyName(format))
        PrintConsole("WARNING: %s texture format is not supported, decompressing texture\n", family);
    else
        PrintConsole("WARNING: Compressed texture format (%d) is not supported, decompressing texture\n", int(format));
}

bool DecompressNativeTextureFormat(TextureFormat format, int width, int height, const uint8_t* source,
                                   int destinationRowLength, int destinationRowCount, uint8_t* destination)
{
    if (width <= 0 || height <= 0)
        return false;
    const size_t sourceBytes = size_t(ComputeImageByteSize(width, height, format));
    switch (format)
    {
    case kTexFormatPVRTC_RGB2: case kTexFormatPVRTC_RGBA2:
    case kTexFormatPVRTC_RGB4: case kTexFormatPVRTC_RGBA4:
        // The flag is true for the two 2-bit formats, which relies on their enum values coming
        // before the 4-bit ones. The row count is not passed on, so the destination needs room for
        // all height rows.
        DecodePVRTCImage(format <= kTexFormatPVRTC_RGBA2, width, height, source, sourceBytes, destinationRowLength, destination);
        return true;
    // ETC1 blocks are valid ETC2 RGB blocks with the same meaning, so one decoder serves both
    // formats.
    case kTexFormatETC_RGB4: case kTexFormatETC2_RGB:
        DecodeETC2RGBImage(destination, source, sourceBytes, width, height, destinationRowLength, destinationRowCount);
        return true;
    case kTexFormatETC2_RGBA1:
        DecodeETC2PunchthroughImage(destination, source, sourceBytes, width, height, destinationRowLength, destinationRowCount);
        return true;
    case kTexFormatETC2_RGBA8:
        DecodeETC2RGBA8Image(destination, source, sourceBytes, width, height, destinationRowLength, destinationRowCount);
        return true;
    default:
        // Only this branch can fail after a decoder was chosen, because it passes on the codec's
        // result.
        if (format >= kTexFormatASTC_RGB_4x4 && format <= kTexFormatASTC_RGBA_12x12)
            return DecodeASTCImage(GetASTCBlockSize(format), width, height, source, destinationRowLength, destinationRowCount,
                                   destination);
        return false;
    }
}
