/*
 * Builds the whole scene root for menu page tests, records what is sent on channels 3 and 4, and
 * plays touches and the back key into it. The constructor sets the layout globals before the root
 * is initialised and empties the record last. The destructor gives back ids the test occupied and
 * clears the shared bus, back key and touch state, so that nothing reaches the next scene.
 */
#include "MenuPageScene.h"

#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Services/BackButtonHandler.h"
#include "Game/Sprites/TouchInput.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "ScriptingAPI/Camera.h"

namespace widgettests
{
MenuPageScene::MenuPageScene(PageLayout layout) : recorder(BusRecorder::New())
{
    // Set before the root is initialised, so whatever is laid out there already sees this case's
    // scale and width.
    Game::GameTuning::layoutScale = layout.layoutScale;
    Game::GameTuning::wideScreen = layout.wideScreen;
    flowtests::Keep(recorder);
    Game::MessageDispatcher::CancelAllPending();
    Game::BackButtonHandler::onBack = nullptr;
    root->Init();
    for (const int32_t channel : {3, 4})
        Game::MessageDispatcher::AddListener(recorder, channel);
    Delivered().clear();
}

MenuPageScene::~MenuPageScene()
{
    for (const Game::SpriteId sprite : m_TakenSprites)
        root->spriteLayer->FreeSprite(sprite);
    for (Game::BitmapFont* font : m_FontsWithTakenText)
        font->RemoveText(0);
    Game::MessageDispatcher::RemoveListener(recorder);
    // Delayed messages still waiting would otherwise be delivered during a later scene.
    Game::MessageDispatcher::CancelAllPending();
    Game::BackButtonHandler::onBack = nullptr;
    Game::TouchInput::touchCount = 0;
}

// Adds up both fonts, so a text left behind in either one changes the count.
int32_t MenuPageScene::FontQuads() { return root->font->quadBatch->activeCount + Game::GameState::modeFont->quadBatch->activeCount; }

int MenuPageScene::Heard(int32_t channel, const char* text)
{
    int count = 0;
    for (const BusRecord& record : Delivered())
        count += record.channel == channel && record.text == text ? 1 : 0;
    return count;
}

float MenuPageScene::FirstHeardAt(int32_t channel, const char* text)
{
    for (const BusRecord& record : Delivered())
        if (record.channel == channel && record.text == text)
            return record.time;
    // Recorded times are not negative, so -1 tells a caller that the message was never heard.
    return -1.0f;
}

void MenuPageScene::Touch(Game::SpriteId id, int32_t phase)
{
    // The position is read anew for each phase, so a sprite that moves between press and release
    // is still hit.
    const QuorlEngine::Vector3 at = root->spriteLayer->camera->WorldToScreenPoint(Sprite(id).position);
    Game::TouchInput::touchCount = 0;
    Game::TouchInput::AddTouch(0, phase, at.x, at.y, 0.0f, 0.0f);
    Step();
    // The touch lasts exactly one frame; a tap is therefore two steps, one beginning and one
    // ending.
    Game::TouchInput::touchCount = 0;
}

void MenuPageScene::Tap(Game::SpriteId id)
{
    Touch(id, kBegan);
    Touch(id, kEnded);
}

// Ids are taken until 0 comes; the others go back, so the layer and the font keep their room.
void MenuPageScene::TakeIdZero()
{
    constexpr int32_t kAnyKind = 3;
    std::vector<Game::SpriteId> sprites;
    while (!root->spriteLayer->Record(0).active)
        sprites.push_back(root->spriteLayer->AllocSprite(kAnyKind));
    for (const Game::SpriteId sprite : sprites)
        if (sprite != 0)
            root->spriteLayer->FreeSprite(sprite);
    // An empty list means id 0 was already in use by someone else, so the destructor must not free
    // it.
    if (!sprites.empty())
        m_TakenSprites.push_back(0);
    for (Game::BitmapFont* font : {root->font, Game::GameState::modeFont})
        TakeTextZero(font);
}

// A text without glyphs is one quad.
void MenuPageScene::TakeTextZero(Game::BitmapFont* font)
{
    std::vector<Game::QuadId> texts;
    while (!font->quadBatch->Record(0).active)
        texts.push_back(font->AddText(flowtests::Text("-"), 0, 0, QuorlEngine::Vector3 {}, 1.0f));
    // Only text 0 stays, and its font is noted so that the destructor can remove it.
    for (const Game::QuadId text : texts)
        if (text != 0)
            font->RemoveText(text);
    if (!texts.empty())
        m_FontsWithTakenText.push_back(font);
}

void MenuPageScene::PressBackKey()
{
    // With no handler bound the key does nothing, so a test can press it after a screen has let go
    // of it.
    if (Game::BackButtonHandler::onBack != nullptr)
        Vaxo::InvokeDelegate<void>(Game::BackButtonHandler::onBack);
}
}
