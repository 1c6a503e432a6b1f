#include "MenuScene.h"

#include <cmath>

#include "FlowTestWorld.h"
#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Menu/MenuLayout.h"
#include "Game/Sprites/ScreenMetrics.h"
#include "Game/Sprites/BitmapFont.h"
#include "Platform/App/DesktopOpener.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Transform.h"
#include "TestSupport/ScriptWorldBundle.h"

namespace flowtests
{
namespace
{
constexpr const char* kFixtureGlyphs = "info face=Fixture size=20\r\n"
                                       "common lineHeight=20 base=16 scaleW=128 scaleH=64 pages=1\r\n"
                                       "char id=65 x=0 y=0 width=10 height=12 xoffset=1 yoffset=2 xadvance=10\n";

QuorlEngine::Camera* NewCamera(const char* name, const char* tag)
{
    QuorlEngine::GameObject* holder = QuorlEngine::GameObject::New(Text(name));
    if (tag != nullptr)
        holder->set_tag(Text(tag));
    auto* camera = holder->AddComponent<QuorlEngine::Camera>();
    holder->get_transform()->set_position(QuorlEngine::Vector3 {0.0f, 0.0f, -10.0f});
    return camera;
}

void MeasureScreen(int width, int height, QuorlEngine::Camera* camera)
{
    scriptworld::ReportLandscapeScreen(width, height);
    StepFrame();
    QuorlEngine::GameObject* holder = QuorlEngine::GameObject::New();
    auto* metrics = holder->AddComponent<Game::ScreenMetrics>();
    metrics->MeasureScreen(width, height, camera->get_aspect());
    QuorlEngine::Object::DestroyImmediate(holder);
    Game::MenuLayout::Fill();
    Game::StageLayout::Fill();
}
}

MenuScene::MenuScene(int width, int height)
    : m_Scale(Game::GameTuning::layoutScale), m_WideScreen(Game::GameTuning::wideScreen), m_Memory(Game::ScreenMetrics::memoryMB)
{
    SetDesktopOpener([this](const std::string& url) {
        openedLinks.push_back(url);
        return true;
    });
    mainCamera = NewCamera("Menu Test Main Camera", "MainCamera");
    MeasureScreen(width, height, mainCamera);
    Game::GameState::uiFont = Game::BitmapFont::NewOfText(Text("fixture"), Text(kFixtureGlyphs), 64, mainCamera, 8, false);
    Game::GameState::modeFont = Game::BitmapFont::NewOfText(Text("fixture"), Text(kFixtureGlyphs), 64, mainCamera, 8, false);
    root = Game::SceneRoot::New(nullptr, NewCamera("Menu Test UI Camera", nullptr));
    Keep(root);
}

MenuScene::~MenuScene()
{
    Game::MessageDispatcher::RemoveListener(root);
    if (root->initialised)
        root->Shutdown();
    QuorlEngine::Object::Destroy(mainCamera->get_gameObject());
    QuorlEngine::Object::Destroy(root->uiComponent->get_gameObject());
    for (Game::BitmapFont** font : {&Game::GameState::uiFont, &Game::GameState::modeFont})
    {
        (*font)->quadBatch->Destroy();
        *font = nullptr;
    }
    Game::GameTuning::layoutScale = m_Scale;
    Game::GameTuning::wideScreen = m_WideScreen;
    Game::ScreenMetrics::memoryMB = m_Memory;
    SetDesktopOpener(nullptr);
}

void MenuScene::Step()
{
    root->LateUpdate();
    root->Update();
    StepFrame();
}

void MenuScene::StepFor(double seconds)
{
    for (double t = 0.0; t < seconds - 1e-6; t += kFrameSeconds)
        Step();
}

void MenuScene::Post(const char* text) { Game::MessageDispatcher::Send(3, Text(text)); }

bool Near(QuorlEngine::Vector3 a, QuorlEngine::Vector3 b, float tolerance)
{
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance;
}

std::string Show(QuorlEngine::Vector3 v)
{
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}
}
