#include "SpriteTestBehaviour.h"
#include "TestSupport/GameScriptWorld.h"

namespace
{
class SpritesWorld : public scriptworld::GameScriptWorldEnvironment
{
public:
    SpritesWorld() : GameScriptWorldEnvironment("SpritesBundle", "Game_Sprites_tests", spritetests::kTestImage, &spritetests::RegisterSpriteTestsImage) {}

protected:
    void Started() override { spritetests::ReportScreen(spritetests::kScreenWidth, spritetests::kScreenHeight); }
};

const auto* const s_SpritesWorld = ::testing::AddGlobalTestEnvironment(new SpritesWorld());
}
