Shader "Hidden/Internal-GUITextureClipText" {
Properties {
 _MainTex ("Texture", 2D) = "white" {}
 _Color ("Text Color", Color) = (1,1,1,1)
}
SubShader {
 Tags { "ForceSupported" = "True" "RenderType" = "Overlay" }
 Pass {
  Blend SrcAlpha OneMinusSrcAlpha
  Cull Off
  ZWrite Off
  ZTest Always
  Program "vp" { SubProgram "gles3 " { Bind "vertex" Vertex Bind "color" Color Bind "texcoord" TexCoord0 "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 quorl_GUIClipTextureMatrix;
in highp vec4 _glesVertex;
in lowp vec4 _glesColor;
in highp vec4 _glesMultiTexCoord0;
out lowp vec4 xlv_COLOR;
out highp vec2 xlv_TEXCOORD0;
out highp vec2 xlv_TEXCOORD1;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 xlv_COLOR = _glesColor;
 xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
 xlv_TEXCOORD1 = (quorl_GUIClipTextureMatrix * (glstate_matrix_modelview0 * _glesVertex)).xy;
}
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _MainTex;
uniform lowp sampler2D _GUIClipTexture;
uniform lowp vec4 _Color;
in lowp vec4 xlv_COLOR;
in highp vec2 xlv_TEXCOORD0;
in highp vec2 xlv_TEXCOORD1;
out lowp vec4 fragColor;
void main() {
 fragColor = xlv_COLOR;
 fragColor.a *= texture(_MainTex, xlv_TEXCOORD0).a * texture(_GUIClipTexture, xlv_TEXCOORD1).a;
}
#endif
" } }
  Program "fp" { SubProgram "gles3 " { "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 quorl_GUIClipTextureMatrix;
in highp vec4 _glesVertex;
in lowp vec4 _glesColor;
in highp vec4 _glesMultiTexCoord0;
out lowp vec4 xlv_COLOR;
out highp vec2 xlv_TEXCOORD0;
out highp vec2 xlv_TEXCOORD1;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 xlv_COLOR = _glesColor;
 xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
 xlv_TEXCOORD1 = (quorl_GUIClipTextureMatrix * (glstate_matrix_modelview0 * _glesVertex)).xy;
}
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _MainTex;
uniform lowp sampler2D _GUIClipTexture;
uniform lowp vec4 _Color;
in lowp vec4 xlv_COLOR;
in highp vec2 xlv_TEXCOORD0;
in highp vec2 xlv_TEXCOORD1;
out lowp vec4 fragColor;
void main() {
 fragColor = xlv_COLOR;
 fragColor.a *= texture(_MainTex, xlv_TEXCOORD0).a * texture(_GUIClipTexture, xlv_TEXCOORD1).a;
}
#endif
" } }
 }
}
Fallback Off
}
