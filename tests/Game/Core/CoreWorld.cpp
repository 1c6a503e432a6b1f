/*
 * Sets up the one player that the tests of this program share and supplies the helpers that step
 * it, resize it and clear it between tests. The environment is registered during static
 * initialisation, so GoogleTest starts the player before the first test runs. The takedown helpers
 * work on static fields, so they must run before another game state or stage is built over the
 * same fields.
 */
#include "CoreWorld.h"

#include "Game/Core/GameState.h"
#include "Game/Stage.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"
#include "TestSupport/LandscapeScriptWorld.h"

namespace coretests
{
namespace
{
// The links run both ways: object 1 lists components 2 and 3, and each of them names object 1 as
// its owner. The father with path 0 makes the transform a root.
constexpr const char* kLevel = R"({"objects": [
    {"pathID": 1, "class": "GameObject", "fields": {"m_Name": "Main Camera", "m_Tag": 5, "m_IsActive": true, "m_Component": [{"first": 4, "second": {"m_FileID": 0, "m_PathID": 2}}, {"first": 20, "second": {"m_FileID": 0, "m_PathID": 3}}]}},
    {"pathID": 2, "class": "Transform", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1}, "m_Children": [], "m_Father": {"m_FileID": 0, "m_PathID": 0}}},
    {"pathID": 3, "class": "Camera", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1}, "m_Enabled": 1}}
]}
)";

class CoreWorldEnvironment : public scriptworld::LandscapeWorldEnvironment
{
public:
    CoreWorldEnvironment() : LandscapeWorldEnvironment("CoreBundle", "Game_Core_tests", kScreenWidth, kScreenHeight, kFrameSeconds) {}

protected:
    // The demo's managers and assets (which carry the game fonts' glyph files) and a main camera.
    scriptworld::BundleFiles Files() override { return scriptworld::DemoBundleWith(scriptworld::GameAssemblies(nullptr), kLevel); }
    void ScreenReported() override { StepFrames(3); }
};

// GoogleTest owns the environment and deletes it; the constant exists only so that the
// registration runs.
const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new CoreWorldEnvironment);
}

void StepFrames(int count) { scriptworld::StepPlayerFrames(count, kFrameSeconds); }

void SetScreenSize(int width, int height)
{
    // View size and render size are both reported before the frame, so no frame runs with the two
    // out of step.
    ShellUpdateScreenSize(width, height, scriptworld::LandscapeWorldEnvironment::kLandscapeOrientation);
    ShellSetRenderSize(width, height);
    StepFrames(1);
}

QuorlEngine::GameObject* NewObject(const char* name) { return scriptworld::NewTestObject(name); }

// Needs a game state whose constructor ran to its end, since the fields are used without a null
// check.
void TakeDownGameStateScene()
{
    using Game::GameState;
    for (Game::BitmapFont* font : {GameState::uiFont, GameState::modeFont, GameState::panelFont})
        font->Destroy();
    GameState::worldSprites->Destroy();
    GameState::screenSprites->Destroy();
    Game::MessageDispatcher::RemoveListener(reinterpret_cast<VObject*>(GameState::messageRelay));
}

void TakeDownStage(Game::Stage* stage)
{
    // Pending steps go first, so that the frame stepped at the end cannot deliver one to a stage
    // already taken apart.
    Game::MessageDispatcher::CancelPending(Game::Stage::kStepChannel);
    for (Game::QuadBatch* batch : {stage->screenBatch, stage->backdropBatch, stage->overlayBatch, stage->worldBatch})
        if (batch != nullptr)
            batch->Destroy();
    if (stage->gameState != nullptr)
        TakeDownGameStateScene();
    // Destroy only marks the object; it goes at the end of the frame stepped below.
    QuorlEngine::Object::Destroy(Game::Stage::stageCamera->get_gameObject());
    // Listening keeps the stage alive for the collector until here.
    Game::MessageDispatcher::RemoveListener(reinterpret_cast<VObject*>(stage));
    StepFrames(1);
}
}
