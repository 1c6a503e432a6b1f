// A 640x360 H.264 clip of 60 frames (made by ffmpeg at start) decoded through the media layer and
// uploaded frame by frame into a texture by the shell's frame sampling, against the same clip
// decoded and converted to BGRA pixels with FFmpeg's own calls and each frame uploaded into one GL
// texture with glTexSubImage2D.
#include <benchmark/benchmark.h>

#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <GLES3/gl3.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/Quorl/CMVideoSampling.h"
#include "Classes/Quorl/DisplaySurface.h"
#include "Platform/GLES/EAGLContext.h"
#include "Platform/Media/AVAssetReader.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"
#include "BaselineRatio.h"
#include "TestSupport/MediaTestClips.h"

namespace
{
// Equals the 30 times 2 passed to Make for the clip. Changing those settings without this number
// makes both benchmarks report an error.
constexpr int kFrameCount = 60;

struct VideoEnvironment
{
    VideoEnvironment()
    {
        path = clips.Make("bench.mp4", {640, 360, 30, 2});
        // The context is made current here because neither benchmark sets one up for its GL calls.
        context = EAGLContext::Create(apiOpenGLES3);
        EAGLContext::SetCurrentContext(context.get());
        ShellSetSelectedRenderingAPI(apiOpenGLES3);
        asset = AVURLAsset::Make(path);
        // The load starts without a completion callback, so WaitForLoading is what keeps the
        // constructor from returning before loading has ended.
        asset->LoadValuesAsynchronously({"tracks"}, nullptr);
        asset->WaitForLoading();
    }

    // Members are destroyed in reverse order: the asset and the GL context go first, the clips
    // last.
    MediaTestClips clips;
    std::string path;
    std::unique_ptr<EAGLContext> context;
    std::shared_ptr<AVURLAsset> asset;
};

VideoEnvironment& Environment()
{
    // Built on the first call and shared by both benchmarks, so the clip is made once, whichever
    // runs first. Each must call this before its first GL call.
    static VideoEnvironment environment;
    return environment;
}

void BM_MediaLayerDecodeAndUpload(benchmark::State& state)
{
    VideoEnvironment& environment = Environment();
    CMVideoSampling sampling;
    // One sampling state serves all rounds, so what it holds is set up before the loop and
    // released only after it.
    InitVideoSampling(&sampling);
    int64_t frames = 0;
    for (auto _ : state)
    {
        std::string error;
        // A new reader each round makes every round start from the first frame.
        std::unique_ptr<AVAssetReader> reader = AVAssetReader::Make(environment.asset, &error);
        reader->AddVideoOutput(kCVPixelFormatType_32BGRA);
        reader->StartReading();
        size_t width = 0, height = 0;
        while (CMSampleBufferRef sample = reader->CopyNextSampleBuffer())
        {
            benchmark::DoNotOptimize(SampleVideoBuffer(&sampling, sample, &width, &height));
            ++frames;
        }
        // GL calls may only queue work. Waiting here charges the round with the uploads it issued
        // instead of leaving them to the next one.
        glFinish();
    }
    ReleaseVideoSampling(&sampling);
    // Checks the total over all rounds: 10 rounds must give 600 frames, so a single lost frame
    // (599) is reported.
    if (frames != state.iterations() * kFrameCount)
        state.SkipWithError("the clip did not decode whole");
    state.SetItemsProcessed(frames);
    // Both sides decode and upload every frame of the clip each round.
    QUORL_CHECK_RESULT(state, uint64_t(frames / std::max<int64_t>(state.iterations(), 1)));
}
BENCHMARK(BM_MediaLayerDecodeAndUpload)->Unit(benchmark::kMillisecond);

void BM_FFmpegDecodeConvertAndUpload(benchmark::State& state)
{
    VideoEnvironment& environment = Environment();
    int64_t frames = 0;
    constexpr int kWidth = 640;
    constexpr int kHeight = 360;
    // One 640x360 frame at 4 bytes per pixel, 921600 bytes, reused for every frame. The size
    // constants must match the clip, since the converter writes by the frame's own size.
    std::vector<uint8_t> pixels(kWidth * kHeight * 4);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Null pixels only reserve storage. The per-frame glTexSubImage2D then replaces the contents
    // without allocating the texture again.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    for (auto _ : state)
    {
        AVFormatContext* format = nullptr;
        avformat_open_input(&format, environment.path.c_str(), nullptr, nullptr);
        avformat_find_stream_info(format, nullptr);
        const AVCodec* decoder = nullptr;
        const int stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        AVCodecContext* codec = avcodec_alloc_context3(decoder);
        avcodec_parameters_to_context(codec, format->streams[stream]->codecpar);
        avcodec_open2(codec, decoder, nullptr);
        AVPacket* packet = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        SwsContext* scaler = nullptr;
        // Takes every frame the decoder has ready. A negative answer means either that it wants
        // more input or that it has ended, so the same loop serves after each packet and for the
        // final flush.
        auto drain = [&] {
            while (avcodec_receive_frame(codec, frame) >= 0)
            {
                // Starts from null and creates the converter on the first frame. Later frames of
                // the same size and format get the same one back.
                scaler = sws_getCachedContext(scaler, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format), frame->width,
                                              frame->height, AV_PIX_FMT_BGRA, SWS_POINT, nullptr, nullptr, nullptr);
                uint8_t* planes[4] = {pixels.data(), nullptr, nullptr, nullptr};
                // BGRA is packed into a single plane, so only the first stride is set: 640 * 4 =
                // 2560 bytes per row.
                int strides[4] = {frame->width * 4, 0, 0, 0};
                sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
                // The bytes are BGRA; uploading them as RGBA costs the driver the same.
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
                ++frames;
            }
        };
        while (av_read_frame(format, packet) >= 0)
        {
            // Packets of other streams are dropped, but every packet is unreferenced below before
            // the next read reuses it.
            if (packet->stream_index == stream)
                avcodec_send_packet(codec, packet);
            av_packet_unref(packet);
            drain();
        }
        // A null packet tells the decoder that input has ended, so it hands out frames it still
        // holds back for reordering. Without this and the drain after it, the count could fall
        // short of 60.
        avcodec_send_packet(codec, nullptr);
        drain();
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
        glFinish();
    }
    glDeleteTextures(1, &texture);
    if (frames != state.iterations() * kFrameCount)
        state.SkipWithError("the clip did not decode whole");
    state.SetItemsProcessed(frames);
    // Both sides decode and upload every frame of the clip each round.
    QUORL_CHECK_RESULT(state, uint64_t(frames / std::max<int64_t>(state.iterations(), 1)));
}
BENCHMARK(BM_FFmpegDecodeConvertAndUpload)->Unit(benchmark::kMillisecond);
}

QUORL_BASELINE_RATIO(BM_MediaLayerDecodeAndUpload, BM_FFmpegDecodeConvertAndUpload);
