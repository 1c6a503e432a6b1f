/*
 * Loads the FFmpeg libraries at run time and fills a table of function pointers from them.
 * GetFFmpegLibrary triggers this on its first call: open the shared objects, look up each listed
 * function, then run FFmpeg's global set-up. A failure at either of the first two steps leaves its
 * text for callers instead of a table.
 */
#include "Platform/Media/FFmpegLibrary.h"

#include <dlfcn.h>

namespace
{
#define QUORL_FFMPEG_TEXT(value) #value
// The second macro lets the version constant expand before it is turned into text; a major of 7
// gives "libavutil.so.7".
#define QUORL_FFMPEG_SONAME(name, major) "lib" #name ".so." QUORL_FFMPEG_TEXT(major)

// Each library by the major version the headers were built against, dependencies first.
struct FFmpegSharedObjects
{
    void* avutil = nullptr;
    void* swscale = nullptr;
    void* avcodec = nullptr;
    void* avformat = nullptr;
    void* avdevice = nullptr;
};

bool OpenFFmpegSharedObject(const char* soname, void*& handle, std::string& error)
{
    // RTLD_NOW resolves symbols here, so an unusable library fails at load and not in the middle
    // of playback. RTLD_LOCAL keeps its symbols out of the global scope.
    handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        error = std::string("FFmpeg library ") + soname + " could not be loaded: " + dlerror();
    return handle != nullptr;
}

bool OpenFFmpegSharedObjects(FFmpegSharedObjects& objects, std::string& error)
{
    // The chain stops at the first failure, so the error names that library.
    return OpenFFmpegSharedObject(QUORL_FFMPEG_SONAME(avutil, LIBAVUTIL_VERSION_MAJOR), objects.avutil, error) &&
           OpenFFmpegSharedObject(QUORL_FFMPEG_SONAME(swscale, LIBSWSCALE_VERSION_MAJOR), objects.swscale, error) &&
           OpenFFmpegSharedObject(QUORL_FFMPEG_SONAME(avcodec, LIBAVCODEC_VERSION_MAJOR), objects.avcodec, error) &&
           OpenFFmpegSharedObject(QUORL_FFMPEG_SONAME(avformat, LIBAVFORMAT_VERSION_MAJOR), objects.avformat, error) &&
           OpenFFmpegSharedObject(QUORL_FFMPEG_SONAME(avdevice, LIBAVDEVICE_VERSION_MAJOR), objects.avdevice, error);
}

template<typename Function>
bool FindFFmpegFunction(void* object, const char* name, Function& function, std::string& error)
{
    function = reinterpret_cast<Function>(dlsym(object, name));
    if (function == nullptr)
    {
        error = "FFmpeg function ";
        error += name;
        error += " is missing";
    }
    return function != nullptr;
}

bool FindFFmpegFunctions(const FFmpegSharedObjects& objects, FFmpegLibrary& library, std::string& error)
{
// Each list entry becomes one "&& FindFFmpegFunction(...)" term, and the leading "true" gives the
// first one its left operand. A function added to the list thus gets both its pointer and its
// lookup.
#define QUORL_FFMPEG_FIND(object, function) && FindFFmpegFunction(objects.object, #function, library.function, error)
    return true QUORL_FFMPEG_FUNCTIONS(QUORL_FFMPEG_FIND);
#undef QUORL_FFMPEG_FIND
}

struct LoadedFFmpeg
{
    FFmpegLibrary library;
    std::string error;
    bool loaded = false;
};

LoadedFFmpeg LoadFFmpeg()
{
    LoadedFFmpeg result;
    FFmpegSharedObjects objects;
    result.loaded = OpenFFmpegSharedObjects(objects, result.error) && FindFFmpegFunctions(objects, result.library, result.error);
    if (!result.loaded)
        return result;
    // The libraries stay loaded for the rest of the process: decoders may run until exit.
    result.library.av_log_set_level(AV_LOG_ERROR);
    result.library.avdevice_register_all();
    result.library.avformat_network_init();
    return result;
}
}

const FFmpegLibrary* GetFFmpegLibrary(std::string* error)
{
    // The static is initialised once even when threads race to get here. A failure is kept too:
    // later calls return the same error without trying again.
    static const LoadedFFmpeg loaded = LoadFFmpeg();
    if (!loaded.loaded && error != nullptr)
        *error = loaded.error;
    return loaded.loaded ? &loaded.library : nullptr;
}

std::string FFmpegLibrary::ErrorText(int code) const
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    // Inside the struct this name means the loaded pointer, so a table that was filled is
    // required.
    av_strerror(code, text, sizeof(text));
    return text;
}
