#include "Runtime/Shaders/Shader.h"

#include <mutex>

#include "Runtime/Shaders/Glazework/ParserGlobals.h"

QUORL_IMPLEMENT_OBJECT_CLASS(Shader)

namespace
{
struct PendingRepairs
{
    std::mutex mutex;
    dynamic_array<int32_t> errorReplacements = dynamic_array<int32_t>(kMemShader);
    dynamic_array<int32_t> subShaderRechecks = dynamic_array<int32_t>(kMemShader);
};

PendingRepairs& GetPendingRepairs()
{
    static PendingRepairs s_Repairs;
    return s_Repairs;
}

void Schedule(dynamic_array<int32_t> PendingRepairs::*list, const Shader* shader)
{
    PendingRepairs& repairs = GetPendingRepairs();
    std::lock_guard<std::mutex> lock(repairs.mutex);
    (repairs.*list).push_back(shader != nullptr ? shader->GetInstanceID() : 0);
}

void Take(dynamic_array<int32_t> PendingRepairs::*list, dynamic_array<int32_t>& shaders)
{
    PendingRepairs& repairs = GetPendingRepairs();
    std::lock_guard<std::mutex> lock(repairs.mutex);
    shaders.assign((repairs.*list).begin(), (repairs.*list).end());
    (repairs.*list).clear();
}

Glazework::ParsedShader* s_SharedErrorForm = nullptr;
}

void Shader::ScheduleErrorReplacement(const Shader* shader)
{
    Schedule(&PendingRepairs::errorReplacements, shader);
}

void Shader::ScheduleSubShaderRecheck(const Shader* shader)
{
    Schedule(&PendingRepairs::subShaderRechecks, shader);
}

void Shader::TakePendingErrorReplacements(dynamic_array<int32_t>& shaders)
{
    Take(&PendingRepairs::errorReplacements, shaders);
}

void Shader::TakePendingSubShaderRechecks(dynamic_array<int32_t>& shaders)
{
    Take(&PendingRepairs::subShaderRechecks, shaders);
}

Glazework::ParsedShader* Shader::GetSharedErrorForm()
{
    return s_SharedErrorForm;
}

void Shader::SetSharedErrorForm(Glazework::ParsedShader* form)
{
    s_SharedErrorForm = form;
}

void ShaderSystemGraphicsCleanup()
{
    Shader::SetSharedErrorForm(nullptr);
    ParserGlobalsGraphicsCleanup();
}
