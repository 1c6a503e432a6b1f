#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include <unistd.h>

#include "AssetsTestSupport.h"
#include "Runtime/GfxDevice/opengles/GlesCaps.h"
#include "Runtime/GfxDevice/opengles/GlslStageSplitter.h"
#include "Runtime/Shaders/Glazework/ParserForm.h"
#include "Runtime/Shaders/Glazework/ParserSubProgram.h"
#include "Runtime/Shaders/Glazework/ShaderErrors.h"
#include "Runtime/Shaders/Glazework/ShaderTextParse.h"

namespace assettest
{
namespace
{
std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream file(path);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// glslangValidator's verdict on one stage's text; its output follows a failure.
bool ValidatorAccepts(const std::string& source, const char* stage, std::string& output)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("quorl-builtin-shader-" + std::to_string(::getpid()) + "." + stage);
    std::ofstream(file) << source;
    const std::string command = "glslangValidator -S " + std::string(stage) + " '" + file.string() + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[512];
    while (pipe != nullptr && std::fgets(buffer, sizeof(buffer), pipe) != nullptr)
        output += buffer;
    const int status = pipe != nullptr ? ::pclose(pipe) : -1;
    std::filesystem::remove(file);
    return status == 0;
}

using BuiltinShaderGlslTest = AssetTest;
}

// The OpenGL ES programs of every built-in shader text, split into stages as the device splits
// them, pass the reference compiler.
TEST_F(BuiltinShaderGlslTest, EveryStagePassesGlslangValidator)
{
    GlesCaps& gles = GetDeviceCapabilities().gles;
    gles.shaderApiPrefixes[0] = "gles3 ";
    gles.shaderApiPrefixCount = 1;
    int checkedStages = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(QUORL_TEST_SOURCE_DIR) + "/Tools/DemoBundle"))
    {
        if (entry.path().extension() != ".shader")
            continue;
        const std::string text = ReadText(entry.path());
        ShaderErrors errors;
        std::unique_ptr<ParserShader> parsed(ParseShaderText(text.c_str(), text.size(), kGfxRendererOpenGLES3x, errors));
        ASSERT_NE(nullptr, parsed) << entry.path();
        for (const ParserSubShader* subShader : parsed->subShaders)
            for (const ParserBasePass* base : subShader->passes)
            {
                if (base->passType != kParserPassNormal)
                    continue;
                for (const ParserSubProgramList* list : static_cast<const ParserPass*>(base)->programs)
                    for (size_t i = 0; list != nullptr && i < list->size(); ++i)
                    {
                        const auto& code = (*list)[i]->data;
                        const GlslStageSources stages = SplitGlslStages(std::string_view(reinterpret_cast<const char*>(code.data()), code.size()));
                        for (const auto& [slot, stage] : { std::pair { kGlslSlotVertex, "vert" }, std::pair { kGlslSlotFragment, "frag" } })
                        {
                            std::string output;
                            EXPECT_TRUE(ValidatorAccepts(stages.stages[slot], stage, output)) << entry.path() << " " << stage << "\n" << output;
                            ++checkedStages;
                        }
                    }
            }
    }
    EXPECT_GT(checkedStages, 0);
}
}
