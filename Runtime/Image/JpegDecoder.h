#pragma once
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

#include "Runtime/Image/ImageDecoder.h"

struct JpegLibrary;

// JPEG through libjpeg (API 62 with the extended RGB colour spaces): decodes into RGB24, RGBA32,
// ARGB32, BGR24 or BGRA32. Library errors print the library's message and fail the decoder.
class JpegDecoder : public ImageDecoder
{
public:
    ~JpegDecoder() override { ReleaseLibraryState(); }
    void Decode(uint8_t* destination, int rowBytes, bool flipVertically, TextureFormat format) override;

protected:
    void ReadHeader() override;
    void ReleaseLibraryState() override;

private:
    // The library's error manager with the jump back into the running call.
    struct ErrorManager
    {
        jpeg_error_mgr library;
        std::jmp_buf jump;
    };
    // The source manager reading through the decoder, with its buffer from the library's pool.
    struct SourceManager
    {
        jpeg_source_mgr library;
        JpegDecoder* decoder;
        JOCTET* buffer;
    };

    static void ErrorExit(j_common_ptr info);
    static void InitSource(j_decompress_ptr) {}
    static void TermSource(j_decompress_ptr) {}
    static boolean FillInputBuffer(j_decompress_ptr info);
    static void SkipInputData(j_decompress_ptr info, long count);
    void InstallSource();

    // Set by ReadHeader; the decoder has failed when it is null.
    const JpegLibrary* m_Library = nullptr;
    jpeg_decompress_struct m_Info{};
    ErrorManager m_Error{};
    bool m_Created = false;
};
