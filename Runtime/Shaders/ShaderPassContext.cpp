/*
 * Keeps the one global pass context and copies contexts field by field. Creating it again keeps
 * the existing instance, and destroying it clears the pointer so that a later creation starts
 * afresh.
 */
#include "Runtime/Shaders/ShaderPassContext.h"

#include "Runtime/Core/Allocator/MemoryManager.h"

namespace
{
ShaderPassContext* s_GlobalContext = nullptr;
}

void ShaderPassContext::Assign(const ShaderPassContext& other)
{
    stateWord = other.stateWord;
    keywords = other.keywords;
    properties.Assign(other.properties);
    flagA = other.flagA;
    flagB = other.flagB;
    commandBufferExecuting = other.commandBufferExecuting;
}

void CreateGlobalShaderPassContext()
{
    if (s_GlobalContext == nullptr)
        s_GlobalContext = QUORL_NEW(ShaderPassContext, kMemShader, kMemShader);
}

void DestroyGlobalShaderPassContext()
{
    QUORL_DELETE(s_GlobalContext, kMemShader);
    s_GlobalContext = nullptr;
}

bool HasGlobalShaderPassContext()
{
    return s_GlobalContext != nullptr;
}

// Dereferences without a check, so call it only between creation and destruction.
ShaderPassContext& GetGlobalShaderPassContext()
{
    return *s_GlobalContext;
}
