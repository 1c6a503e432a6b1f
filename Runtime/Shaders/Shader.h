#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Mono/TextAsset.h"

namespace Glazework
{
class ParsedShader;
}

// The shader asset: its text parsed into the runtime model (Glazework::ParsedShader). Shaders
// whose GPU programs prove unusable while drawing are queued here and repaired once per frame.
class Shader : public TextAsset
{
    QUORL_DECLARE_OBJECT_CLASS(Shader, TextAsset, 48)

public:
    explicit Shader(MemoryLabel label) : TextAsset(label) {}

    // Its own parsed form, the shared error form, or null.
    Glazework::ParsedShader* GetParsedForm() const { return m_ParsedForm; }

    // Queue the shader (its InstanceID, 0 for null) to have its parsed form replaced by the error
    // shader's, or its sub-shaders checked again. Any thread that applies passes may call them.
    static void ScheduleErrorReplacement(const Shader* shader);
    static void ScheduleSubShaderRecheck(const Shader* shader);
    // Moves the queued InstanceIDs into the list.
    static void TakePendingErrorReplacements(dynamic_array<int32_t>& shaders);
    static void TakePendingSubShaderRechecks(dynamic_array<int32_t>& shaders);

    // The parsed form of the built-in error shader, which every failing shader shares; null
    // until the error shader was found.
    static Glazework::ParsedShader* GetSharedErrorForm();
    static void SetSharedErrorForm(Glazework::ParsedShader* form);

private:
    Glazework::ParsedShader* m_ParsedForm = nullptr;
};

// At graphics shutdown: forgets the shared error form and resets the parser's globals.
void ShaderSystemGraphicsCleanup();
