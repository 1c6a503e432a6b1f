#include "Game/Screens/InfoScreen.h"

#include <algorithm>

#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Bus/IActorState.h"
#include "Game/Flow/Bus/IMessageListener.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Menu/SceneRoot.h"
#include "Game/Sprites/ScreenMetrics.h"
#include "Game/Screens/FullScreenPage.h"
#include "Game/Services/BackButtonHandler.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

namespace Game
{
namespace
{
using QuorlEngine::Vector3;

enum class RowScale
{
    Title,
    Small,
    Large,
    Footer,
};

struct InfoRow
{
    int32_t slot;
    float x;
    float y;
    RowScale scale;
    VString* (*text)();
};

// In the order they are laid out; `slot` is the line's place in textIds. The title stands 30
// units above the table's (0, 20): the label face's capitals at the title's scale reach further
// down than the table allows for, into the players' line below it.
const InfoRow kRows[InfoScreen::kTextCount] = {
    {0, 0, 50, RowScale::Title, &GameText<InfoTitleText>},
    {9, 340, 10, RowScale::Small, &GameText<InfoLine1aText>},
    {10, 370, -20, RowScale::Large, &GameText<InfoLine1bText>},
    {1, 340, -75, RowScale::Small, &GameText<InfoLine2aText>},
    {2, 370, -105, RowScale::Large, &GameText<InfoLine2bText>},
    {3, 340, -160, RowScale::Small, &GameText<InfoLine3aText>},
    {4, 370, -190, RowScale::Large, &GameText<InfoLine3bText>},
    {7, 0, -50, RowScale::Small, &GameText<InfoLine4aText>},
    {8, 30, -80, RowScale::Large, &GameText<InfoLine4bText>},
    {5, 0, -415, RowScale::Small, &GameText<InfoLine5aText>},
    {6, 30, -445, RowScale::Large, &GameText<InfoLine5bText>},
    {11, 92, -538, RowScale::Footer, &GameText<InfoFooterText>},
};

// Every line starts with no text: none counts as shown before the first layout.
constexpr int32_t kNoTexts[InfoScreen::kTextCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

constexpr int32_t kAlignLeft = 0;
// The least room the footer's glyphs keep above the screen's bottom edge.
constexpr float kBottomMargin = 8.0f;
constexpr float kFadeOutSeconds = 0.1f;
}

InfoScreen* InfoScreen::New(SceneRoot* root)
{
    auto* screen = Vaxo::New<InfoScreen>();
    screen->Init(root);
    return screen;
}

void InfoScreen::Init(SceneRoot* root)
{
    sceneRoot = root;
    textIds = Vaxo::NewArrayOf<int32_t>(kTextCount);
    for (int32_t i = 0; i < kTextCount; ++i)
        Vaxo::ArrayAt<int32_t>(textIds, i) = kNoTexts[i];
    const float scale = GameTuning::layoutScale;
    titleScale = 1.6f * scale;
    smallScale = 0.9f * scale;
    largeScale = 1.2f * scale;
    footerScale = 0.8f * scale;
}

// Every entry starts on the first showing of the page, so its first message 4 shows it again.
void InfoScreen::Enter(VObject*)
{
    ResetPages();
    MessageDispatcher::AddListener(this, kChannel);
    backButton = NamedButton::New(sceneRoot, sceneRoot->get_SpriteLayer(), GameText<InfoBackButtonText>(), NamedButton::kBackStyle);
    BackButtonHandler::AddListener(backButton->pressAction);
    LayoutTexts();
    MessageDispatcher::Send(3, GameText<ButtonsUpText>());
}

void InfoScreen::Exit()
{
    NamedButton::Release(backButton);
    RemoveTexts();
    MessageDispatcher::RemoveListener(this);
    MessageDispatcher::Send(3, GameText<ButtonsDownText>());
}

// Every message 4 is a back press: the page is shown once more, then closed.
void InfoScreen::OnMessage(int32_t)
{
    if (pageIndex > lastPage)
    {
        ResetPages();
        HideTexts();
        MessageDispatcher::SendDelayed(3, GameText<MenuShowText>(), 0, 0.0f, Vector3 {}, kMenuReturnDelay);
        // The title was raised for the page on every screen shape: it comes down with the menu.
        MessageDispatcher::Send(3, GameText<TitleDownText>());
        return;
    }
    HideTexts();
    RemoveTexts();
    LayoutTexts();
    NextPage();
}

Vector3 InfoScreen::Origin()
{
    return Vaxo::Static<&InfoLayout::origin>() + (GameTuning::wideScreen ? Vaxo::Static<&InfoLayout::wideShift>() : Vector3 {});
}

float InfoScreen::ScaleOfRow(int32_t row)
{
    switch (kRows[row].scale)
    {
        case RowScale::Title: return titleScale;
        case RowScale::Small: return smallScale;
        case RowScale::Large: return largeScale;
        case RowScale::Footer: return footerScale;
    }
    return smallScale;
}

// The table's footer sits at the 4:3 screen's bottom edge, where the label face's glyphs, which
// hang further below their line than the table allows for, would be cut: the page then rises just
// enough to show it whole.
void InfoScreen::LayoutTexts()
{
    AddTexts(0.0f);
    const float overrun = FooterOverrun();
    if (overrun > 0.0f)
    {
        RemoveTexts();
        AddTexts(overrun);
    }
    ShowTexts();
}

void InfoScreen::AddTexts(float lift)
{
    BitmapFont* font = sceneRoot->get_Font();
    const Vector3 base = Origin();
    for (int32_t row = 0; row < kTextCount; ++row)
    {
        const InfoRow& line = kRows[row];
        const Vector3 position = (base + Vector3 {line.x, line.y, 0.0f}) * GameTuning::layoutScale + Vector3 {0.0f, lift, 0.0f};
        Vaxo::ArrayAt<int32_t>(textIds, line.slot) = AddPageText(font, line.text(), kAlignLeft, position, ScaleOfRow(row), kLineHeight);
    }
}

float InfoScreen::FooterOverrun()
{
    QuadBatch* batch = sceneRoot->get_Font()->quadBatch;
    const QuadRecord& footer = batch->Record(Vaxo::ArrayAt<int32_t>(textIds, kRows[kTextCount - 1].slot));
    float lowest = footer.position.y;
    for (int32_t i = 0; i < footer.childCount; ++i)
    {
        const QuadRecord& glyph = batch->Record(Vaxo::ArrayAt<int32_t>(footer.children, i));
        lowest = std::min(lowest, glyph.position.y - glyph.frame.height * glyph.scale * batch->quadScale * 0.5f);
    }
    const float bottom = -ScreenMetrics::halfHeight + kBottomMargin * GameTuning::layoutScale;
    return bottom - lowest;
}

void InfoScreen::FadeTexts(float from, float to, float seconds, float delay)
{
    for (int32_t i = 0; i < kTextCount; ++i)
        FadePageText(sceneRoot->get_Font(), Vaxo::ArrayAt<int32_t>(textIds, i), from, to, seconds, delay);
}

void InfoScreen::ShowTexts() { FadeTexts(0.0f, 1.0f, kPageFadeInSeconds, kPageFadeInDelay); }

void InfoScreen::HideTexts() { FadeTexts(1.0f, 0.0f, kFadeOutSeconds, 0.0f); }

void InfoScreen::RemoveTexts()
{
    if (Vaxo::ArrayAt<int32_t>(textIds, 0) == -1)
        return;
    BitmapFont* font = sceneRoot->get_Font();
    for (int32_t i = 0; i < kTextCount; ++i)
    {
        int32_t& id = Vaxo::ArrayAt<int32_t>(textIds, i);
        font->quadBatch->StopTweens(id);
        font->RemoveText(id);
        id = -1;
    }
}

void InfoLayout::Fill()
{
    origin = Vector3 {-290.0f, 197.0f, 0.0f};
    wideShift = Vector3 {0.0f, 75.0f, 0.0f};
}

void RegisterInfoScreenClasses(const char* image)
{
    Vaxo::Class<InfoLayout>(image, "Game", "InfoLayout")
        VAXO_STATIC_FIELDS(InfoLayout, origin, wideShift)
        .Method<&InfoLayout::Fill>("Fill")
        .ClassConstructor(&InfoLayout::Fill);
    using T = InfoScreen;
    Vaxo::Class<T>(image, "Game", "InfoScreen")
        .Implements<IActorState>()
        .Implements<IMessageListener>()
        VAXO_FIELDS(T, sceneRoot, backButton, textIds, titleScale, smallScale, largeScale, footerScale)
        VAXO_STATIC_FIELDS(T, pageIndex, lastPage)
        VAXO_METHODS(T, Init, Enter, Execute, Exit, OnMessage, NextPage, ResetPages, LayoutTexts, ShowTexts, HideTexts)
        VAXO_METHODS(T, RemoveTexts, Origin);
}
}
