/*
 * Moves pixels between two image views, converting the format and scaling where they differ. The
 * entry point drops empty views and unknown modes, then picks a path: row copy, row conversion,
 * integer scaling in one working format, or float scaling through a temporary image. Integer
 * scaling walks the destination rows, maps each to one or two source rows in 16.16 fixed point,
 * and puts conversions before or after the row scaler as needed. Positioned copies become a plain
 * copy between two sub-views of equal size.
 */
#include "Runtime/Image/BlitImage.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "Runtime/Image/FixedPointSteps.h"
#include "Runtime/Image/FloatImageScaler.h"
#include "Runtime/Image/HighQualityResize.h"
#include "Runtime/Image/ImageBuffer.h"
#include "Runtime/Image/PixelRowConverter.h"
#include "Runtime/Image/RowScalers.h"
#include "Runtime/Image/TempPixelBlock.h"

namespace
{
void CopyOverlap(const PixelImageView& destination, const PixelImageView& source)
{
    const int rows = std::min(source.height, destination.height);
    const size_t rowBytes = size_t(std::min(source.width, destination.width)) * GetBytesPerPixel(source.format);
    // Each row address comes from its own view, so the strides may differ; memcpy requires that
    // the two rows do not overlap.
    for (int y = 0; y < rows; ++y)
        std::memcpy(destination.Row(y), source.Row(y), rowBytes);
}

void ConvertOverlap(const PixelImageView& destination, const PixelImageView& source)
{
    const PixelRowConverter converter(source.format, destination.format);
    // Without a converter for the pair nothing is written, and the caller gets no signal.
    if (!converter.IsValid())
        return;
    const int rows = std::min(source.height, destination.height);
    const int pixels = std::min(source.width, destination.width);
    for (int y = 0; y < rows; ++y)
        converter.Convert(source.Row(y), destination.Row(y), pixels);
}

// The format integer scaling runs in.
TextureFormat WorkingFormat(const PixelImageView& destination, const PixelImageView& source, int blitMode)
{
    if (source.format == destination.format)
        return source.format;
    // The conversion falls on the side with fewer pixels per row: from 100 to 50 wide, scaling
    // runs in the source format and 50 pixels per row are converted instead of 100.
    if (blitMode == kBlitPoint)
        return destination.width < source.width ? source.format : destination.format;
    static constexpr TextureFormat kPreferred[] = {kTexFormatARGB32, kTexFormatABGR32, kTexFormatBGRA32, kTexFormatRGBA32, kTexFormatRGB24,
                                                   kTexFormatBGR24,  kTexFormatRGB565, kTexFormatARGB4444, kTexFormatRGBA4444, kTexFormatAlpha8};
    // A match with either side saves one of two conversions. List order decides when both formats
    // are listed: RGB24 to Alpha8 works in RGB24.
    for (TextureFormat format : kPreferred)
        if (format == source.format || format == destination.format)
            return format;
    return kTexFormatARGB32;
}

RowScaler FindRowScaler(TextureFormat format, int blitMode)
{
    return blitMode == kBlitPoint ? FindPointRowScaler(format) : FindBilinearRowScaler(format);
}

// Source rows converted into the working format, cached by row index in two slots so that
// vertical steps below one pixel convert each source row once.
class ConvertedSourceRows
{
public:
    ConvertedSourceRows(const PixelImageView& source, TextureFormat working)
        : m_Source(source), m_Converter(source.format, working),
          m_RowBytes(size_t(source.width + 1) * GetBytesPerPixel(working)), m_Block(m_RowBytes * 2)
    {
    }

    const uint8_t* Row(int index)
    {
        for (int slot = 0; slot < 2; ++slot)
            if (m_Index[slot] == index)
            {
                // A hit counts as a use too, or the next miss could overwrite the row just handed
                // out.
                m_LastUsed = index;
                return SlotData(slot);
            }
        // The slot used last is kept and the other overwritten, so the two most recently requested
        // rows stay valid together. With rows 3 and 4 cached, asking for 4 and then 5 reuses 4 and
        // replaces 3.
        const int slot = m_Index[0] == m_LastUsed ? 1 : 0;
        m_Converter.Convert(m_Source.Row(index), SlotData(slot), m_Source.width);
        m_Index[slot] = index;
        m_LastUsed = index;
        return SlotData(slot);
    }

private:
    uint8_t* SlotData(int slot) const { return m_Block.Data() + slot * m_RowBytes; }

    // Held by reference, so the view must outlive this cache.
    const PixelImageView& m_Source;
    PixelRowConverter m_Converter;
    size_t m_RowBytes;
    TempPixelBlock m_Block;
    // -1 marks an empty slot, as row indices start at 0.
    int m_Index[2] = {-1, -1};
    int m_LastUsed = -1;
};

void ScaleIntegers(const PixelImageView& destination, const PixelImageView& source, int blitMode)
{
    TextureFormat working = WorkingFormat(destination, source, blitMode);
    RowScaler scaler = FindRowScaler(working, blitMode);
    // The fallback can add a conversion on both sides, so the two convert flags are computed only
    // after this final choice.
    if (scaler == nullptr)
    {
        working = kTexFormatARGB32;
        scaler = FindRowScaler(working, blitMode);
    }
    const bool convertSource = working != source.format;
    const bool convertDestination = working != destination.format;
    const PixelRowConverter toDestination(working, destination.format);
    // Both conversions are checked before the first row is written, so an unsupported pair leaves
    // the destination untouched.
    if ((convertSource && !PixelRowConverter(source.format, working).IsValid()) || (convertDestination && !toDestination.IsValid()))
        return;

    const FixedPointAxis axisX = blitMode == kBlitPoint ? PointAxis(source.width, destination.width) : BilinearAxis(source.width, destination.width);
    const FixedPointAxis axisY = blitMode == kBlitPoint ? PointAxis(source.height, destination.height) : BilinearAxis(source.height, destination.height);
    std::optional<ConvertedSourceRows> convertedRows;
    if (convertSource)
        convertedRows.emplace(source, working);
    std::optional<TempPixelBlock> scaledRow;
    if (convertDestination)
        scaledRow.emplace(size_t(destination.width + 1) * GetBytesPerPixel(working));

    for (int r = 0; r < destination.height; ++r)
    {
        // The high bits are the source row and the low 16 the fraction: 0x18000 is row 1 with
        // fraction 0x8000, halfway to row 2.
        const int64_t y = axisY.start + r * axisY.step;
        const int upperIndex = std::clamp(int(y >> 16), 0, source.height - 1);
        // On the last source row both inputs are that row, so no row past the image is read.
        const int lowerIndex = upperIndex + 1 < source.height ? upperIndex + 1 : upperIndex;
        ScaleRowInput input;
        // The upper row is requested first, and the cache keeps it while the lower one is fetched.
        // Point sampling passes the same row twice and needs no second conversion.
        input.upper = convertSource ? convertedRows->Row(upperIndex) : source.Row(upperIndex);
        input.lower = blitMode == kBlitPoint ? input.upper : (convertSource ? convertedRows->Row(lowerIndex) : source.Row(lowerIndex));
        input.output = convertDestination ? scaledRow->Data() : destination.Row(r);
        input.count = destination.width;
        input.sourceWidth = source.width;
        input.startX = axisX.start;
        input.stepX = axisX.step;
        input.fy = int(y & 0xFFFF);
        scaler(input);
        if (convertDestination)
            toDestination.Convert(scaledRow->Data(), destination.Row(r), destination.width);
    }
}

// At least one side is half or float. Scaling runs on four-component floats only; whatever the
// float scaler refuses is logged by it and leaves the destination unchanged.
void BlitWithFloats(const PixelImageView& destination, const PixelImageView& source, bool scale)
{
    if (!scale)
    {
        ConvertOverlap(destination, source);
        return;
    }
    // The blit mode does not reach this function, so point and bilinear requests both scale
    // bilinearly here.
    const bool sourceIsFloat = IsHalfOrFloatFormat(source.format);
    const bool destinationIsFloat = IsHalfOrFloatFormat(destination.format);
    if (sourceIsFloat && destinationIsFloat)
    {
        ScaleFloatImageBilinear(destination, source);
        return;
    }
    if (sourceIsFloat)
    {
        ImageBuffer scaled(destination.width, destination.height, source.format);
        // The scaled buffer is converted only when scaling succeeded; otherwise it holds no result
        // to copy.
        if (ScaleFloatImageBilinear(scaled, source))
            ConvertOverlap(destination, scaled);
        return;
    }
    // An integer source is converted at its own size first, so that the scaler sees the same float
    // format on both sides.
    ImageBuffer converted(source.width, source.height, destination.format);
    ConvertOverlap(converted, source);
    ScaleFloatImageBilinear(destination, converted);
}
}

void BlitImage(const PixelImageView& destination, const PixelImageView& source, int blitMode, bool sRGB)
{
    if (!source.HasData() || !destination.HasData() || blitMode < kBlitCopy || blitMode > kBlitHighQuality)
        return;
    if (blitMode == kBlitHighQuality)
    {
        ResizeImageHighQuality(destination, source, sRGB);
        return;
    }
    // Equal sizes turn point and bilinear requests into a plain copy or conversion.
    const bool scale = blitMode != kBlitCopy && (source.width != destination.width || source.height != destination.height);
    const bool convert = source.format != destination.format;
    if (!scale && !convert)
        CopyOverlap(destination, source);
    else if (IsHalfOrFloatFormat(source.format) || IsHalfOrFloatFormat(destination.format))
        BlitWithFloats(destination, source, scale);
    else if (!scale)
        ConvertOverlap(destination, source);
    else
        ScaleIntegers(destination, source, blitMode);
}

void BlitImageAt(const PixelImageView& destination, int x, int y, const PixelImageView& source)
{
    if (!source.HasData() || !destination.HasData())
        return;
    // The rectangle is clipped in destination coordinates, then shifted back by (x, y) for the
    // source. With x = -3, a source 10 wide and a destination 8 wide, columns 0 to 6 take source
    // columns 3 to 9.
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(destination.width, x + source.width);
    const int bottom = std::min(destination.height, y + source.height);
    if (right <= left || bottom <= top)
        return;
    const int width = right - left;
    const int height = bottom - top;
    BlitImage(destination.SubView(left, top, width, height), source.SubView(left - x, top - y, width, height), kBlitCopy);
}
