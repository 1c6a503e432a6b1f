#include "Tools/ContentGenerator/DemoFonts.h"

#include "Game/Content/ContentNames.h"
#include "Tools/ContentGenerator/GamePrefabs.h"
#include "Tools/ContentGenerator/GameShaders.h"
#include "Tools/ContentGenerator/GlyphFonts.h"
#include "Tools/ContentGenerator/LabelRenderer.h"
#include "Tools/ContentGenerator/ResourceFile.h"

bool WriteDemoFonts(const std::string& dataFolder, std::string& error)
{
    ResourceFile fonts;
    LabelRenderer labels;
    DescribeGameFonts(fonts, labels, fonts.AddShader(Content::Materials::kQuadShader, kQuadShaderText), kDemoFontPrefix);
    DescribeCharacterPrefab(fonts);
    return fonts.Write(dataFolder, error);
}
