/*
 * Carries out what the shader grammar's rules ask for, building the parsed shader from the values
 * handed over. Settings go into the top of a stack of states, from which passes and subshaders are
 * then made. Two file-level variables carry work between calls: program lists wait by slot until a
 * pass takes them, and the current sub-program collects its data between its begin and end calls.
 * Both are shared by whatever parse is running, so a failed one must be followed by the reset.
 */
#include "Runtime/Shaders/Glazework/GrammarActions.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "GlazeworkGrammar.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Glazework/ParserGlobals.h"
#include "Runtime/Shaders/Glazework/ShaderErrors.h"
#include "Runtime/Shaders/Glazework/ShaderTextParser.h"
#include "Runtime/Shaders/ShaderKeywordMap.h"

namespace Glazework::GrammarActions
{
namespace
{
// The program lists of the pass being read, by slot (1 vertex .. 5 domain).
std::array<ParserSubProgramList*, kParserProgramSlotCount> s_PendingPrograms {};
// Null outside a sub-program as well as for a skipped one, so the actions below test it before
// writing.
ParserSubProgram* s_CurrentSubProgram = nullptr;

void AddMessage(const std::string& message, bool warning)
{
    AddParseMessage(message.c_str(), warning);
}

int32_t ProgramSlot(const std::string& type)
{
    constexpr const char* kSlotNames[] = { "vp", "fp", "gp", "hp", "dp" };
    for (int32_t slot = 0; slot < 5; ++slot)
        if (type == kSlotNames[slot])
            return slot + 1;
    // No slot has this number; the caller must test for it before indexing the pending lists.
    return -1;
}

// Gives the name back after the lookup, so the caller must not use it again.
int32_t SourceChannel(char* name)
{
    const int32_t channel = VertexChannelFromSemantic(name);
    FreeTempString(name);
    return channel;
}
}

// Copies the text before releasing it; null gives an empty string.
std::string Take(char* text)
{
    if (text == nullptr)
        return std::string();
    std::string value(text);
    FreeTempString(text);
    return value;
}

ParserShader& Result()
{
    return *CurrentParse().result;
}

// The stack must not be empty: the last entry is read unchecked.
ParserState& Top()
{
    return *ParserStateStack().back();
}

// The new entry starts as a full copy, so a nested block inherits the enclosing settings and its
// changes vanish with the pop.
void PushState()
{
    ParserStateStack().push_back(new ParserState(Top()));
}

void PopState()
{
    delete ParserStateStack().back();
    ParserStateStack().pop_back();
}

void SetShaderName(char* name)
{
    Result().name = Take(name);
    SetCurrentShaderName(Result().name);
}

// Drops the fraction, so 2.9 gives 2 and -2.9 gives -2. Values outside the range are clamped
// first, because converting them directly is undefined in C++.
int32_t TruncateToInt(float value)
{
    // Written as a negated comparison so that NaN lands here too, and becomes 0.
    if (!(value > -2147483648.0f))
        return value != value ? 0 : INT32_MIN;
    if (value >= 2147483648.0f)
        return INT32_MAX;
    return int32_t(value);
}

uint32_t TruncateToUnsigned(float value)
{
    // Catches negative numbers and NaN along with zero.
    if (!(value > 0.0f))
        return 0;
    if (value >= 4294967296.0f)
        return UINT32_MAX;
    return uint32_t(value);
}

FloatVal F(const GlazeworkValue& cell)
{
    return { cell.val, cell.ref };
}

GlazeworkValue Cell(const FloatVal& value)
{
    return { value.val, value.ref };
}

// The -1 marks a constant. A float holds whole numbers exactly up to 16777216; larger ones may be
// rounded.
GlazeworkValue Literal(int32_t value)
{
    return { float(value), -1 };
}

int32_t PropertyId(char* name)
{
    const int32_t id = FastPropertyName::GetOrCreateID(name);
    FreeTempString(name);
    return id;
}

FloatVal PropertyValue(char* name)
{
    return FloatVal::Property(PropertyId(name));
}

void Warn(const char* message)
{
    AddParseMessage(message, true);
}

void WarnTextureMatrix(const std::string& name)
{
    AddMessage("Fixed function texture matrix '" + name + "' used; they don't do anything now", true);
}

void AddProperty(ParserProperty property, std::vector<std::string>* attributes)
{
    // The property was already built from the attributes by the caller, so the list itself can go.
    delete attributes;
    Result().properties.push_back(std::move(property));
}

void AddVectorProperty(std::vector<std::string>* attributes, char* name, char* description, ParserPropertyType type,
                       VectorVal* value)
{
    // Only the constant parts become defaults; a property reference in a component is not kept.
    const float defaults[4] = { value->x.val, value->y.val, value->z.val, value->w.val };
    delete value;
    std::string propertyDescription = Take(description);
    // The attributes are read while the arguments are evaluated, before the call deletes them.
    AddProperty(ParserProperty::MakeVector(Take(name), std::move(propertyDescription), *attributes, type, defaults),
                attributes);
}

void AddSubShader(std::vector<ParserBasePass*>* passes)
{
    auto* subShader = new ParserSubShader();
    subShader->passes = Take(passes);
    // Tags and level of detail come from the top state, so this must run before that state is
    // popped.
    subShader->tags = Top().tags;
    subShader->lod = Top().lod;
    Result().subShaders.push_back(subShader);
}

// Frees the passes as well as the list, whereas Take on the list keeps the passes alive for their
// new owner.
void DeletePasses(std::vector<ParserBasePass*>* passes)
{
    for (ParserBasePass* pass : *passes)
        delete pass;
    delete passes;
}

void ClearPendingPrograms()
{
    for (ParserSubProgramList*& list : s_PendingPrograms)
    {
        delete list;
        list = nullptr;
    }
}

ParserPass* MakePass(std::vector<ParserTextureStage>* stages)
{
    auto* pass = new ParserPass(Top());
    pass->programs = s_PendingPrograms;
    // Ownership has moved to the pass; the slots are emptied without deleting, or a later clear
    // would free the lists twice.
    s_PendingPrograms.fill(nullptr);
    pass->textureStages = Take(stages);
    return pass;
}

// Owns the list from here on. A list of unknown type is deleted with an error, and a second list
// for one slot reports an error and replaces the first.
void SetPendingProgram(const std::string& type, ParserSubProgramList* list)
{
    const int32_t slot = ProgramSlot(type);
    if (slot < 0)
    {
        AddMessage("Shader program had errors", false);
        delete list;
        return;
    }
    if (s_PendingPrograms[slot] != nullptr)
    {
        AddMessage("Shader program of type '" + type + "' already exists", false);
        delete s_PendingPrograms[slot];
    }
    s_PendingPrograms[slot] = list;
}

void SetTag(ShaderTagMap& tags, char* key, char* value)
{
    const std::string valueText = Take(value);
    const ShaderTagNameId keyId = ShaderTagNames::GetOrAddID(Take(key).c_str());
    // A key repeated within one block takes its last value, while merging a block into a target
    // keeps the value already there.
    tags[keyId] = ShaderTagNames::GetOrAddID(valueText.c_str());
}

void MergeTagsInto(ShaderTagMap& target, ShaderTagMap* block)
{
    target.insert(block->begin(), block->end());
    delete block;
}

// Conflicts are reported to the running parse's error list, unlike in BindUnchecked.
void BindChecked(ParserChannelBindings& bindings, char* sourceName, int32_t slot)
{
    bindings.BindChecked(SourceChannel(sourceName), slot, *CurrentParse().errors);
}

void SetAlphaTest(int32_t function, const GlazeworkValue& reference)
{
    Top().alphaTestFunc = function;
    Top().alphaTestRef = F(reference);
}

void SetBlend(const GlazeworkValue& src, const GlazeworkValue& dst, const GlazeworkValue& srcAlpha,
              const GlazeworkValue& dstAlpha)
{
    ParserState& state = Top();
    state.srcBlend = F(src);
    state.dstBlend = F(dst);
    state.srcBlendAlpha = F(srcAlpha);
    state.dstBlendAlpha = F(dstAlpha);
}

void PopMaterialBlock()
{
    // Copied by value because the pop deletes the top state. Only the fields named below reach the
    // enclosing state; anything else set in the block is lost.
    const ParserState block = Top();
    PopState();
    ParserState& state = Top();
    state.shininess = block.shininess;
    state.ambient = block.ambient;
    state.diffuse = block.diffuse;
    state.specular = block.specular;
    state.emission = block.emission;
}

void PopFogBlock()
{
    const ParserState block = Top();
    PopState();
    ParserState& state = Top();
    state.fogStart = block.fogStart;
    state.fogEnd = block.fogEnd;
    state.fogDensity = block.fogDensity;
    state.fogColor = block.fogColor;
    state.fogMode = block.fogMode;
}

void PopStencilBlock()
{
    const ParserState block = Top();
    PopState();
    ParserState& state = Top();
    state.stencil = block.stencil;
    state.stencilFront = block.stencilFront;
    state.stencilBack = block.stencilBack;
    state.stencilReadMask = block.stencilReadMask;
    state.stencilWriteMask = block.stencilWriteMask;
    state.stencilRef = block.stencilRef;
}

uint32_t CombinerWord(int32_t firstSource, int32_t operation, int32_t secondSource)
{
    // One byte each: sources 1 and 3 with operation 2 give 0x010203. The masks keep a negative
    // number from spilling into its neighbours.
    return (uint32_t(firstSource) & 0xFF) << 16 | (uint32_t(operation) & 0xFF) << 8 | (uint32_t(secondSource) & 0xFF);
}

uint32_t RemovedCombiner(int32_t firstSource, int32_t operation, int32_t secondSource, const char* form)
{
    AddMessage(std::string("Support for SetTexture combiner ") + form + " has been removed", true);
    return CombinerWord(firstSource, operation, secondSource);
}

uint32_t AlphaForm(uint32_t combiner)
{
    // Sets bit 2 in both source bytes and leaves the operation alone: 0x010203 becomes 0x050207.
    return combiner | 4u << 16 | 4u;
}

// Any name but this one only produces a warning and leaves the stage unchanged.
void SetStageMatrix(ParserTextureStage& stage, const std::string& name)
{
    if (name == "quorl_LightmapMatrix")
        stage.lightmapMatrix = true;
    else
        WarnTextureMatrix(name);
}

ParserSubProgram* Current()
{
    return s_CurrentSubProgram;
}

// Without a platform text nothing is filtered and the program type stays as the new record has it.
// A skipped sub-program leaves the current pointer null, so the following actions still release
// their texts but record nothing.
void BeginSubProgram(char* platformText)
{
    const std::string platform = platformText != nullptr ? Take(platformText) : std::string();
    const bool skip = platformText != nullptr && SkipSubProgramOnDevice(CurrentParse().rendererKind, platform.c_str());
    s_CurrentSubProgram = skip ? nullptr : NewFormSubProgram(Result().arena);
    if (s_CurrentSubProgram != nullptr && platformText != nullptr)
        s_CurrentSubProgram->programType = ProgramTypeOfPlatform(platform.c_str());
}

// Returns null for a skipped sub-program, which the caller has to expect.
ParserSubProgram* EndSubProgram()
{
    ParserSubProgram* record = s_CurrentSubProgram;
    s_CurrentSubProgram = nullptr;
    return record;
}

void SetProgramData(char* text)
{
    // The length leaves out the closing NUL.
    if (s_CurrentSubProgram != nullptr)
        s_CurrentSubProgram->SetData(text, std::strlen(text));
    FreeTempString(text);
}

void BindUnchecked(char* sourceName, int32_t slot)
{
    // Resolved outside the test because this call also releases the name, which must happen for
    // skipped sub-programs too.
    const int32_t source = SourceChannel(sourceName);
    if (s_CurrentSubProgram != nullptr)
        s_CurrentSubProgram->channelBindings.Bind(source, slot);
}

void ClearKeywords()
{
    if (s_CurrentSubProgram != nullptr)
        s_CurrentSubProgram->keywords.Clear();
}

void AddKeyword(char* name)
{
    if (s_CurrentSubProgram != nullptr)
        s_CurrentSubProgram->keywords.Enable(ShaderKeywordMap::GetOrCreate(name));
    FreeTempString(name);
}

void AddValue(char* name, float index, float arraySize, int32_t type, int32_t dimension)
{
    // Index and array size arrive as floats, the form in which the grammar holds its numbers, and
    // are clamped on conversion.
    if (s_CurrentSubProgram != nullptr)
        s_CurrentSubProgram->AddValueParameter(name, TruncateToInt(index), TruncateToInt(arraySize), type, dimension);
    FreeTempString(name);
}

void AddMatrix(char* name, float index, float arraySize, int32_t type, int32_t rows)
{
    if (s_CurrentSubProgram != nullptr)
        s_CurrentSubProgram->AddMatrixParameter(name, TruncateToInt(index), TruncateToInt(arraySize), type, rows);
    FreeTempString(name);
}

void AddTexture(char* name, int32_t index, int32_t samplerIndex, int32_t dimension)
{
    if (s_CurrentSubProgram != nullptr)
        s_CurrentSubProgram->AddTexture(name, index, samplerIndex, dimension);
    FreeTempString(name);
}

void AddTextureInOrder(char* name, int32_t dimension)
{
    // The first texture gets 0, the second 1. The 0 for a skipped sub-program is never stored,
    // since AddTexture then just releases the name.
    const int32_t index = s_CurrentSubProgram ? int32_t(s_CurrentSubProgram->textures.size()) : 0;
    AddTexture(name, index, index, dimension);
}

void ResetGrammarState()
{
    ClearPendingPrograms();
    // Dropped without a delete: the record was created from the result's arena, while the pending
    // lists above are owned here.
    s_CurrentSubProgram = nullptr;
}
}
