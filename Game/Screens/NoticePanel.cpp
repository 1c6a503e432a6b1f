#include "Game/Screens/NoticePanel.h"

#include <string>

#include "Game/Content/GameTexts.h"
#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Bus/IActorState.h"
#include "Game/Flow/Bus/IMessageListener.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Widgets/ColorTable.h"
#include "Game/Flow/Menu/SceneRoot.h"
#include "Game/Flow/Widgets/RandomSoundGroups.h"
#include "Game/Screens/NoticeTexts.h"
#include "Game/Screens/FullScreenPage.h"
#include "Game/Services/Analytics.h"
#include "Game/Services/BackButtonHandler.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/PlayerPrefs.h"

namespace Game
{
namespace
{
using QuorlEngine::Vector3;

constexpr int32_t kOpenSoundGroup = 1;
constexpr float kWideCardScale = 0.882f;
constexpr float kCardScale = 0.95f;
constexpr int32_t kBackDrawOrder = -100;
constexpr int32_t kPageDrawOrder = 100;

// With the bus traced, the log tells which page the card shows and when it closes.
void TraceNotice(const std::string& line)
{
    if (MessageDispatcher::traceDeliveries)
        QuorlEngine::Debug::Log(line);
}

void TracePage(int32_t index)
{
    TraceNotice(std::string(NoticePageLogText) + std::to_string(index + 1) + NoticePageOfLogText + std::to_string(NoticeTexts::Count()));
}

// The page text is set in the panel font, the size the card's page was drawn for; the scene's own
// font is the larger one of the menu's buttons.
BitmapFont* PageFont() { return Vaxo::Static<&GameState::modeFont>(); }

// A layout constant, once the layout's class constructor has run.
template<auto Constant>
Vector3 Layout()
{
    return Vaxo::Static<Constant>();
}
}

NoticePanel* NoticePanel::New(SceneRoot* root)
{
    auto* panel = Vaxo::New<NoticePanel>();
    panel->Init(root);
    return panel;
}

// The page sprite and text start as none: a panel never entered owns no sprite and no text.
void NoticePanel::Init(SceneRoot* root)
{
    sceneRoot = root;
    backSprite = -1;
    pageSprite = -1;
    nextSprite = -1;
    textQuad = -1;
    textScale = GameTuning::layoutScale;
}

void NoticePanel::InitStatics()
{
    pageIndex = 0;
    lastPage = NoticeTexts::Count() - 1;
}

bool NoticePanel::HasMorePages() { return Vaxo::Static<&NoticePanel::lastPage>() >= pageIndex; }

bool NoticePanel::IsHalfScale() { return GameTuning::layoutScale == 0.5f; }

float NoticePanel::CardScale() { return GameTuning::wideScreen ? kWideCardScale : kCardScale; }

Vector3 NoticePanel::PageShift() { return GameTuning::wideScreen ? Layout<&NoticeLayout::widePageShift>() : Vector3 {}; }

void NoticePanel::Enter(VObject*)
{
    MarkFirstVisit();
    RandomSoundGroups::PlayGroup(kOpenSoundGroup);
    MessageDispatcher::AddListener(this, kChannel);
    pageText = NoticeTexts::Get(pageIndex);
    BuildCard();
    ShowPageText();
    TracePage(pageIndex);
    shown = true;
    NextPage();
    MessageDispatcher::Send(3, GameText<ButtonsUpText>());
    Analytics::ReportMilestoneOnce(static_cast<int32_t>(Milestone::NoticeShown));
    CreateButton();
}

void NoticePanel::MarkFirstVisit()
{
    VString* key = GameText<NoticeSeenKey>();
    if (!QuorlEngine::PlayerPrefs::HasKey(key))
        QuorlEngine::PlayerPrefs::SetInt(key, 1);
}

void NoticePanel::BuildCard()
{
    SpriteLayer* layer = sceneRoot->get_SpriteLayer();
    QuadBatch* batch = sceneRoot->get_BatchC();
    backSprite = layer->AllocSprite(kPageCardKind);
    pageSprite = layer->AllocSprite(kPageCardKind);
    offset = Vector3 {};
    if (IsHalfScale())
        offset = Layout<&NoticeLayout::halfScaleOffset>();
    if (GameTuning::wideScreen)
        offset = Layout<&NoticeLayout::wideOffset>();
    const Vector3 origin = Layout<&NoticeLayout::panelOrigin>();
    const Vector3 page = Layout<&NoticeLayout::pageOffset>();
    const Vector3 slide = Layout<&NoticeLayout::slideDistance>();
    backQuad = layer->AddColoredQuad(backSprite, batch, ColorTable::Get(kBackFrame), origin + offset);
    pageQuad = layer->AddColoredQuad(pageSprite, batch, ColorTable::Get(kPageFrame), page + origin + offset);
    layer->SetScale(backSprite, CardScale());
    layer->SetScale(pageSprite, CardScale());
    batch->SetDrawOrder(backQuad, kBackDrawOrder, true);
    batch->SetDrawOrder(pageQuad, kPageDrawOrder, true);
    layer->StopTweens(backSprite);
    layer->AddTween(backSprite, kPageMove, kPageEasing, Vector3 {}, slide, kPageSlideSeconds, 0.0f);
    layer->StopTweens(pageSprite);
    layer->AddTween(pageSprite, kPageMove, kPageEasing, page, slide + page + PageShift(), kPageSlideSeconds, 0.0f);
}

// Half scale wins over wide for the text, as wide wins over half scale for the card.
void NoticePanel::ShowPageText()
{
    Vector3 position = Layout<&NoticeLayout::textPosition>() + (GameTuning::wideScreen ? Layout<&NoticeLayout::wideTextShift>() : Vector3 {});
    if (IsHalfScale())
        position = Layout<&NoticeLayout::textPosition>() + Layout<&NoticeLayout::halfScaleTextShift>();
    textQuad = AddPageText(PageFont(), pageText, kTextAlignCentre, position, textScale, kLineHeight);
    FadeInPageText(PageFont(), textQuad);
}

// Removing the text stops its tweens: it goes at once.
void NoticePanel::RemovePageText()
{
    if (textQuad == -1)
        return;
    PageFont()->RemoveText(textQuad);
    textQuad = -1;
}

void NoticePanel::FreeCardSprite(SpriteId& sprite)
{
    if (sprite == -1)
        return;
    SpriteLayer* layer = sceneRoot->get_SpriteLayer();
    layer->StopTweens(sprite);
    layer->FreeSprite(sprite);
    sprite = -1;
}

// Only the page button's name acts; messages while the card is closed are ignored.
void NoticePanel::OnMessage(int32_t slot)
{
    VString* text = Vaxo::ArrayAt<Message>(MessageDispatcher::messages, slot).text;
    if (text == nullptr || !Vaxo::StringEquals(text, GameText<NoticePageButtonText>()) || !shown)
        return;
    if (HasMorePages())
        TurnPage();
    else
        Close();
}

void NoticePanel::TurnPage()
{
    RemovePageText();
    FreeCardSprite(pageSprite);
    pageText = NoticeTexts::Get(pageIndex);
    ShowPageText();
    TracePage(pageIndex);
    BringInNextPage();
    NextPage();
}

void NoticePanel::Close()
{
    shown = false;
    ResetPages();
    RemovePageText();
    SlideBackOut();
    FreeCardSprite(pageSprite);
    SlideNextPageOut();
    MessageDispatcher::SendDelayed(3, GameText<MenuShowText>(), 0, 0.0f, Vector3 {}, kMenuReturnDelay);
    // Raised for the card on every screen shape, the title comes down with the menu.
    MessageDispatcher::Send(3, GameText<TitleDownText>());
    TraceNotice(NoticeClosedLogText);
}

// A card brought in before replaces the one shown, so no sprite is left behind on a longer table.
void NoticePanel::BringInNextPage()
{
    FreeCardSprite(nextSprite);
    SpriteLayer* layer = sceneRoot->get_SpriteLayer();
    QuadBatch* batch = sceneRoot->get_BatchC();
    const Vector3 page = Layout<&NoticeLayout::pageOffset>();
    nextSprite = layer->AllocSprite(kPageCardKind);
    nextQuad = layer->AddColoredQuad(nextSprite, batch, ColorTable::Get(kNextPageFrame), page + Layout<&NoticeLayout::panelOrigin>() + offset);
    batch->SetDrawOrder(nextQuad, kPageDrawOrder, true);
    layer->StopTweens(nextSprite);
    layer->AddTween(nextSprite, kPageMove, kPageEasing, page, Layout<&NoticeLayout::slideDistance>() + page + PageShift(), kPageSlideSeconds, 0.0f);
    layer->SetScale(nextSprite, CardScale());
}

void NoticePanel::SlideBackOut()
{
    SpriteLayer* layer = sceneRoot->get_SpriteLayer();
    layer->StopTweens(backSprite);
    layer->AddTween(backSprite, kPageMove, kPageEasing, Layout<&NoticeLayout::slideDistance>(), Vector3 {}, kPageSlideSeconds, kPageSlideOutDelay);
}

void NoticePanel::SlideNextPageOut()
{
    if (nextSprite == -1)
        return;
    SpriteLayer* layer = sceneRoot->get_SpriteLayer();
    const Vector3 page = Layout<&NoticeLayout::pageOffset>();
    layer->StopTweens(nextSprite);
    layer->AddTween(nextSprite, kPageMove, kPageEasing, Layout<&NoticeLayout::slideDistance>() + page + PageShift(), page, kPageSlideSeconds, kPageSlideOutDelay);
}

void NoticePanel::CreateButton()
{
    button = NamedButton::New(sceneRoot, sceneRoot->get_SpriteLayer(), GameText<NoticePageButtonText>(), NamedButton::kNextStyle);
    BackButtonHandler::RemoveListener(button->pressAction);
    BackButtonHandler::AddListener(button->pressAction);
}

// Leaving frees what the panel made; a panel never entered has no button and nothing to free.
void NoticePanel::Exit()
{
    NamedButton::Release(button);
    RemovePageText();
    FreeCardSprite(backSprite);
    FreeCardSprite(pageSprite);
    FreeCardSprite(nextSprite);
    MessageDispatcher::RemoveListener(this);
    ResetPages();
}

// The page stands left of the card's right rim, and the text's position and its shifts put its two
// lines in the page's middle on the small, the wide and the 4:3 screen.
void NoticeLayout::Fill()
{
    panelOrigin = Vector3 {0.0f, -716.0f, 0.0f};
    halfScaleOffset = Vector3 {-5.0f, -17.0f, -20.0f};
    wideOffset = Vector3 {-5.0f, -37.0f, 0.0f};
    pageOffset = Vector3 {91.0f, 89.0f, 0.0f};
    widePageShift = Vector3 {0.0f, -12.0f, 0.0f};
    slideDistance = Vector3 {0.0f, 635.0f, 0.0f};
    textPosition = Vector3 {186.0f, 184.0f, 0.0f} * GameTuning::layoutScale;
    wideTextShift = Vector3 {-10.0f, -2.0f, 0.0f};
    halfScaleTextShift = Vector3 {3.0f, 15.0f, 0.0f};
}

void RegisterNoticePanelClasses(const char* image)
{
    using L = NoticeLayout;
    Vaxo::Class<L>(image, "Game", "NoticeLayout")
        VAXO_STATIC_FIELDS(L, panelOrigin, halfScaleOffset, wideOffset, pageOffset, widePageShift, slideDistance)
        VAXO_STATIC_FIELDS(L, textPosition, wideTextShift, halfScaleTextShift)
        .Method<&L::Fill>("Fill")
        .ClassConstructor(&L::Fill);
    using T = NoticePanel;
    Vaxo::Class<T>(image, "Game", "NoticePanel")
        .Implements<IActorState>()
        .Implements<IMessageListener>()
        VAXO_FIELDS(T, sceneRoot, button, backSprite, pageSprite, nextSprite, textQuad, backQuad, pageQuad, nextQuad)
        VAXO_FIELDS(T, pageText, offset, shown, textScale)
        VAXO_STATIC_FIELDS(T, pageIndex, lastPage)
        VAXO_METHODS(T, Init, InitStatics, Enter, Execute, Exit, OnMessage, HasMorePages, NextPage, ResetPages)
        VAXO_METHODS(T, IsHalfScale, CardScale)
        .ClassConstructor(&T::InitStatics);
}
}
