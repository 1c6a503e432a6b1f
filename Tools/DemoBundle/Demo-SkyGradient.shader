// The demo's sky: a gradient from the horizon up to the zenith and down to the ground, drawn as
// the sky sphere (one pass), its direction in the first texture coordinate.
Shader "Demo/Sky Gradient" {
Properties {
 _ZenithColor ("Zenith", Color) = (0.35, 0.5, 0.75, 1)
 _HorizonColor ("Horizon", Color) = (0.65, 0.75, 0.85, 1)
 _GroundColor ("Ground", Color) = (0.3, 0.28, 0.25, 1)
}
SubShader {
 Tags { "Queue" = "Background" "RenderType" = "Background" }
 Pass {
  Cull Off ZWrite Off
  Program "vp" { SubProgram "gles3 " { Bind "vertex" Vertex Bind "texcoord" TexCoord0 "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 skyDirection;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; skyDirection = _glesMultiTexCoord0.xyz; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _ZenithColor;
uniform lowp vec4 _HorizonColor;
uniform lowp vec4 _GroundColor;
in highp vec3 skyDirection;
out lowp vec4 fragColor;
void main() {
 highp float height = normalize(skyDirection).y;
 fragColor = height >= 0.0 ? mix(_HorizonColor, _ZenithColor, height) : mix(_HorizonColor, _GroundColor, min(-height * 4.0, 1.0));
}
#endif
" } }
  Program "fp" { SubProgram "gles3 " { "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 skyDirection;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; skyDirection = _glesMultiTexCoord0.xyz; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _ZenithColor;
uniform lowp vec4 _HorizonColor;
uniform lowp vec4 _GroundColor;
in highp vec3 skyDirection;
out lowp vec4 fragColor;
void main() {
 highp float height = normalize(skyDirection).y;
 fragColor = height >= 0.0 ? mix(_HorizonColor, _ZenithColor, height) : mix(_HorizonColor, _GroundColor, min(-height * 4.0, 1.0));
}
#endif
" } }
 }
}
Fallback Off
}
