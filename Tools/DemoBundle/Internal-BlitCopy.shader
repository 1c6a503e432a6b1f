// Copies "_MainTex" (through its scale and offset) into the target, unblended.
Shader "Hidden/BlitCopy" {
Properties {
 _MainTex ("Texture", 2D) = "white" {}
}
SubShader {
 Tags { "ForceSupported" = "True" }
 Pass {

  Cull Off
  ZWrite Off
  ZTest Always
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
in highp vec2 xlv_TEXCOORD0;
out lowp vec4 fragColor;
void main() {
 fragColor = texture(_MainTex, xlv_TEXCOORD0);
}
#endif
" }
   SubProgram "gles " { Bind "vertex" Vertex Bind "texcoord" TexCoord0 "#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _MainTex_ST;
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
varying highp vec2 xlv_TEXCOORD0;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 xlv_TEXCOORD0 = (_glesMultiTexCoord0.xy * _MainTex_ST.xy) + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform lowp sampler2D _MainTex;
varying highp vec2 xlv_TEXCOORD0;
void main() {
 gl_FragColor = texture2D(_MainTex, xlv_TEXCOORD0);
}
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
in highp vec2 xlv_TEXCOORD0;
out lowp vec4 fragColor;
void main() {
 fragColor = texture(_MainTex, xlv_TEXCOORD0);
}
#endif
" }
   SubProgram "gles " { "#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _MainTex_ST;
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
varying highp vec2 xlv_TEXCOORD0;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 xlv_TEXCOORD0 = (_glesMultiTexCoord0.xy * _MainTex_ST.xy) + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform lowp sampler2D _MainTex;
varying highp vec2 xlv_TEXCOORD0;
void main() {
 gl_FragColor = texture2D(_MainTex, xlv_TEXCOORD0);
}
#endif
" } }
 }
}
Fallback Off
}
