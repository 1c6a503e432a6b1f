/*
 * Runs a shader load in two stages, parsing the text and then converting the parse result, with
 * one error list passed through both. Errors reported by the first stage stop the load, while
 * warnings let it go on. The load succeeds when conversion leaves at least one sub-shader.
 */
#include "Runtime/Shaders/Glazework/ShaderLoad.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Shaders/Glazework/ParsedShader.h"
#include "Runtime/Shaders/Glazework/ParserForm.h"
#include "Runtime/Shaders/Glazework/ShaderConversion.h"
#include "Runtime/Shaders/Glazework/ShaderErrors.h"
#include "Runtime/Shaders/Glazework/ShaderTextParse.h"
#include "Runtime/Shaders/Shader.h"

namespace Glazework
{
ParsedShader* LoadShaderFromText(const char* text, size_t length, dynamic_array<int32_t>& dependencies, bool baked,
                                 ParserShader*& parsed, ShaderErrors& errors, int32_t rendererKind, const Shader* shader)
{
    errors.Clear();
    parsed = ParseShaderText(text, length, rendererKind, errors);
    // A text can be parsed and still have reported errors; parsed is then set although the return
    // value is null, so the caller has to delete it on this path too.
    if (parsed == nullptr || errors.HasErrors())
        return nullptr;
    ParsedShader* result = ConvertParsedShader(*parsed, dependencies, baked, errors, shader);
    if (!result->subShaders.empty())
        return result;
    if (!parsed->fallbackOff)
    {
        const bool madeAtRunTime = shader != nullptr && !shader->IsPersistent();
        errors.AddError(madeAtRunTime ? "Shader is not supported. Are you creating a fixed function shader using Material(string) constructor?"
                                      : "Shader is not supported on this GPU (none of subshaders/fallbacks are suitable)",
                        -1, true);
    }
    // The converted shader is not handed out on this path, so it is deleted here; parsed stays
    // with the caller.
    QUORL_DELETE(result, kMemShader);
    return nullptr;
}
}
