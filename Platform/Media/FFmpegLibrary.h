#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavdevice/avdevice.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <string>

// The FFmpeg functions the media kit calls, each with the library that holds it.
#define QUORL_FFMPEG_FUNCTIONS(X)                                                                  \
    X(avutil, av_log_set_level)                                                                    \
    X(avutil, av_strerror)                                                                         \
    X(avutil, av_dict_set)                                                                         \
    X(avutil, av_dict_free)                                                                        \
    X(avutil, av_frame_alloc)                                                                      \
    X(avutil, av_frame_free)                                                                       \
    X(avutil, av_frame_unref)                                                                      \
    X(swscale, sws_getCachedContext)                                                               \
    X(swscale, sws_scale)                                                                          \
    X(swscale, sws_freeContext)                                                                    \
    X(avcodec, avcodec_find_decoder)                                                               \
    X(avcodec, avcodec_alloc_context3)                                                             \
    X(avcodec, avcodec_free_context)                                                               \
    X(avcodec, avcodec_parameters_to_context)                                                      \
    X(avcodec, avcodec_open2)                                                                      \
    X(avcodec, avcodec_send_packet)                                                                \
    X(avcodec, avcodec_receive_frame)                                                              \
    X(avcodec, av_packet_alloc)                                                                    \
    X(avcodec, av_packet_free)                                                                     \
    X(avcodec, av_packet_unref)                                                                    \
    X(avformat, avformat_network_init)                                                             \
    X(avformat, avformat_alloc_context)                                                            \
    X(avformat, avformat_open_input)                                                               \
    X(avformat, avformat_find_stream_info)                                                         \
    X(avformat, avformat_close_input)                                                              \
    X(avformat, av_find_best_stream)                                                               \
    X(avformat, av_find_input_format)                                                              \
    X(avformat, av_read_frame)                                                                     \
    X(avdevice, avdevice_register_all)

// FFmpeg, opened on first use rather than linked: FFmpeg and the codec libraries it pulls in are
// about two hundred shared libraries, whose mapping and relocation cost every process a quarter
// of a second at start, player and test programs alike, even when no movie is ever opened.
struct FFmpegLibrary
{
#define QUORL_FFMPEG_POINTER(library, function) decltype(&::function) function = nullptr;
    QUORL_FFMPEG_FUNCTIONS(QUORL_FFMPEG_POINTER)
#undef QUORL_FFMPEG_POINTER

    // FFmpeg's text for an error code.
    std::string ErrorText(int code) const;
};

// The loaded functions (the first call loads them and sets FFmpeg's log level and its capture
// and network inputs up), or null with *error saying what could not be loaded.
const FFmpegLibrary* GetFFmpegLibrary(std::string* error = nullptr);
