/*
 * Gathers fonts, prefabs, sounds and flow prefabs in one ResourceFile and writes it, passing on
 * the writer's result and error. The order of the Describe calls matters, because objects added
 * earlier shift the path IDs of later ones.
 */
#include "Tools/ContentGenerator/DemoFonts.h"

#include <string>
#include <vector>

#include "Game/Content/ContentNames.h"
#include "Tools/ContentGenerator/FlowPrefabs.h"
#include "Tools/ContentGenerator/GamePrefabs.h"
#include "Tools/ContentGenerator/GameShaders.h"
#include "Tools/ContentGenerator/GameSounds.h"
#include "Tools/ContentGenerator/GlyphFonts.h"
#include "Tools/ContentGenerator/LabelRenderer.h"
#include "Tools/ContentGenerator/ResourceFile.h"

void DescribeDemoResources(ResourceFile& fonts)
{
    LabelRenderer labels;
    DescribeGameFonts(fonts, labels, fonts.AddShader(Content::Materials::kQuadShader, kQuadShaderText), kDemoFontPrefix);
    DescribeDemoPrefabs(fonts);
    namespace A = Content::Audio;
    // Starts with the two shared clips, then adds one path per slot, from 0 to kPlayerListLength -
    // 1.
    std::vector<std::string> clips {A::kTickClip, A::kLayerCommonClip};
    for (int slot = 0; slot < A::kPlayerListLength; ++slot)
        clips.push_back(A::ListElementPath(A::kPlayerClipsX1, slot));
    DescribeGameSoundsOf(fonts, clips);
    DescribeDemoFlowPrefabs(fonts);
}

bool WriteDemoFonts(const std::string& dataFolder, std::string& error)
{
    ResourceFile fonts;
    DescribeDemoResources(fonts);
    return fonts.Write(dataFolder, error);
}
