#pragma once
#include <cstdint>
#include <vector>

class RenderTexture;

// Shadow maps a command buffer switched between compared and raw depth sampling. Raw reads use
// point filtering; when the walk ends every switched map compares again with its own filter mode,
// so later shadow passes sample it as they expect.
class ShadowSamplingSwitches
{
public:
    ShadowSamplingSwitches() = default;
    ~ShadowSamplingSwitches();
    ShadowSamplingSwitches(const ShadowSamplingSwitches&) = delete;
    ShadowSamplingSwitches& operator=(const ShadowSamplingSwitches&) = delete;

    // Mode 0 compares, 1 reads raw depth. Textures that are not shadow maps are left alone.
    void Switch(RenderTexture& texture, int32_t mode);

private:
    struct Switched
    {
        RenderTexture* texture;
        int32_t filterMode;
    };
    std::vector<Switched> m_Switched;
};
