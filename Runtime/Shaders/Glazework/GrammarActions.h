#pragma once
// The work behind the shader grammar's actions. Texts handed in come from the parse's temporary
// area and are given back here; records handed in are taken over.
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Shaders/Glazework/ParserForm.h"
#include "Runtime/Shaders/Glazework/ParserSubProgram.h"

struct GlazeworkValue;

namespace Glazework::GrammarActions
{
std::string Take(char* text);
template<class Record>
Record Take(Record* record)
{
    Record value = std::move(*record);
    delete record;
    return value;
}

ParserShader& Result();
ParserState& Top();
void PushState();
void PopState();
void SetShaderName(char* name);

int32_t TruncateToInt(float value);
uint32_t TruncateToUnsigned(float value);
FloatVal F(const GlazeworkValue& cell);
GlazeworkValue Cell(const FloatVal& value);
GlazeworkValue Literal(int32_t value);
// The FastPropertyName id of a bracketed name, and the render-state number reading it.
int32_t PropertyId(char* name);
FloatVal PropertyValue(char* name);

void Warn(const char* message);
void WarnTextureMatrix(const std::string& name);

void AddProperty(ParserProperty property, std::vector<std::string>* attributes);
void AddVectorProperty(std::vector<std::string>* attributes, char* name, char* description, ParserPropertyType type,
                       VectorVal* value);

void AddSubShader(std::vector<ParserBasePass*>* passes);
void DeletePasses(std::vector<ParserBasePass*>* passes);
void ClearPendingPrograms();
ParserPass* MakePass(std::vector<ParserTextureStage>* stages);
void SetPendingProgram(const std::string& type, ParserSubProgramList* list);

void SetTag(ShaderTagMap& tags, char* key, char* value);
// Adds the block's tags to the target, keeping the values the target has; takes the block.
void MergeTagsInto(ShaderTagMap& target, ShaderTagMap* block);
void BindChecked(ParserChannelBindings& bindings, char* sourceName, int32_t slot);
void SetAlphaTest(int32_t function, const GlazeworkValue& reference);
void SetBlend(const GlazeworkValue& src, const GlazeworkValue& dst, const GlazeworkValue& srcAlpha,
              const GlazeworkValue& dstAlpha);
// Material, fog and stencil blocks write into a pushed copy; these copy their fields back into
// the enclosing state and pop the copy.
void PopMaterialBlock();
void PopFogBlock();
void PopStencilBlock();

uint32_t CombinerWord(int32_t firstSource, int32_t operation, int32_t secondSource);
// The same word for a combiner form the runtime no longer supports, with its warning.
uint32_t RemovedCombiner(int32_t firstSource, int32_t operation, int32_t secondSource, const char* form);
// Selects the alpha forms of both sources of the word.
uint32_t AlphaForm(uint32_t combiner);
void SetStageMatrix(ParserTextureStage& stage, const std::string& name);

// The sub-program being read; null while the platform filter skips it.
ParserSubProgram* Current();
void BeginSubProgram(char* platformText);
ParserSubProgram* EndSubProgram();
void SetProgramData(char* text);
void BindUnchecked(char* sourceName, int32_t slot);
void ClearKeywords();
void AddKeyword(char* name);
void AddValue(char* name, float index, float arraySize, int32_t type, int32_t dimension);
void AddMatrix(char* name, float index, float arraySize, int32_t type, int32_t rows);
void AddTexture(char* name, int32_t index, int32_t samplerIndex, int32_t dimension);
// Texture and sampler index both the count of textures declared so far.
void AddTextureInOrder(char* name, int32_t dimension);

// Frees what a failed parse left half-built outside the value stack.
void ResetGrammarState();
}
