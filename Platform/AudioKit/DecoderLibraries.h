#pragma once
// The sound decoders' libraries, opened when the first sound of their format is decoded rather
// than linked: libopenmpt is a large C++ library and libsndfile brings FLAC, Vorbis, Opus, LAME and
// mpg123 along, so a program that decodes no sound would map and relocate about ten libraries at
// start for nothing. Each getter answers null (logged once) when its library or one of its
// functions is missing; that format's sounds then fail to open.
#include <libopenmpt/libopenmpt.h>
#include <mpg123.h>
#include <sndfile.h>
#include <vorbis/vorbisfile.h>

#include "Platform/OptionalSharedObject.h"

#define QUORL_SNDFILE_FUNCTIONS(X)                                                                 \
    X(sf_open_virtual)                                                                             \
    X(sf_close)                                                                                    \
    X(sf_readf_float)                                                                              \
    X(sf_error)                                                                                    \
    X(sf_seek)

#define QUORL_VORBISFILE_FUNCTIONS(X)                                                              \
    X(ov_open_callbacks)                                                                           \
    X(ov_clear)                                                                                    \
    X(ov_info)                                                                                     \
    X(ov_pcm_total)                                                                                \
    X(ov_read_float)                                                                               \
    X(ov_pcm_seek)

#define QUORL_MPG123_FUNCTIONS(X)                                                                  \
    X(mpg123_init)                                                                                 \
    X(mpg123_new)                                                                                  \
    X(mpg123_delete)                                                                               \
    X(mpg123_param)                                                                                \
    X(mpg123_format_none)                                                                          \
    X(mpg123_format)                                                                               \
    X(mpg123_replace_reader_handle)                                                                \
    X(mpg123_open_handle)                                                                          \
    X(mpg123_close)                                                                                \
    X(mpg123_getformat)                                                                            \
    X(mpg123_scan)                                                                                 \
    X(mpg123_length)                                                                               \
    X(mpg123_read)                                                                                 \
    X(mpg123_seek)

#define QUORL_OPENMPT_FUNCTIONS(X)                                                                 \
    X(openmpt_module_create_from_memory2)                                                          \
    X(openmpt_module_destroy)                                                                      \
    X(openmpt_module_get_duration_seconds)                                                         \
    X(openmpt_module_read_interleaved_float_stereo)                                                \
    X(openmpt_module_set_position_seconds)

namespace AudioKit
{
struct SndfileLibrary
{
    QUORL_SNDFILE_FUNCTIONS(QUORL_FUNCTION_POINTER)
};

struct VorbisfileLibrary
{
    QUORL_VORBISFILE_FUNCTIONS(QUORL_FUNCTION_POINTER)
};

struct Mpg123Library
{
    QUORL_MPG123_FUNCTIONS(QUORL_FUNCTION_POINTER)
};

struct OpenmptLibrary
{
    QUORL_OPENMPT_FUNCTIONS(QUORL_FUNCTION_POINTER)
};

const SndfileLibrary* GetSndfileLibrary();
const VorbisfileLibrary* GetVorbisfileLibrary();
// Initialises mpg123 on the first call.
const Mpg123Library* GetMpg123Library();
const OpenmptLibrary* GetOpenmptLibrary();
}
