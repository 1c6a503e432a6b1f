#pragma once
// The parser-side form of a shader text: plain records mirroring the text, each pass carrying a
// full copy of the render state in force. The conversion into the runtime shader reads them and
// drops everything fixed-function.
#include <array>
#include <cstdint>
#include <memory_resource>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/VertexChannelBinding.h"
#include "Runtime/Shaders/Glazework/FloatVal.h"
#include "Runtime/Shaders/Glazework/ShaderTagNames.h"

namespace Glazework
{
class ShaderErrors;
struct ParserSubProgram;

// Four numbers, each a constant or a property, or (ref not -1) a whole vector property.
struct VectorVal
{
    FloatVal x, y, z, w;
    int32_t ref = -1;

    static VectorVal Constant(float x, float y, float z, float w)
    {
        return { FloatVal::Constant(x), FloatVal::Constant(y), FloatVal::Constant(z), FloatVal::Constant(w), -1 };
    }
    static VectorVal Property(int32_t name)
    {
        VectorVal result = Constant(0.0f, 0.0f, 0.0f, 0.0f);
        result.ref = name;
        return result;
    }
};

// Which mesh channel feeds each vertex input slot.
struct ParserChannelBindings
{
    std::array<int32_t, kVertexInputSlotCount> source;  // -1: unbound
    uint32_t slotMask = 0;
    uint32_t sourceMask = 0;

    ParserChannelBindings() { source.fill(-1); }
    // Binds without judging the pair; a slot of -1 only marks the source used. A slot or source
    // outside its range (stored data and unknown source names) binds nothing.
    void Bind(int32_t sourceChannel, int32_t slot);
    // Whether a fixed-function binding makes sense: position to slot 0, normal and colour to
    // their slots, texture coordinates and tangent to texture-coordinate slots, anything to a
    // generic slot or to none.
    static bool IsValid(int32_t sourceChannel, int32_t slot);
    // Binds a valid pair; reports "Invalid channel binding (%d to %d)" for any other.
    void BindChecked(int32_t sourceChannel, int32_t slot, ShaderErrors& errors);
    // Copies every bound slot of the other record.
    void Merge(const ParserChannelBindings& other);
};

// One face's stencil operations and compare function.
struct ParserStencilOps
{
    FloatVal pass = FloatVal::Constant(0.0f);
    FloatVal fail = FloatVal::Constant(0.0f);
    FloatVal zFail = FloatVal::Constant(0.0f);
    FloatVal comp = FloatVal::Constant(8.0f);  // Always
};

// The render and fixed-function state in force at one point of the text.
struct ParserState
{
    std::string name;
    FloatVal zTest = FloatVal::Constant(4.0f);
    FloatVal zWrite = FloatVal::Constant(1.0f);
    int32_t alphaTestFunc = 0;
    FloatVal alphaTestRef = FloatVal::Constant(0.0f);
    FloatVal shininess = FloatVal::Constant(0.0f);
    FloatVal cull = FloatVal::Constant(2.0f);
    FloatVal offsetFactor = FloatVal::Constant(0.0f);
    FloatVal offsetUnits = FloatVal::Constant(0.0f);
    bool lighting = false;
    FloatVal alphaToMask = FloatVal::Constant(0.0f);
    FloatVal srcBlend = FloatVal::Constant(1.0f);
    FloatVal dstBlend = FloatVal::Constant(0.0f);
    FloatVal srcBlendAlpha = FloatVal::Constant(1.0f);
    FloatVal dstBlendAlpha = FloatVal::Constant(0.0f);
    FloatVal blendOp = FloatVal::Constant(0.0f);
    FloatVal blendOpAlpha = FloatVal::Constant(0.0f);
    FloatVal colorMask = FloatVal::Constant(15.0f);
    VectorVal color = VectorVal::Constant(0.0f, 0.0f, 0.0f, 0.0f);
    VectorVal diffuse = VectorVal::Constant(0.0f, 0.0f, 0.0f, 0.0f);
    VectorVal ambient = VectorVal::Constant(0.0f, 0.0f, 0.0f, 0.0f);
    VectorVal specular = VectorVal::Constant(0.0f, 0.0f, 0.0f, 0.0f);
    VectorVal emission = VectorVal::Constant(0.0f, 0.0f, 0.0f, 0.0f);
    bool separateSpecular = false;
    ParserStencilOps stencil;
    ParserStencilOps stencilFront;
    ParserStencilOps stencilBack;
    FloatVal stencilReadMask = FloatVal::Constant(255.0f);
    FloatVal stencilWriteMask = FloatVal::Constant(255.0f);
    FloatVal stencilRef = FloatVal::Constant(0.0f);
    FloatVal fogStart = FloatVal::Constant(0.0f);
    FloatVal fogEnd = FloatVal::Constant(0.0f);
    FloatVal fogDensity = FloatVal::Constant(0.0f);
    VectorVal fogColor = VectorVal::Constant(0.0f, 0.0f, 0.0f, 0.0f);
    int32_t fogMode = -1;
    int32_t gpuProgramID = -1;
    int32_t colorMaterial = 0;
    ParserChannelBindings channelBindings;
    ShaderTagMap tags;
    int32_t lod = 0;

    // The state a parse starts from: the defaults, with fog read from the global fog properties.
    static ParserState Root();
    // Adds the pairs whose key the state lacks: an enclosing block's tag is never replaced.
    void MergeTags(const ShaderTagMap& added);
};

// One fixed-function "SetTexture" stage; kept only while parsing.
struct ParserTextureStage
{
    int32_t texture = -1;
    uint32_t colorCombiner = 0x01010000;
    uint32_t alphaCombiner = 0x01050004;
    VectorVal constantColor = VectorVal::Constant(0.0f, 0.0f, 0.0f, 0.0f);
    bool constantColorGiven = false;
    bool lightmapMatrix = false;
};

enum ParserPropertyType : int32_t
{
    kParserPropertyColor = 0,
    kParserPropertyVector = 1,
    kParserPropertyFloat = 2,
    kParserPropertyRange = 3,
    kParserPropertyTexture = 4,
};

enum ParserPropertyFlag : uint32_t
{
    kPropertyHideInInspector = 1 << 0,
    kPropertyPerRendererData = 1 << 1,
    kPropertyNoScaleOffset = 1 << 2,
    kPropertyNormal = 1 << 3,
    kPropertyHDR = 1 << 4,
    kPropertyGamma = 1 << 5,
};

// One declaration of the "Properties" block.
struct ParserProperty
{
    std::string name;
    std::string description;
    std::vector<std::string> attributes;  // bracketed attributes that are not flags, in text order
    ParserPropertyType type = kParserPropertyFloat;
    uint32_t flags = 0;
    float defaultValue[4] = { 0.0f, 0.0f, 0.0f, 0.0f };
    std::string defaultTexture;
    int32_t textureDimension = 6;

    static ParserProperty MakeVector(std::string name, std::string description, const std::vector<std::string>& attributes,
                                     ParserPropertyType type, const float (&value)[4]);
    static ParserProperty MakeFloat(std::string name, std::string description, const std::vector<std::string>& attributes,
                                    float value);
    static ParserProperty MakeRange(std::string name, std::string description, const std::vector<std::string>& attributes,
                                    float value, float minimum, float maximum);
    static ParserProperty MakeTexture(std::string name, std::string description, const std::vector<std::string>& attributes,
                                      std::string defaultTexture, int32_t dimension);

private:
    ParserProperty(std::string name, std::string description, const std::vector<std::string>& attributes,
                   ParserPropertyType type);
};

enum ParserPassType : int32_t
{
    kParserPassNormal = 0,
    kParserPassUse = 1,
    kParserPassGrab = 2,
};

class ParserBasePass
{
public:
    explicit ParserBasePass(ParserPassType type) : passType(type) {}
    virtual ~ParserBasePass() = default;
    ParserBasePass(const ParserBasePass&) = delete;
    ParserBasePass& operator=(const ParserBasePass&) = delete;

    const ParserPassType passType;
};

// A list of sub-programs for one program stage; its records live in the form's arena.
using ParserSubProgramList = std::vector<ParserSubProgram*>;

constexpr int kParserProgramSlotCount = 6;  // 1 vertex, 2 fragment, 3 geometry, 4 hull, 5 domain

class ParserPass : public ParserBasePass
{
public:
    explicit ParserPass(const ParserState& passState) : ParserBasePass(kParserPassNormal), state(passState) {}
    ~ParserPass() override;

    ParserState state;
    std::vector<ParserTextureStage> textureStages;
    std::array<ParserSubProgramList*, kParserProgramSlotCount> programs {};
};

class ParserUsePass : public ParserBasePass
{
public:
    explicit ParserUsePass(std::string usedPass) : ParserBasePass(kParserPassUse), text(std::move(usedPass)) {}

    std::string text;  // shader name, "/", pass name
};

class ParserGrabPass : public ParserBasePass
{
public:
    ParserGrabPass() : ParserBasePass(kParserPassGrab) {}

    std::string name;         // upper-cased
    std::string textureName;  // as written
    ShaderTagMap tags;
};

struct ParserSubShader
{
    ParserSubShader() = default;
    ~ParserSubShader();
    ParserSubShader(const ParserSubShader&) = delete;
    ParserSubShader& operator=(const ParserSubShader&) = delete;

    std::vector<ParserBasePass*> passes;
    ShaderTagMap tags;
    int32_t lod = 0;
};

struct ParserDependency
{
    std::string name;
    std::string shaderName;
};

// What a parse of a shader text yields.
struct ParserShader
{
    static constexpr size_t kArenaFirstChunk = 16 * 1024;

    ParserShader() = default;
    ~ParserShader();
    ParserShader(const ParserShader&) = delete;
    ParserShader& operator=(const ParserShader&) = delete;

    // The memory of the sub-program records and their lists, given back at once with the form
    // (declared first, so it goes after everything living in it).
    std::pmr::monotonic_buffer_resource arena { kArenaFirstChunk };
    std::vector<ParserProperty> properties;
    std::vector<ParserSubShader*> subShaders;  // categories flattened
    std::string name;
    std::string customEditor;
    std::string fallback;
    std::vector<ParserDependency> dependencies;
    bool fallbackOff = false;
};

// The pass name form: ASCII letters upper-cased.
std::string UpperCasedName(const char* text);
}
