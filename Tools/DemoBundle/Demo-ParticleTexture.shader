// A particle's texture ("_MainTex", its sheet tile chosen by the texture coordinates) times the
// particle's own colour, blended over the scene by its alpha without writing depth.
Shader "Demo/Particle Texture" {
Properties { _MainTex ("Particle Texture", 2D) = "white" {} }
SubShader {
 Tags { "Queue" = "Transparent" "RenderType" = "Transparent" }
 Pass {
  ZWrite Off
  Cull Off
  Blend SrcAlpha OneMinusSrcAlpha
  Program "vp" { SubProgram "gles3 " { Bind "vertex" Vertex Bind "color" Color Bind "texcoord" TexCoord0 "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
in lowp vec4 _glesColor;
in highp vec4 _glesMultiTexCoord0;
out lowp vec4 xlv_COLOR;
out highp vec2 xlv_TEXCOORD0;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; xlv_COLOR = _glesColor; xlv_TEXCOORD0 = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _MainTex;
in lowp vec4 xlv_COLOR;
in highp vec2 xlv_TEXCOORD0;
out lowp vec4 fragColor;
void main() { fragColor = texture(_MainTex, xlv_TEXCOORD0) * xlv_COLOR; }
#endif
" } }
  Program "fp" { SubProgram "gles3 " { "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
in lowp vec4 _glesColor;
in highp vec4 _glesMultiTexCoord0;
out lowp vec4 xlv_COLOR;
out highp vec2 xlv_TEXCOORD0;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; xlv_COLOR = _glesColor; xlv_TEXCOORD0 = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _MainTex;
in lowp vec4 xlv_COLOR;
in highp vec2 xlv_TEXCOORD0;
out lowp vec4 fragColor;
void main() { fragColor = texture(_MainTex, xlv_TEXCOORD0) * xlv_COLOR; }
#endif
" } }
 }
}
Fallback Off
}
