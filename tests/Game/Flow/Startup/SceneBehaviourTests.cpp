/*
 * Tests a behaviour that keeps its object facing a target, and a helper that gives a material
 * another shader. The look-at tests move the target or leave it out, step a frame, and read the
 * watcher's forward direction or the console. The shader test calls the helper directly on a
 * loaded material, without stepping frames.
 */
#include <gtest/gtest.h>

#include "Game/Flow/Startup/LookAtTarget.h"
#include "Game/Flow/Startup/ShaderFixup.h"
#include "ScriptingAPI/Material.h"
#include "ScriptingAPI/Resources.h"
#include "ScriptingAPI/Transform.h"
#include "StartupTestWorld.h"
#include "TestSupport/ConsoleCapture.h"

namespace
{
using namespace startuptests;
using QuorlEngine::Vector3;

// Counts prints and not occurrences: a print that contains the text twice adds 1.
int PrintsNaming(const ConsoleCapture& capture, const std::string& text)
{
    int count = 0;
    for (const std::string& print : capture.Texts())
        count += print.find(text) != std::string::npos ? 1 : 0;
    return count;
}

TEST(LookAtTargetTest, TheObjectFacesItsMovedTargetWithinTheFrame)
{
    QuorlEngine::Transform* target = NewObject("Target")->get_transform();
    QuorlEngine::Transform* watcher = NewObject("Watcher")->get_transform();
    // The watcher stands away from the origin, so the right direction can only come from the
    // difference of the two positions.
    watcher->set_position(Vector3 {1.0f, 0.0f, 1.0f});
    watcher->get_gameObject()->AddComponent<Game::LookAtTarget>()->target = target;

    struct Case
    {
        Vector3 targetAt;
        Vector3 forward;
    };
    // The expected forward is the unit vector from watcher to target: from (1, 0, 1) to (4, 4, 1)
    // is (3, 4, 0), of length 5, which gives (0.6, 0.8, 0).
    for (const Case& c : {Case {{1.0f, 0.0f, 11.0f}, {0.0f, 0.0f, 1.0f}}, Case {{-9.0f, 0.0f, 1.0f}, {-1.0f, 0.0f, 0.0f}},
                          Case {{4.0f, 4.0f, 1.0f}, {0.6f, 0.8f, 0.0f}}})
    {
        target->set_position(c.targetAt);
        StepFrame();
        const Vector3 forward = watcher->get_forward();
        EXPECT_NEAR(forward.x, c.forward.x, 1e-4f) << c.targetAt.x << ", " << c.targetAt.y << ", " << c.targetAt.z;
        EXPECT_NEAR(forward.y, c.forward.y, 1e-4f);
        EXPECT_NEAR(forward.z, c.forward.z, 1e-4f);
    }
}

TEST(LookAtTargetTest, WithoutATargetEveryFrameFailsWithANullReference)
{
    NewObject("Watcher")->AddComponent<Game::LookAtTarget>();
    ConsoleCapture capture;
    StepFrame();
    // One failure may be printed in more than one piece, so the first frame's count is taken as
    // the measure for the second.
    const int oneFrame = PrintsNaming(capture, "NullReferenceException");
    StepFrame();

    // Without this check, no prints in either frame would satisfy the doubling below.
    EXPECT_GT(oneFrame, 0);
    EXPECT_EQ(PrintsNaming(capture, "NullReferenceException"), 2 * oneFrame);
}

TEST(ShaderFixupTest, OnlyAnotherShaderIsAssignedAndTheMaterialIsAnsweredEitherWay)
{
    auto* material = QuorlEngine::Resources::Load<QuorlEngine::Material>(Text(kMaterialPath));
    auto* own = QuorlEngine::Resources::Load<QuorlEngine::Shader>(Text(kOwnShaderPath));
    auto* other = QuorlEngine::Resources::Load<QuorlEngine::Shader>(Text(kOtherShaderPath));
    ASSERT_TRUE(QuorlEngine::Object::op_Implicit(material));
    ASSERT_EQ(material->get_shader(), own);

    EXPECT_EQ(Game::ShaderFixup::Apply(material, own), material);
    EXPECT_EQ(material->get_shader(), own);
    EXPECT_EQ(Game::ShaderFixup::Apply(material, other), material);
    EXPECT_EQ(material->get_shader(), other);
    // The material is the bundle's font material: the next tests draw text with it.
    Game::ShaderFixup::Apply(material, own);
}
}
