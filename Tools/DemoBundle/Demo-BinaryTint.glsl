#version 300 es
// The binary-program shader's one program: its colour with the green halved, so a quad drawn by
// it shows that this program ran and not another.
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 _glesVertex;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
out lowp vec4 fragColor;
void main() { fragColor = vec4(_Color.r, _Color.g * 0.5, _Color.b, 1.0); }
#endif
