#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The GL enumerants the layer defines itself (Debian's ES headers lack them), with their values as
// the layer sees them, for a check against the desktop headers.
struct ProjectGlConstant
{
    std::string name;
    uint32_t value;
};
std::vector<ProjectGlConstant> ProjectGlConstants();
