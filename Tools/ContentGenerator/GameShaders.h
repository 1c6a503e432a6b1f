#pragma once

// The shaders of the game's materials. The quad shader: vertex colour times "_MainTex", alpha
// blended, drawn without depth writes, as sprites, text and panels are.
extern const char* const kQuadShaderText;
// The model shader: "_MainTex" times the main colour "_Color", shaded by a fixed light.
extern const char* const kModelShaderText;
// The preview's shader: "_MainTex" times "_Color", unlit and alpha blended.
extern const char* const kUnlitShaderText;
