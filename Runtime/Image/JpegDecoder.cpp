#include "Runtime/Image/JpegDecoder.h"

#include "Platform/OptionalSharedObject.h"

#define QUORL_JPEG_FUNCTIONS(X)                                                                    \
    X(jpeg_std_error)                                                                              \
    X(jpeg_CreateDecompress)                                                                       \
    X(jpeg_destroy_decompress)                                                                     \
    X(jpeg_read_header)                                                                            \
    X(jpeg_start_decompress)                                                                       \
    X(jpeg_read_scanlines)                                                                         \
    X(jpeg_finish_decompress)                                                                      \
    X(jpeg_resync_to_restart)

// libjpeg, opened at the first JPEG decoded rather than linked.
struct JpegLibrary
{
    QUORL_JPEG_FUNCTIONS(QUORL_FUNCTION_POINTER)
};

// libjpeg reports errors through ErrorExit, which jumps back to the setjmp of the running call;
// no object with a destructor lives between the two.

namespace
{
constexpr size_t kSourceBufferBytes = 65536;
// Room for the end-of-image marker appended after a short read.
constexpr size_t kEndMarkerBytes = 2;

const JpegLibrary* GetJpegLibrary()
{
    return QUORL_LOAD_LISTED_FUNCTIONS(JpegLibrary, QUORL_JPEG_FUNCTIONS, "libjpeg.so.62", "JPEG images cannot be decoded");
}
} // namespace

void JpegDecoder::ErrorExit(j_common_ptr info)
{
    (*info->err->output_message)(info);
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

boolean JpegDecoder::FillInputBuffer(j_decompress_ptr info)
{
    SourceManager& source = *reinterpret_cast<SourceManager*>(info->src);
    size_t count = source.decoder->Read(source.buffer, kSourceBufferBytes);
    // A short read ends the data: an end-of-image marker lets the library finish what it has.
    if (count < kSourceBufferBytes)
    {
        source.buffer[count++] = 0xFF;
        source.buffer[count++] = JPEG_EOI;
    }
    source.library.next_input_byte = source.buffer;
    source.library.bytes_in_buffer = count;
    return TRUE;
}

void JpegDecoder::SkipInputData(j_decompress_ptr info, long count)
{
    jpeg_source_mgr& source = *info->src;
    while (count > 0 && size_t(count) > source.bytes_in_buffer)
    {
        count -= long(source.bytes_in_buffer);
        (*source.fill_input_buffer)(info);
    }
    if (count > 0)
    {
        source.next_input_byte += count;
        source.bytes_in_buffer -= size_t(count);
    }
}

void JpegDecoder::InstallSource()
{
    auto* source = static_cast<SourceManager*>(
        (*m_Info.mem->alloc_small)(reinterpret_cast<j_common_ptr>(&m_Info), JPOOL_PERMANENT, sizeof(SourceManager)));
    source->decoder = this;
    source->buffer = static_cast<JOCTET*>((*m_Info.mem->alloc_small)(reinterpret_cast<j_common_ptr>(&m_Info),
                                                                      JPOOL_PERMANENT, kSourceBufferBytes + kEndMarkerBytes));
    source->library.init_source = &JpegDecoder::InitSource;
    source->library.fill_input_buffer = &JpegDecoder::FillInputBuffer;
    source->library.skip_input_data = &JpegDecoder::SkipInputData;
    source->library.resync_to_restart = m_Library->jpeg_resync_to_restart;
    source->library.term_source = &JpegDecoder::TermSource;
    m_Info.src = &source->library;
    FillInputBuffer(&m_Info);
}

void JpegDecoder::ReleaseLibraryState()
{
    if (m_Created)
        m_Library->jpeg_destroy_decompress(&m_Info);
    m_Created = false;
}

void JpegDecoder::ReadHeader()
{
    m_Library = GetJpegLibrary();
    if (m_Library == nullptr)
        return Fail();
    m_Info.err = m_Library->jpeg_std_error(&m_Error.library);
    m_Error.library.error_exit = &JpegDecoder::ErrorExit;
    if (setjmp(m_Error.jump))
        return Fail();
    m_Library->jpeg_CreateDecompress(&m_Info, JPEG_LIB_VERSION, sizeof(m_Info));
    m_Created = true;
    InstallSource();
    if (m_Library->jpeg_read_header(&m_Info, TRUE) != JPEG_HEADER_OK || m_Info.image_height == 0)
        return Fail();
    m_Width = int(m_Info.image_width);
    m_Height = int(m_Info.image_height);
}

void JpegDecoder::Decode(uint8_t* destination, int rowBytes, bool flipVertically, TextureFormat format)
{
    if (HasFailed() || !m_Created)
        return;
    switch (format)
    {
    case kTexFormatRGB24: m_Info.out_color_space = JCS_RGB; break;
    case kTexFormatRGBA32: m_Info.out_color_space = JCS_EXT_RGBA; break;
    case kTexFormatARGB32: m_Info.out_color_space = JCS_EXT_ARGB; break;
    case kTexFormatBGR24: m_Info.out_color_space = JCS_EXT_BGR; break;
    case kTexFormatBGRA32: m_Info.out_color_space = JCS_EXT_BGRA; break;
    default: return Fail();
    }
    if (setjmp(m_Error.jump))
        return Fail();
    m_Library->jpeg_start_decompress(&m_Info);
    // The output size is the header's, as the caller sized the destination from it.
    if (int(m_Info.output_width) != m_Width || int(m_Info.output_height) != m_Height)
        return Fail();
    while (m_Info.output_scanline < m_Info.output_height)
    {
        const int row = int(m_Info.output_scanline);
        JSAMPROW line = destination + size_t(flipVertically ? m_Height - 1 - row : row) * size_t(rowBytes);
        m_Library->jpeg_read_scanlines(&m_Info, &line, 1);
    }
    m_Library->jpeg_finish_decompress(&m_Info);
    ReleaseLibraryState();
}
