#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "Runtime/Objects/ObjectTypes.h"
#include "Runtime/Shaders/ShaderKeywordSet.h"

class Shader;

// The shader variants a game will draw with, per shader: a keyword set and a pass light mode each.
// Warming the collection up draws one invisible triangle with every listed variant, so each
// device program exists before the first real draw. Made by code; nothing stores one.
class ShaderVariantCollection
{
public:
    struct Variant
    {
        ShaderKeywordSet keywords;
        int32_t passLightMode;
    };

    void Add(const Shader& shader, const Variant& variant);
    bool IsWarmedUp() const { return m_WarmedUp; }
    // Runs once: later calls draw nothing. Variants whose shader is gone, whose light mode is above
    // 12 or that find no normal pass of their light mode in the first sub-shader (within the
    // maximum shader LOD) having one, are skipped.
    void WarmUp();

private:
    std::map<InstanceID, std::vector<Variant>> m_Shaders;
    bool m_WarmedUp = false;
};
