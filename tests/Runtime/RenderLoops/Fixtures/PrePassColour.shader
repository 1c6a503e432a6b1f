Shader "Test/PrePass Colour" {
Properties { _Color ("Colour", Color) = (1, 1, 1, 1) }
SubShader {
 Tags { "RenderType" = "Opaque" }
 Pass {
  Tags { "LightMode" = "PrePassBase" }
  Program "vp" { SubProgram "gles3 " { Bind "vertex" Vertex "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT

out lowp vec4 fragColor;
void main() { fragColor = vec4(0.5, 0.5, 0.0, 0.0); }
#endif
" }
   SubProgram "gles " { Bind "vertex" Vertex "#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
attribute highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
precision mediump float;

void main() { gl_FragColor = vec4(0.5, 0.5, 0.0, 0.0); }
#endif
" } }
  Program "fp" { SubProgram "gles3 " { "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT

out lowp vec4 fragColor;
void main() { fragColor = vec4(0.5, 0.5, 0.0, 0.0); }
#endif
" }
   SubProgram "gles " { "#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
attribute highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
precision mediump float;

void main() { gl_FragColor = vec4(0.5, 0.5, 0.0, 0.0); }
#endif
" } }
 }
 Pass {
  Tags { "LightMode" = "PrePassFinal" }
  Program "vp" { SubProgram "gles3 " { Bind "vertex" Vertex "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform lowp sampler2D _LightBuffer;
out lowp vec4 fragColor;
void main() { fragColor = _Color * vec4(-log2(texture(_LightBuffer, gl_FragCoord.xy / vec2(textureSize(_LightBuffer, 0))).rgb), 1.0); }
#endif
" }
   SubProgram "gles " { Bind "vertex" Vertex "#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
attribute highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
precision mediump float;
uniform lowp vec4 _Color;
uniform lowp sampler2D _LightBuffer;
uniform highp vec4 _ScreenParams;
void main() { gl_FragColor = _Color * vec4(-log2(texture2D(_LightBuffer, gl_FragCoord.xy / _ScreenParams.xy).rgb), 1.0); }
#endif
" } }
  Program "fp" { SubProgram "gles3 " { "#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform lowp sampler2D _LightBuffer;
out lowp vec4 fragColor;
void main() { fragColor = _Color * vec4(-log2(texture(_LightBuffer, gl_FragCoord.xy / vec2(textureSize(_LightBuffer, 0))).rgb), 1.0); }
#endif
" }
   SubProgram "gles " { "#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
attribute highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
precision mediump float;
uniform lowp vec4 _Color;
uniform lowp sampler2D _LightBuffer;
uniform highp vec4 _ScreenParams;
void main() { gl_FragColor = _Color * vec4(-log2(texture2D(_LightBuffer, gl_FragCoord.xy / _ScreenParams.xy).rgb), 1.0); }
#endif
" } }
 }
}
Fallback Off
}
