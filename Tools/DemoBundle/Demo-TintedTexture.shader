// "_MainTex" multiplied by "_Color", without lighting: what a script paints and tints.
Shader "Demo/Tinted Texture" {
Properties { _MainTex ("Texture", 2D) = "white" {} _Color ("Tint", Color) = (1, 1, 1, 1) }
SubShader {
 Tags { "RenderType" = "Opaque" }
 Pass {
  Program "vp" { SubProgram "gles3 " { Bind "vertex" Vertex Bind "texcoord" TexCoord0 "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _MainTex_ST;
in highp vec4 _glesVertex;
in highp vec4 _glesMultiTexCoord0;
out highp vec2 xlv_TEXCOORD0;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 xlv_TEXCOORD0 = (_glesMultiTexCoord0.xy * _MainTex_ST.xy) + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _MainTex;
uniform lowp vec4 _Color;
in highp vec2 xlv_TEXCOORD0;
out lowp vec4 fragColor;
void main() { fragColor = texture(_MainTex, xlv_TEXCOORD0) * _Color; }
#endif
" } }
  Program "fp" { SubProgram "gles3 " { "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _MainTex_ST;
in highp vec4 _glesVertex;
in highp vec4 _glesMultiTexCoord0;
out highp vec2 xlv_TEXCOORD0;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 xlv_TEXCOORD0 = (_glesMultiTexCoord0.xy * _MainTex_ST.xy) + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _MainTex;
uniform lowp vec4 _Color;
in highp vec2 xlv_TEXCOORD0;
out lowp vec4 fragColor;
void main() { fragColor = texture(_MainTex, xlv_TEXCOORD0) * _Color; }
#endif
" } }
 }
}
Fallback Off
}
