#include "Runtime/Shaders/Glazework/MetalProgramForm.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>
#include <vector>

#include "Runtime/Core/Utilities/IdentifierCharacter.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/VertexChannelBinding.h"
#include "Runtime/GfxDevice/metal/GpuProgramMetal.h"

namespace Glazework
{
namespace
{
// Vertex inputs go to the generic slots, attribute n at slot 12 + n (the layer's location n).
constexpr int32_t kMetalFormFirstGenericSlot = 12;

struct MetalFormAttribute
{
    const char* name;
    const char* semantic;  // null: the input gets a location but binds no mesh channel
};

// The input names GLSL programs use for the mesh channels.
constexpr MetalFormAttribute kMetalFormAttributes[] = {
    { "_glesVertex", "VERTEX" },          { "in_POSITION0", "VERTEX" },        { "_glesColor", "COLOR" },
    { "in_COLOR0", "COLOR" },             { "_glesNormal", "NORMAL" },         { "in_NORMAL0", "NORMAL" },
    { "_glesMultiTexCoord0", "TEXCOORD" }, { "in_TEXCOORD0", "TEXCOORD" },     { "_glesMultiTexCoord1", "TEXCOORD1" },
    { "in_TEXCOORD1", "TEXCOORD1" },      { "_glesMultiTexCoord2", "TEXCOORD2" }, { "in_TEXCOORD2", "TEXCOORD2" },
    { "_glesMultiTexCoord3", "TEXCOORD3" }, { "in_TEXCOORD3", "TEXCOORD3" },   { "_glesTANGENT", "TANGENT" },
    { "in_TANGENT0", "TANGENT" },
};

struct MetalFormValueType
{
    const char* glslType;
    int32_t valueType;
    int32_t columns;  // 0: a 4x4 matrix
};

constexpr MetalFormValueType kMetalFormValueTypes[] = {
    { "float", kParserValueFloat, 1 }, { "vec2", kParserValueFloat, 2 }, { "vec3", kParserValueFloat, 3 },
    { "vec4", kParserValueFloat, 4 },  { "int", kParserValueInt, 1 },    { "ivec2", kParserValueInt, 2 },
    { "ivec3", kParserValueInt, 3 },   { "ivec4", kParserValueInt, 4 },  { "mat4", kParserValueFloat, 0 },
};

struct MetalFormSamplerType
{
    const char* glslType;
    int32_t dimension;
};

constexpr MetalFormSamplerType kMetalFormSamplerTypes[] = {
    { "sampler2D", kTexDim2D }, { "samplerCube", kTexDimCube }, { "sampler3D", kTexDim3D },
    { "sampler2DArray", kTexDim2DArray }, { "sampler2DShadow", kTexDim2D },
};

struct MetalFormUniform
{
    std::string precision;
    std::string type;
    std::string name;
    int32_t arraySize = 0;
};

// What the text declares, gathered over both stages so the two blocks share one layout.
struct MetalFormDeclarations
{
    std::vector<std::string> bodyLines;  // the text after "#version", declarations rewritten
    std::vector<std::string> blockMembers;
    std::vector<std::string> blockNames;  // a uniform both stages declare is one member
    std::map<std::string, int32_t> units;
    int32_t blockSize = 0;
    int32_t nextLocation = 0;
};

// A declaration line as tokens: each word (letters, digits, '_') and each other character but
// white space, which only separates. A plain scan rather than std::regex, whose templates alone
// took about 7 s of this file's batch's compile time.
std::vector<std::string> MetalFormTokens(const std::string& line)
{
    std::vector<std::string> tokens;
    for (size_t at = 0; at < line.size();)
    {
        size_t end = at + 1;
        if (IsIdentifierCharacter(line[at]))
            while (end < line.size() && IsIdentifierCharacter(line[end]))
                ++end;
        if (!std::isspace(static_cast<unsigned char>(line[at])))
            tokens.push_back(line.substr(at, end - at));
        at = end;
    }
    return tokens;
}

bool IsMetalFormWord(const std::string& token)
{
    return IsIdentifierCharacter(token[0]);
}

bool IsMetalFormPrecision(const std::string& word)
{
    return word == "lowp" || word == "mediump" || word == "highp";
}

// "<keyword> [precision] type name" at the start of tokens; next is the token after the name.
// Two words after the keyword are a type and a name, three need a precision first.
bool ReadMetalFormDeclarator(const std::vector<std::string>& tokens, const char* keyword, MetalFormUniform& declarator,
                             size_t& next)
{
    if (tokens.empty() || tokens[0] != keyword)
        return false;
    size_t words = 0;
    while (1 + words < tokens.size() && IsMetalFormWord(tokens[1 + words]))
        ++words;
    if (words != 2 && !(words == 3 && IsMetalFormPrecision(tokens[1])))
        return false;
    declarator.precision = words == 3 ? tokens[1] : "highp";
    declarator.type = tokens[words - 1];
    declarator.name = tokens[words];
    next = 1 + words;
    return true;
}

// True when tokens from next on are exactly ";".
bool EndsMetalFormDeclaration(const std::vector<std::string>& tokens, size_t next)
{
    return next + 1 == tokens.size() && tokens[next] == ";";
}

bool ParseMetalFormUniform(const std::string& line, MetalFormUniform& uniform)
{
    const std::vector<std::string> tokens = MetalFormTokens(line);
    size_t next = 0;
    if (!ReadMetalFormDeclarator(tokens, "uniform", uniform, next))
        return false;
    uniform.arraySize = 0;
    if (next + 3 < tokens.size() && tokens[next] == "[" && tokens[next + 2] == "]" &&
        std::all_of(tokens[next + 1].begin(), tokens[next + 1].end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }))
    {
        uniform.arraySize = std::stoi(tokens[next + 1]);
        next += 3;
    }
    return EndsMetalFormDeclaration(tokens, next);
}

const MetalFormValueType* FindMetalFormValueType(const std::string& type)
{
    for (const MetalFormValueType& known : kMetalFormValueTypes)
        if (type == known.glslType)
            return &known;
    return nullptr;
}

const MetalFormSamplerType* FindMetalFormSamplerType(const std::string& type)
{
    for (const MetalFormSamplerType& known : kMetalFormSamplerTypes)
        if (type == known.glslType)
            return &known;
    return nullptr;
}

// Puts the uniform at the block's end, padded so every member starts on 16 bytes: the device
// writes a vector as four components, which then never reach the next member.
bool AddMetalFormBlockMember(const MetalFormUniform& uniform, const MetalFormValueType& type, ParserSubProgram& out,
                             MetalFormDeclarations& declarations)
{
    if (std::find(declarations.blockNames.begin(), declarations.blockNames.end(), uniform.name) != declarations.blockNames.end())
        return true;
    declarations.blockNames.push_back(uniform.name);
    const bool matrix = type.columns == 0;
    if (uniform.arraySize > 0 && !matrix && type.columns != 4)
        return false;
    const int32_t offset = declarations.blockSize;
    const int32_t elements = std::max(1, uniform.arraySize);
    const int32_t bytes = matrix ? 64 * elements : uniform.arraySize > 0 ? 16 * elements : 4 * type.columns;
    if (matrix)
        out.AddMatrixParameter(uniform.name.c_str(), offset, uniform.arraySize, type.valueType, 4);
    else
        out.AddValueParameter(uniform.name.c_str(), offset, uniform.arraySize, type.valueType, type.columns);
    std::string member = uniform.precision + " " + uniform.type + " " + uniform.name;
    if (uniform.arraySize > 0)
        member += "[" + std::to_string(uniform.arraySize) + "]";
    declarations.blockMembers.push_back(member + ";");
    for (int32_t pad = bytes; pad % 16 != 0; pad += 4)
        declarations.blockMembers.push_back("highp float quorl_MetalPad" + std::to_string(declarations.blockMembers.size()) + ";");
    declarations.blockSize = offset + (bytes + 15) / 16 * 16;
    return true;
}

// A sampler reads unit n when named "texture<n>"; the program's own name stays usable.
void AddMetalFormSampler(const MetalFormUniform& uniform, int32_t dimension, ParserSubProgram& out,
                         MetalFormDeclarations& declarations)
{
    const auto [found, added] = declarations.units.try_emplace(uniform.name, int32_t(declarations.units.size()));
    const int32_t unit = found->second;
    if (added)
        out.AddTexture(uniform.name.c_str(), unit, unit, dimension);
    const std::string unitName = "texture" + std::to_string(unit);
    declarations.bodyLines.push_back("uniform " + uniform.precision + " " + uniform.type + " " + unitName + ";");
    declarations.bodyLines.push_back("#define " + uniform.name + " " + unitName);
}

// A vertex input of a mesh channel gets the next location and binds the channel to its slot.
bool RewriteMetalFormInput(const std::string& line, ParserSubProgram& out, MetalFormDeclarations& declarations)
{
    const std::vector<std::string> tokens = MetalFormTokens(line);
    MetalFormUniform input;  // an input reads into the same record, without an array size
    size_t next = 0;
    if (!ReadMetalFormDeclarator(tokens, "in", input, next) || !EndsMetalFormDeclaration(tokens, next))
        return false;
    for (const MetalFormAttribute& attribute : kMetalFormAttributes)
    {
        if (input.name != attribute.name)
            continue;
        const int32_t location = declarations.nextLocation++;
        const VertexChannel channel = VertexChannelFromSemantic(attribute.semantic);
        if (channel != kVertexChannelNone)
            out.channelBindings.Bind(channel, kMetalFormFirstGenericSlot + location);
        declarations.bodyLines.push_back("layout(location = " + std::to_string(location) + ") " + line);
        return true;
    }
    return false;
}

bool GatherMetalFormDeclarations(const std::string& text, ParserSubProgram& out, MetalFormDeclarations& declarations)
{
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
    {
        if (line.rfind("#version", 0) == 0)
            continue;
        MetalFormUniform uniform;
        if (ParseMetalFormUniform(line, uniform))
        {
            if (const MetalFormSamplerType* sampler = FindMetalFormSamplerType(uniform.type))
                AddMetalFormSampler(uniform, sampler->dimension, out, declarations);
            else if (const MetalFormValueType* value = FindMetalFormValueType(uniform.type))
            {
                if (!AddMetalFormBlockMember(uniform, *value, out, declarations))
                    return false;
            }
            else
                return false;
            continue;
        }
        if (!RewriteMetalFormInput(line, out, declarations))
            declarations.bodyLines.push_back(line);
    }
    return true;
}

std::string MetalFormSection(const char* entry, bool vertex, const MetalFormDeclarations& declarations)
{
    std::string section = std::string("#pragma function ") + entry + (vertex ? " vertex\n" : " fragment\n");
    section += "#version 300 es\n";
    section += vertex ? "#define VERTEX 1\n" : "#define FRAGMENT 1\n";
    if (!declarations.blockMembers.empty())
    {
        // Blocks of both stages hold the same names: each is reached through its instance.
        const std::string instance = vertex ? "quorl_VertexBlock" : "quorl_FragmentBlock";
        section += std::string("layout(std140) uniform ") + (vertex ? "VertexBuffer0" : "FragmentBuffer0") + " {\n";
        for (const std::string& member : declarations.blockMembers)
            section += "    " + member + "\n";
        section += "} " + instance + ";\n";
        for (const std::string& name : declarations.blockNames)
            section += "#define " + name + " " + instance + "." + name + "\n";
    }
    for (const std::string& line : declarations.bodyLines)
        section += line + "\n";
    return section;
}
}

std::unique_ptr<ParserSubProgram> MetalFormOfGlslRecord(const ParserSubProgram& record, int32_t stage)
{
    if (record.programType != kGpuProgramGlslES3 || record.binaryIndex != -1 || (stage != 1 && stage != 2))
        return nullptr;
    auto out = std::make_unique<ParserSubProgram>();
    out->keywords = record.keywords;
    out->AddConstantBuffer("$Globals", 0);
    MetalFormDeclarations declarations;
    const std::string text(record.data.begin(), record.data.end());
    if (!GatherMetalFormDeclarations(text, *out, declarations))
        return nullptr;
    out->constantBuffers.back().size = declarations.blockSize;
    std::string library;
    if (stage == 1)
    {
        out->programType = kGpuProgramMetalVertex;
        library = MetalFormSection(kMetalProgramEntry, true, declarations) +
                  MetalFormSection(kMetalPartnerFragmentEntry, false, declarations);
    }
    else
    {
        out->programType = kGpuProgramMetalFragment;
        library = MetalFormSection(kMetalProgramEntry, false, declarations);
    }
    out->SetData(library.data(), library.size());
    return out;
}

const ParserSubProgram& RecordForRenderer(int32_t rendererKind, const ParserSubProgram& record, int32_t stage,
                                          std::unique_ptr<ParserSubProgram>& converted)
{
    if (rendererKind == kGfxRendererMetal)
        converted = MetalFormOfGlslRecord(record, stage);
    return converted != nullptr ? *converted : record;
}
}
