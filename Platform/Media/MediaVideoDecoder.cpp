/*
 * Pulls video frames out of an FFmpeg input one call at a time. Open builds the demuxer and
 * decoder, after which ReadNextSample has ReceiveFrame ask the decoder for a frame, calling
 * FeedDecoder whenever it needs more packets, and ConvertFrame turns the result into a timed
 * sample. The packet, frame and scaler are reused between calls, and pixel buffers come from a
 * small pool. An error text in m_Error stops further reads until a later Open succeeds.
 */
#include "Platform/Media/MediaVideoDecoder.h"

#include "Platform/Media/FFmpegLibrary.h"

#include <atomic>

namespace
{
AVPixelFormat ToAVPixelFormat(uint32_t pixelFormat)
{
    // Every format other than 32RGBA is treated as BGRA.
    return pixelFormat == kCVPixelFormatType_32RGBA ? AV_PIX_FMT_RGBA : AV_PIX_FMT_BGRA;
}
}

MediaVideoDecoder::~MediaVideoDecoder()
{
    Close();
}

void MediaVideoDecoder::Close()
{
    // Without the library nothing was ever allocated. Later calls are harmless as well, since the
    // FFmpeg free functions used here accept null and clear the pointers whose address they get.
    if (m_FFmpeg == nullptr)
        return;
    m_FFmpeg->sws_freeContext(m_Scaler);
    // sws_freeContext takes the pointer by value, so it has to be cleared by hand or the next
    // sws_getCachedContext would get a freed scaler.
    m_Scaler = nullptr;
    m_FFmpeg->av_packet_free(&m_Packet);
    m_FFmpeg->av_frame_free(&m_Frame);
    m_FFmpeg->avcodec_free_context(&m_Codec);
    m_FFmpeg->avformat_close_input(&m_Format);
    m_StreamIndex = -1;
}

bool MediaVideoDecoder::Open(const std::string& url, std::string* error, const std::string& inputFormat,
                             const std::map<std::string, std::string>& options)
{
    // Reopening drops the previous input first; the buffer pool stays and can serve the new one.
    Close();
    m_FFmpeg = GetFFmpegLibrary(error);
    if (m_FFmpeg == nullptr)
        return false;
    const AVInputFormat* format = inputFormat.empty() ? nullptr : m_FFmpeg->av_find_input_format(inputFormat.c_str());
    // Allocated here rather than by avformat_open_input, because the interrupt callback must be in
    // place before the opening itself can block. If opening fails, FFmpeg frees this context and
    // nulls m_Format, so the Close below does not free it twice.
    m_Format = m_FFmpeg->avformat_alloc_context();
    m_Format->interrupt_callback = AVIOInterruptCB{&MediaVideoDecoder::AskInterruptCheck, this};
    AVDictionary* dictionary = nullptr;
    for (const auto& [key, value] : options)
        m_FFmpeg->av_dict_set(&dictionary, key.c_str(), value.c_str(), 0);
    int status = m_FFmpeg->avformat_open_input(&m_Format, url.c_str(), format, &dictionary);
    // avformat_open_input leaves the options it did not use in the dictionary, which is still ours
    // to free on success and failure alike.
    m_FFmpeg->av_dict_free(&dictionary);
    if (status >= 0)
        status = m_FFmpeg->avformat_find_stream_info(m_Format, nullptr);
    if (status < 0)
    {
        *error = m_FFmpeg->ErrorText(status);
        Close();
        return false;
    }
    const AVCodec* decoder = nullptr;
    m_StreamIndex = m_FFmpeg->av_find_best_stream(m_Format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    // m_StreamIndex may briefly hold a negative error code here; Close puts it back to -1.
    if (m_StreamIndex < 0 || decoder == nullptr)
    {
        *error = m_StreamIndex == AVERROR_DECODER_NOT_FOUND ? "no decoder for the video track" : "no video track";
        Close();
        return false;
    }
    m_Codec = m_FFmpeg->avcodec_alloc_context3(decoder);
    status = m_FFmpeg->avcodec_parameters_to_context(m_Codec, m_Format->streams[m_StreamIndex]->codecpar);
    if (status >= 0)
        status = m_FFmpeg->avcodec_open2(m_Codec, decoder, nullptr);
    if (status < 0)
    {
        *error = m_FFmpeg->ErrorText(status);
        Close();
        return false;
    }
    m_Frame = m_FFmpeg->av_frame_alloc();
    m_Packet = m_FFmpeg->av_packet_alloc();
    // Both flags must start false, or a decoder reopened after reaching the end would return no
    // frames.
    m_InputEnded = m_DecoderDrained = false;
    m_Error.clear();
    return true;
}

int MediaVideoDecoder::AskInterruptCheck(void* decoder)
{
    const auto& interrupted = static_cast<MediaVideoDecoder*>(decoder)->m_Interrupted;
    // A nonzero result makes FFmpeg abandon the blocking call; with no check installed the wait
    // goes on.
    return interrupted && interrupted() ? 1 : 0;
}

uint32_t MediaVideoDecoder::GetWidth() const
{
    return m_Codec != nullptr ? static_cast<uint32_t>(m_Codec->width) : 0;
}

uint32_t MediaVideoDecoder::GetHeight() const
{
    return m_Codec != nullptr ? static_cast<uint32_t>(m_Codec->height) : 0;
}

// Sends the next packet of the video stream, or the end of the stream once the input ends.
bool MediaVideoDecoder::FeedDecoder()
{
    while (!m_InputEnded)
    {
        const int status = m_FFmpeg->av_read_frame(m_Format, m_Packet);
        if (status == AVERROR_EOF)
        {
            m_InputEnded = true;
            break;
        }
        if (status < 0)
        {
            m_Error = m_FFmpeg->ErrorText(status);
            return false;
        }
        // Packets of other streams, such as audio, are dropped and the loop reads on, so a normal
        // return means that one video packet or the end marker was handed over.
        const bool ours = m_Packet->stream_index == m_StreamIndex;
        const int sent = ours ? m_FFmpeg->avcodec_send_packet(m_Codec, m_Packet) : 0;
        // The packet is shared by all reads, so its data is released before the next one, whether
        // or not it was sent.
        m_FFmpeg->av_packet_unref(m_Packet);
        if (sent < 0 && sent != AVERROR(EAGAIN))
        {
            m_Error = m_FFmpeg->ErrorText(sent);
            return false;
        }
        if (ours)
            return true;
    }
    // A null packet puts the decoder into draining mode: it then gives out the frames it held
    // back, for example for reordering, before reporting AVERROR_EOF.
    m_FFmpeg->avcodec_send_packet(m_Codec, nullptr);
    return true;
}

bool MediaVideoDecoder::ReceiveFrame()
{
    while (!m_DecoderDrained)
    {
        // The decoder is asked before it is fed, since one packet can yield several frames or
        // none. Typically the first call answers EAGAIN, FeedDecoder sends a packet, and the loop
        // asks again until a frame arrives.
        const int status = m_FFmpeg->avcodec_receive_frame(m_Codec, m_Frame);
        if (status >= 0)
            return true;
        if (status != AVERROR_EOF && status != AVERROR(EAGAIN))
        {
            m_Error = m_FFmpeg->ErrorText(status);
            return false;
        }
        // Wanting more after the end was sent means nothing more will come.
        if (status == AVERROR_EOF || m_InputEnded)
            m_DecoderDrained = true;
        else if (!FeedDecoder())
            return false;
    }
    return false;
}

CMSampleBufferRef MediaVideoDecoder::ReadNextSample(uint32_t pixelFormat, const CVPixelBufferAttributes& attributes)
{
    // IsOpen comes first because ReceiveFrame uses the library and codec without checking them.
    if (!IsOpen() || HasFailed() || !ReceiveFrame())
        return nullptr;
    CMSampleBufferRef sample = ConvertFrame(pixelFormat, attributes);
    // Releases the decoder's picture even when the conversion failed; the sample has its own copy
    // of the pixels.
    m_FFmpeg->av_frame_unref(m_Frame);
    return sample;
}

CVPixelBufferRef MediaVideoDecoder::TakeBuffer(uint32_t width, uint32_t height, uint32_t pixelFormat,
                                               const CVPixelBufferAttributes& attributes)
{
    constexpr size_t kPoolSize = 4;
    // A use count of 1 means that only the pool still holds the buffer. One that a caller keeps is
    // passed over, so its picture is not overwritten.
    for (const CVPixelBufferRef& pooled : m_BufferPool)
        if (pooled.use_count() == 1 && pooled->GetWidth() == width && pooled->GetHeight() == height &&
            pooled->GetPixelFormatType() == pixelFormat)
        {
            // The last other holder may have let go on another thread (frames decoded on a
            // reading thread are shown on the main one): its reads come before our writes.
            std::atomic_thread_fence(std::memory_order_acquire);
            return pooled;
        }
    CVPixelBufferRef buffer;
    if (CVPixelBufferCreate(width, height, pixelFormat, attributes, &buffer) != kCVReturnSuccess)
        return nullptr;
    // The oldest entry leaves a full pool. If a sample still holds that buffer it stays valid, and
    // is freed with its last holder instead of being reused.
    if (m_BufferPool.size() == kPoolSize)
        m_BufferPool.erase(m_BufferPool.begin());
    m_BufferPool.push_back(buffer);
    return buffer;
}

CMSampleBufferRef MediaVideoDecoder::ConvertFrame(uint32_t pixelFormat, const CVPixelBufferAttributes& attributes)
{
    const int width = m_Frame->width;
    const int height = m_Frame->height;
    CVPixelBufferRef buffer = TakeBuffer(static_cast<uint32_t>(width), static_cast<uint32_t>(height), pixelFormat, attributes);
    if (buffer == nullptr)
    {
        // Setting m_Error makes this a failure to the caller; a bare null would look like the end
        // of the stream.
        m_Error = "frame of an unusable size";
        return nullptr;
    }
    // The cached scaler is kept while size and formats stay the same and replaced when the stream
    // changes them. Source and target sizes are equal, so only the pixel format is converted.
    m_Scaler = m_FFmpeg->sws_getCachedContext(m_Scaler, width, height, static_cast<AVPixelFormat>(m_Frame->format), width, height,
                                    ToAVPixelFormat(pixelFormat), SWS_POINT, nullptr, nullptr, nullptr);
    if (m_Scaler == nullptr)
    {
        m_Error = "no conversion from the frame's pixel format";
        return nullptr;
    }
    // Both target formats are packed, so only plane 0 is filled, with the buffer's own row stride.
    uint8_t* planes[4] = {buffer->GetBaseAddress(), nullptr, nullptr, nullptr};
    int strides[4] = {static_cast<int>(buffer->GetBytesPerRow()), 0, 0, 0};
    m_FFmpeg->sws_scale(m_Scaler, m_Frame->data, m_Frame->linesize, 0, height, planes, strides);

    const AVRational timeBase = m_Format->streams[m_StreamIndex]->time_base;
    const int64_t pts = m_Frame->best_effort_timestamp == AV_NOPTS_VALUE ? 0 : m_Frame->best_effort_timestamp;
    // Keeps the time as an exact fraction: timestamp 2 in a time base of 1001/30000 becomes
    // 2002/30000 s. A frame without a timestamp gets time 0.
    const CMTime time = CMTimeMake(pts * timeBase.num, timeBase.den > 0 ? timeBase.den : 1);
    return std::make_shared<CMSampleBuffer>(CMSampleBuffer{std::move(buffer), time});
}
