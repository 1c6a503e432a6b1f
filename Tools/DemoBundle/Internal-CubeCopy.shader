// Each texel of a cube face: "_MainTex" in the face direction at the (fractional) level "_Level".
Shader "Hidden/CubeCopy" {
Properties {
 _MainTex ("Cube", Cube) = "grey" {}
 _Level ("Level", Float) = 0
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
in highp vec4 _glesVertex;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 xlv_TEXCOORD0;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 xlv_TEXCOORD0 = _glesMultiTexCoord0.xyz;
}
#endif
#ifdef FRAGMENT
uniform highp samplerCube _MainTex;
uniform highp float _Level;
in highp vec3 xlv_TEXCOORD0;
out highp vec4 fragColor;
void main() {
 fragColor = textureLod(_MainTex, xlv_TEXCOORD0, _Level);
}
#endif
" } }
  Program "fp" { SubProgram "gles3 " { "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
in highp vec4 _glesMultiTexCoord0;
out highp vec3 xlv_TEXCOORD0;
void main() {
 gl_Position = glstate_matrix_mvp * _glesVertex;
 xlv_TEXCOORD0 = _glesMultiTexCoord0.xyz;
}
#endif
#ifdef FRAGMENT
uniform highp samplerCube _MainTex;
uniform highp float _Level;
in highp vec3 xlv_TEXCOORD0;
out highp vec4 fragColor;
void main() {
 fragColor = textureLod(_MainTex, xlv_TEXCOORD0, _Level);
}
#endif
" } }
 }
}
Fallback Off
}
