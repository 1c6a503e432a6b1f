#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Mono/ScriptImageRegistry.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/Time/MonotonicClock.h"
#include "Runtime/Shaders/Glazework/ParsedShader.h"
#include "Runtime/Shaders/Glazework/Pass.h"
#include "Runtime/Shaders/Glazework/Program.h"
#include "Runtime/Shaders/Glazework/SubProgram.h"
#include "Runtime/Shaders/Glazework/SubShader.h"
#include "Runtime/Shaders/Shader.h"
#include "ScriptingAPI/QuorlEngineImage.h"
#include "TestSupport/ConsoleCapture.h"
#include "TestSupport/PixelScenes.h"
#include "TestSupport/ScriptWorldBundle.h"
#include "TestSupport/TemporaryHome.h"

// The demo's graphics settings preload a collection of the lit shader's variants: the player
// compiles them at start-up, so the first frame of a lit scene makes no program of that shader.
namespace preloadedshaderwarmup
{
using pixelscenes::CameraObjects;
using pixelscenes::QuadMesh;
using pixelscenes::QuadObject;
using pixelscenes::Reference;

// The demo's lit shader and its preloaded collection, in the demo's global assets.
const std::string kLitShader = R"({"m_FileID": 1, "m_PathID": 7})";

// A perspective camera at z = -5, the sun shining along the view, and a lit quad with the demo's
// lit shader from the global assets.
std::string LitQuadScene()
{
    return R"({"externals": [{"path": "globalgamemanagers.assets"}], "objects": [)" + QuadMesh() + R"(,
        {"pathID": 12, "class": "Material", "fields": {"m_Name": "Lit White", "m_Shader": )" + kLitShader + R"(,
            "m_SavedProperties": {"m_Colors": [{"first": {"name": "_Color"}, "second": {"r": 1, "g": 1, "b": 1, "a": 1}}]}}},
        )" + CameraObjects(R"("m_ClearFlags": 2, "m_BackGroundColor": {"r": 0, "g": 0, "b": 0, "a": 1},
            "m_NormalizedViewPortRect": {"x": 0, "y": 0, "width": 1, "height": 1}, "field of view": 60, "near clip plane": 0.3,
            "far clip plane": 1000)") + R"(
        {"pathID": 4, "class": "GameObject", "fields": {"m_Name": "Sun", "m_IsActive": true, "m_Component": [{"first": 4, "second": )" +
           Reference(5) + R"(}, {"first": 108, "second": )" + Reference(6) + R"(}]}},
        {"pathID": 5, "class": "Transform", "fields": {"m_GameObject": )" + Reference(4) + R"(, "m_Children": [], "m_Father": )" + Reference(0) + R"(}},
        {"pathID": 6, "class": "Light", "fields": {"m_GameObject": )" + Reference(4) + R"(, "m_Enabled": 1, "m_Type": 1,
            "m_Color": {"r": 1, "g": 1, "b": 1, "a": 1}, "m_Intensity": 1}},
        )" + QuadObject(20, "Lit Quad", R"({"x": 0, "y": 0, "z": 0})", 12) + "]}";
}

// The demo's managers without their preloaded collections.
void RemovePreloadedShaders(scriptworld::BundleFiles& files)
{
    for (auto& [name, json] : files)
        if (name == "globalgamemanagers")
        {
            const std::string list = R"("m_PreloadedShaders": [{"m_FileID": 2, "m_PathID": 8}], )";
            const size_t at = json.find(list);
            ASSERT_NE(at, std::string::npos) << "the demo's graphics settings preload the lit collection";
            json.erase(at, list.size());
        }
}

void IgnoreStop() {}

// The variants of the shader's passes whose device program exists, as "pass/stage/variant";
// only those of passes of the light mode when one is given.
std::vector<std::string> CreatedVariants(const Shader& shader, int32_t lightMode = -1)
{
    std::vector<std::string> created;
    const Glazework::ParsedShader* parsed = shader.GetParsedForm();
    if (parsed == nullptr)
        return created;
    for (const Glazework::SubShader* subShader : parsed->subShaders)
        for (size_t pass = 0; pass < subShader->passes.size(); ++pass)
        {
            const Glazework::Pass& shaderPass = *subShader->passes[pass];
            if (lightMode >= 0 && shaderPass.GetLightMode() != lightMode)
                continue;
            for (int stage = 0; stage < Glazework::kProgramStageCount; ++stage)
                if (const Glazework::Program* program = shaderPass.state.programs[stage])
                    for (size_t variant = 0; variant < program->GetVariantCount(); ++variant)
                        if (program->GetVariant(variant)->GetGpuProgram() != nullptr)
                            created.push_back(std::to_string(pass) + "/" + std::to_string(stage) + "/" + std::to_string(variant));
        }
    return created;
}

Shader* FindLitShader()
{
    std::vector<Object*> shaders;
    Object::FindAllObjectsOfClass(Shader::kClassID, shaders, false);
    for (Object* shader : shaders)
        if (std::string(shader->GetName()) == "Demo/Lit Colour")
            return static_cast<Shader*>(shader);
    return nullptr;
}

class PreloadedShaderWarmUpTest : public ::testing::Test
{
protected:
    // Starts the player on the bundle and loads its first scene, without rendering a frame.
    void Start(const scriptworld::BundleFiles& files)
    {
        const auto bundle = scriptworld::WriteBundle("PreloadedShaderWarmUp", files);
        m_Home = std::make_unique<TemporaryHome>();
        AddScriptImageRegistration(&RegisterQuorlEngineImage);
        SetMonotonicClockSource(&scriptworld::InjectedClock);
        scriptworld::StartPlayerInProcess(bundle, "Runtime_Camera_WarmUp_tests", &IgnoreStop);
        m_Started = true;
    }
    void TearDown() override
    {
        if (m_Started)
            scriptworld::StopPlayerInProcess();
    }
    static scriptworld::BundleFiles DemoBundle()
    {
        return scriptworld::DemoBundleWith(R"(["QuorlEngine.dll"])", LitQuadScene());
    }

    ConsoleCapture console;
    std::unique_ptr<TemporaryHome> m_Home;
    bool m_Started = false;
};

TEST_F(PreloadedShaderWarmUpTest, TheLitVariantsExistBeforeTheFirstFrameWhichMakesNoneOfTheLitShader)
{
    Start(DemoBundle());
    const Shader* shader = FindLitShader();
    ASSERT_NE(shader, nullptr);
    const std::vector<std::string> beforeFirstFrame = CreatedVariants(*shader);
    EXPECT_GE(CreatedVariants(*shader, kPassLightModeForwardBase).size(), 2u) << "at least the vertex and fragment programs of the base pass";
    scriptworld::StepPlayerFrames(1, 1.0 / 30.0);
    const std::vector<std::string> afterFirstFrame = CreatedVariants(*shader);
    EXPECT_EQ(afterFirstFrame, beforeFirstFrame) << "the first frame compiled variants the collection does not list";
    bool reported = false;
    for (const ConsoleCapture::Print& print : console.Prints())
        reported = reported || print.text.find("Warmed up ") == 0;
    EXPECT_TRUE(reported) << "the start-up reports its warm-up";
}

// The contrast: without the preloaded collection the same frame compiles the lit programs itself.
TEST_F(PreloadedShaderWarmUpTest, WithoutPreloadedCollectionsTheFirstFrameCompilesTheLitPrograms)
{
    scriptworld::BundleFiles files = DemoBundle();
    RemovePreloadedShaders(files);
    Start(files);
    const Shader* shader = FindLitShader();
    ASSERT_NE(shader, nullptr);
    EXPECT_TRUE(CreatedVariants(*shader, kPassLightModeForwardBase).empty()) << "nothing compiles a base pass before it is drawn";
    scriptworld::StepPlayerFrames(1, 1.0 / 30.0);
    EXPECT_GE(CreatedVariants(*shader, kPassLightModeForwardBase).size(), 2u);
}
}
