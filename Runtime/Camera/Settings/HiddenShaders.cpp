/*
 * Asks the script mapper for the shader, then the built-in resource table; a missing mapper or
 * table simply counts as not found, and a null file name skips the table altogether.
 */
#include "Runtime/Camera/Settings/HiddenShaders.h"

#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Serialize/Resources/BuiltinResourceTable.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"

Shader* FindHiddenShader(const char* shaderName, const char* builtinFile)
{
    if (const ScriptMapper* mapper = ScriptMapper::Get())
        if (Shader* shader = mapper->FindShader(shaderName))
            return shader;
    const BuiltinResourceTable* table = builtinFile != nullptr ? GetBuiltinResourceTableIfExists() : nullptr;
    return table != nullptr ? static_cast<Shader*>(table->GetResource(kClassIDShader, builtinFile)) : nullptr;
}
