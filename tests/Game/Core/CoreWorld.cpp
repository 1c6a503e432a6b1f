#include "CoreWorld.h"

#include "Game/Content/ContentNames.h"
#include "Game/Core/GameState.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Sprites/FixtureFont.h"
#include "Runtime/Player/ShellEntryPoints.h"
#include "TestSupport/LandscapeScriptWorld.h"

namespace coretests
{
namespace
{
constexpr const char* kLevel = R"({"objects": [
    {"pathID": 1, "class": "GameObject", "fields": {"m_Name": "Main Camera", "m_Tag": 5, "m_IsActive": true, "m_Component": [{"first": 4, "second": {"m_FileID": 0, "m_PathID": 2}}, {"first": 20, "second": {"m_FileID": 0, "m_PathID": 3}}]}},
    {"pathID": 2, "class": "Transform", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1}, "m_Children": [], "m_Father": {"m_FileID": 0, "m_PathID": 0}}},
    {"pathID": 3, "class": "Camera", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1}, "m_Enabled": 1}}
]}
)";
// Free path IDs of the managers' asset file.
constexpr int kFirstFontAssetPathId = 900;

std::string JsonEscaped(const std::string& text)
{
    std::string escaped;
    for (char c : text)
    {
        if (c == '\r')
            escaped += "\\r";
        else if (c == '\n')
            escaped += "\\n";
        else if (c == '"' || c == '\\')
            escaped += std::string("\\") + c;
        else
            escaped += c;
    }
    return escaped;
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Inserts the text right after the first '[' that follows the key.
void InsertIntoList(std::string& json, const char* key, const std::string& items)
{
    const size_t list = json.find('[', json.find(key));
    json.insert(list + 1, items);
}

class CoreWorldEnvironment : public scriptworld::LandscapeWorldEnvironment
{
public:
    CoreWorldEnvironment() : LandscapeWorldEnvironment("CoreBundle", "Game_Core_tests", kScreenWidth, kScreenHeight, kFrameSeconds) {}

protected:
    // The demo's managers and assets, with the glyph file of each game font as a text resource.
    scriptworld::BundleFiles Files() override
    {
        scriptworld::BundleFiles files = scriptworld::DemoBundleWith(scriptworld::GameAssemblies(nullptr), kLevel);
        std::string containerEntries;
        std::string assets;
        int pathId = kFirstFontAssetPathId;
        for (const char* font : {Content::Fonts::kInterface, Content::Fonts::kPanel})
        {
            const std::string resource = std::string(font) + Content::Fonts::kGlyphFileSuffix;
            containerEntries += "{\"first\": \"" + Lower(resource) + "\", \"second\": {\"m_FileID\": 2, \"m_PathID\": " + std::to_string(pathId) + "}}, ";
            assets += "{\"pathID\": " + std::to_string(pathId) + ", \"class\": \"TextAsset\", \"fields\": {\"m_Name\": \"" + resource +
                      "\", \"m_Script\": \"" + JsonEscaped(fixturefont::kGlyphFile) + "\"}}, ";
            ++pathId;
        }
        for (auto& [name, json] : files)
        {
            if (name == "globalgamemanagers")
                InsertIntoList(json, "\"m_Container\"", containerEntries);
            else if (name == "globalgamemanagers.assets")
                InsertIntoList(json, "\"objects\"", assets);
        }
        return files;
    }
    void ScreenReported() override { StepFrames(3); }
};

const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new CoreWorldEnvironment);
}

void StepFrames(int count) { scriptworld::StepPlayerFrames(count, kFrameSeconds); }

void SetScreenSize(int width, int height)
{
    ShellUpdateScreenSize(width, height, scriptworld::LandscapeWorldEnvironment::kLandscapeOrientation);
    ShellSetRenderSize(width, height);
    StepFrames(1);
}

QuorlEngine::GameObject* NewObject(const char* name) { return scriptworld::NewTestObject(name); }

void TakeDownGameStateScene()
{
    using Game::GameState;
    for (Game::BitmapFont* font : {GameState::uiFont, GameState::modeFont, GameState::panelFont})
        font->Destroy();
    GameState::worldSprites->Destroy();
    GameState::screenSprites->Destroy();
    Game::MessageDispatcher::RemoveListener(reinterpret_cast<VObject*>(GameState::messageRelay));
}
}
