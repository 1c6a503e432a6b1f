// The GLSL of transform-feedback skinning, generated for each bone capacity, bone count per
// vertex, set of channels and way the bones reach the shader.
#include <string>

#include "Runtime/GfxDevice/opengles/TransformFeedbackSkinning.h"

namespace
{
// The text stops before the closing parenthesis; each caller appends ") in" with the input's type
// and name.
std::string LocationPrefix(int location)
{
    return "layout(location=" + std::to_string(location);
}

// The expression is left open after three columns, and GET_MATRIX closes it with the fourth, (0,
// 0, 0, 1). Stored matrix rows become GLSL columns here, so the result is the transpose, which is
// why main multiplies vector * matrix and not the reverse.
const char* BoneMatrixAccess(TFMethodKind kind)
{
    switch (kind)
    {
        case kTFMethodUniformBuffer:
            return "mat4( Matrices.bones[int(idx)*3 + 0], Matrices.bones[int(idx)*3 + 1], Matrices.bones[int(idx)*3 + 2]";
        // Samples texel centres: the x values are the middles of a row of three texels, y the
        // middle of the bone's row. With capacity 8, bone 2 reads y = 2/8 + 1/16 = 0.3125, which
        // is 2.5/8.
        case kTFMethodTexture:
            return "mat4("
                   "textureLod(bones, vec2(0.166, (float(idx) * max_bone_count_inv) + half_texel), 0.0), "
                   "textureLod(bones, vec2(0.5, (float(idx) * max_bone_count_inv) + half_texel), 0.0), "
                   "textureLod(bones, vec2(0.833, (float(idx) * max_bone_count_inv) + half_texel), 0.0) ";
        default: return "mat4( bones[int(idx)*3 + 0], bones[int(idx)*3 + 1], bones[int(idx)*3 + 2]";
    }
}

// An ES vertex shader's samplers default to low precision, which drivers may fetch as 16-bit
// floats: the bone texture is declared high precision there.
std::string BoneDeclaration(TFMethodKind kind, const char* precision)
{
    // BuildProgram looks up "MtxBlock" and "bones" by name, so a rename has to be made there too.
    switch (kind)
    {
        case kTFMethodUniformBuffer: return "uniform MtxBlock { vec4 bones[max_bone_count*3]; } Matrices;\n";
        case kTFMethodTexture: return std::string("uniform") + precision + "sampler2D bones;\n";
        default: return "uniform vec4 bones[max_bone_count*3];\n";
    }
}

// The component and the weight index must name the same influence: y with 1, z with 2, w with 3.
// The generated test skips the matrix fetch for an influence without weight.
std::string AddedBone(const char* component, int weight)
{
    const std::string w = std::to_string(weight);
    return "\tif(in_boneWeights[" + w + "] > 0.0)\n\t\tlocalToWorldMatrix += GET_MATRIX(in_boneIndices." + component +
           ") * in_boneWeights[" + w + "] ;\n ";
}

std::string Blending(int32_t bonesPerVertex)
{
    if (bonesPerVertex != 2 && bonesPerVertex != 4)
        return " mat4 localToWorldMatrix = GET_MATRIX(in_boneIndices);\n";
    std::string text = " mat4 localToWorldMatrix = GET_MATRIX(in_boneIndices.x) * in_boneWeights[0];\n";
    text += AddedBone("y", 1);
    if (bonesPerVertex == 4)
        text += AddedBone("z", 2) + AddedBone("w", 3);
    return text;
}
} // namespace

std::string GenerateTFSkinVertexShader(int32_t capacity, int32_t bonesPerVertex, uint32_t channelMask, TFMethodKind kind,
                                       bool esLevel)
{
    const bool normal = (channelMask & kSkinChannelNormal) != 0;
    const bool tangent = (channelMask & kSkinChannelTangent) != 0;
    const char* precision = esLevel ? " highp " : " ";
    std::string text = "#version ";
    text += esLevel ? "300 es\n" : "150\n";
    text += "\n";
    // Desktop GLSL 1.50 needs the extension for layout(location) on inputs; ES 3.00 has it built
    // in.
    if (!esLevel)
        text += "#extension GL_ARB_explicit_attrib_location : enable\n";
    text += "const int max_bone_count = " + std::to_string(capacity) + ";\nconst" + precision +
            "float max_bone_count_inv = 1.0 / float(max_bone_count); \nconst" + precision +
            "float half_texel = 0.5 * max_bone_count_inv; \nlayout(location=0) in vec3 in_vertex;\n";
    // The locations used from here on must equal those that SkinningBinding's slots reach through
    // SetupVertexAttributes.
    if (normal)
        text += LocationPrefix(2) + ") in vec3 in_normal;\n";
    if (tangent)
        text += LocationPrefix(3) + ") in vec4 in_tangent;\n";
    if (bonesPerVertex == 2)
        text += LocationPrefix(4) + ") in ivec2 in_boneIndices;\n" + LocationPrefix(5) + ") in vec2  in_boneWeights;\n";
    else if (bonesPerVertex == 4)
        text += LocationPrefix(4) + ") in ivec4 in_boneIndices;\n" + LocationPrefix(5) + ") in vec4  in_boneWeights;\n";
    else
        text += LocationPrefix(4) + ") in int in_boneIndices;\n";
    text += "out vec3 out_pos;\n";
    if (normal)
        text += "out vec3 out_normal;\n";
    if (tangent)
        text += "out vec4 out_tangent;\n";
    text += "\n";
    text += BoneDeclaration(kind, precision);
    text += "#define GET_MATRIX(idx) ";
    text += BoneMatrixAccess(kind);
    text += ", vec4(0.0, 0.0, 0.0, 1.0))\n\nvoid main(void)\n{\n\tvec4 inpos = vec4(in_vertex.xyz, 1.0);\n";
    text += Blending(bonesPerVertex);
    text += "\tout_pos = (inpos * localToWorldMatrix).xyz;\n\tgl_Position = vec4(out_pos.xyz, 1.0);\n";
    // With w = 0 the translation drops out, and the result's w stays 0, so normalizing all four
    // components equals normalizing xyz. The tangent's own w is passed through unskinned.
    if (normal)
        text += "\tout_normal = normalize( ( vec4(in_normal.xyz, 0.0) * localToWorldMatrix)).xyz;\n";
    if (tangent)
        text += "\tout_tangent = vec4( normalize( ( vec4(in_tangent.xyz, 0.0) * localToWorldMatrix)).xyz, in_tangent.w);\n";
    text += "}\n";
    return text;
}

std::string GenerateTFSkinFragmentShader(bool esLevel)
{
    std::string text = "#version ";
    text += esLevel ? "300 es" : "150";
    text += "\n\n";
    // ES fragment shaders have no default float precision, so one must be declared before any
    // float output.
    if (esLevel)
        text += "precision lowp float;\n";
    text += "out vec4 outcol;\nvoid main(void) { outcol = vec4(1.0, 1.0, 1.0, 1.0); }\n";
    return text;
}
