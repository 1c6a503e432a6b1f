#include "Platform/AudioKit/DecoderLibraries.h"

namespace AudioKit
{
// Each stays loaded once opened: a decoder may be reading on the stream thread until exit.
const SndfileLibrary* GetSndfileLibrary()
{
    return QUORL_LOAD_LISTED_FUNCTIONS(SndfileLibrary, QUORL_SNDFILE_FUNCTIONS, "libsndfile.so.1", "WAV and AIFF sounds cannot be played");
}

const VorbisfileLibrary* GetVorbisfileLibrary()
{
    return QUORL_LOAD_LISTED_FUNCTIONS(VorbisfileLibrary, QUORL_VORBISFILE_FUNCTIONS, "libvorbisfile.so.3", "Ogg Vorbis sounds cannot be played");
}

const Mpg123Library* GetMpg123Library()
{
    static const Mpg123Library* const initialised = [] {
        const Mpg123Library* loaded = QUORL_LOAD_LISTED_FUNCTIONS(Mpg123Library, QUORL_MPG123_FUNCTIONS, "libmpg123.so.0", "MP3 sounds cannot be played");
        // mpg123 before 1.27 must be initialised once before any other call; later ones ignore it.
        return loaded != nullptr && loaded->mpg123_init() == MPG123_OK ? loaded : nullptr;
    }();
    return initialised;
}

const OpenmptLibrary* GetOpenmptLibrary()
{
    return QUORL_LOAD_LISTED_FUNCTIONS(OpenmptLibrary, QUORL_OPENMPT_FUNCTIONS, "libopenmpt.so.0", "tracker module sounds cannot be played");
}
}
