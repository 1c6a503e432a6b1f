// The OpenGL ES functions called by name outside the engine's GL layer, defined over the GL
// library opened on first use (Platform/GLES/GlLibrary.h): each finds its function once, at its
// first call, which only comes once a context exists.
#include <GLES3/gl32.h>

#include "Platform/GLES/GlCalledFunctions.h"
#include "Platform/GLES/GlLibrary.h"

#define QUORL_GL_DEFINE_CALL(Result, name, parameters, arguments)                                   \
    Result GL_APIENTRY name parameters                                                             \
    {                                                                                              \
        static const auto function = reinterpret_cast<Result(GL_APIENTRY*) parameters>(FindGlFunction(#name)); \
        return function arguments;                                                                 \
    }

QUORL_GL_CALLED_FUNCTIONS(QUORL_GL_DEFINE_CALL)

#undef QUORL_GL_DEFINE_CALL
