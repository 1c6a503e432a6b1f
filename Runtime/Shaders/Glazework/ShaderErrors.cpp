/*
 * Keeps the messages of a shader load in an ordered set, where one comparison decides both the
 * position of an entry and whether it counts as a duplicate.
 */
#include "Runtime/Shaders/Glazework/ShaderErrors.h"

#include <tuple>

namespace Glazework
{
bool ShaderErrors::Order::operator()(const ShaderError& a, const ShaderError& b) const
{
    // false sorts before true, which puts errors ahead of warnings. messageDetails and keep take
    // no part, so a message that differs only there is dropped as a duplicate.
    return std::tie(a.warning, a.file, a.line, a.platform, a.message) <
           std::tie(b.warning, b.file, b.line, b.platform, b.message);
}

void ShaderErrors::AddError(const std::string& message, int32_t line, bool warning, bool keep)
{
    ShaderError error;
    error.message = message;
    error.line = line;
    error.warning = warning;
    error.keep = keep;
    m_Errors.insert(std::move(error));
}

void ShaderErrors::Clear()
{
    std::erase_if(m_Errors, [](const ShaderError& error) { return !error.keep; });
}

bool ShaderErrors::HasErrors() const
{
    for (const ShaderError& error : m_Errors)
        if (!error.warning)
            return true;
    return false;
}
}
