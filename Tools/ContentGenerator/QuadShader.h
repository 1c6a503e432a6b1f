#pragma once

// The one shader of the game's materials: vertex colour times "_MainTex", alpha blended, drawn
// without depth writes, as sprites, text and panels are.
extern const char* const kQuadShaderText;
