#pragma once
// The Khronos headers the GL layer is written against: OpenGL ES 3.2 with the ES extensions, then
// the desktop core profile for the functions and enumerants only desktop GL has. Nothing here
// declares prototypes the layer calls: every GL call goes through a GlApi member.
#include <GLES3/gl32.h>
#include <GLES2/gl2ext.h>
#include <GL/glcorearb.h>

// Vendor and legacy enumerants the Debian headers above do not define.
#ifndef GL_ALPHA16
#define GL_ALPHA16 0x803E
#endif
#ifndef GL_SCALED_RESOLVE_FASTEST_EXT
#define GL_SCALED_RESOLVE_FASTEST_EXT 0x90BA
#endif
#ifndef GL_DEPTH_COMPONENT16_NONLINEAR_NV
#define GL_DEPTH_COMPONENT16_NONLINEAR_NV 0x8E2C
#endif
#ifndef GL_FRAMEBUFFER_INCOMPLETE_FORMATS
#define GL_FRAMEBUFFER_INCOMPLETE_FORMATS 0x8CDA
#endif
