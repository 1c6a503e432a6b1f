#pragma once
#include <string>

// Whether a driver string (extension list, renderer name, shader source) holds <part>.
inline bool GlTextContains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}
