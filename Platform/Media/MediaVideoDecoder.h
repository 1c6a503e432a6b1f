#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Platform/Media/CVPixelBuffer.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct FFmpegLibrary;
struct SwsContext;

// The FFmpeg decoder every reader of this layer shares: opens an input (a file, a network
// address, or a capture device through its input format), decodes its first video stream and
// converts each frame to a 32-bit pixel buffer. Not thread safe; one reader per decoder.
class MediaVideoDecoder
{
public:
    MediaVideoDecoder() = default;
    ~MediaVideoDecoder();
    MediaVideoDecoder(const MediaVideoDecoder&) = delete;
    MediaVideoDecoder& operator=(const MediaVideoDecoder&) = delete;

    // Opens the input and the decoder of its first video stream. `inputFormat` names a demuxer
    // ("video4linux2") or is empty to probe; `options` go to the demuxer. False with the error text.
    bool Open(const std::string& url, std::string* error, const std::string& inputFormat = {},
              const std::map<std::string, std::string>& options = {});
    bool IsOpen() const { return m_Codec != nullptr; }
    // Asked while the input blocks (opening, reading from a network): true gives up the wait, and
    // the open or read in progress fails. Set before Open; it may be called on the decoding thread.
    void SetInterruptCheck(std::function<bool()> interrupted) { m_Interrupted = std::move(interrupted); }
    uint32_t GetWidth() const;
    uint32_t GetHeight() const;

    // The next frame converted to the pixel format, in a new buffer; null at the end of the
    // stream or on a decoding error (then HasFailed and GetError tell which).
    CMSampleBufferRef ReadNextSample(uint32_t pixelFormat, const CVPixelBufferAttributes& attributes = {});
    bool HasFailed() const { return !m_Error.empty(); }
    const std::string& GetError() const { return m_Error; }

private:
    bool ReceiveFrame();
    bool FeedDecoder();
    CMSampleBufferRef ConvertFrame(uint32_t pixelFormat, const CVPixelBufferAttributes& attributes);
    CVPixelBufferRef TakeBuffer(uint32_t width, uint32_t height, uint32_t pixelFormat, const CVPixelBufferAttributes& attributes);
    void Close();
    static int AskInterruptCheck(void* decoder);

    const FFmpegLibrary* m_FFmpeg = nullptr;
    AVFormatContext* m_Format = nullptr;
    AVCodecContext* m_Codec = nullptr;
    AVFrame* m_Frame = nullptr;
    AVPacket* m_Packet = nullptr;
    SwsContext* m_Scaler = nullptr;
    int m_StreamIndex = -1;
    bool m_InputEnded = false;
    bool m_DecoderDrained = false;
    std::string m_Error;
    std::function<bool()> m_Interrupted;
    // Buffers of earlier frames, reused once nobody else holds them.
    std::vector<CVPixelBufferRef> m_BufferPool;
};

