#include "Game/Screens/MenuScreen6.h"

#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Bus/IActorState.h"
#include "Game/Flow/Bus/IMessageListener.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Widgets/ColorTable.h"
#include "Game/Core/GameTheme.h"
#include "Game/Flow/Menu/MenuLayout.h"
#include "Game/Flow/Menu/SceneRoot.h"
#include "Game/Sprites/ScreenMetrics.h"
#include "Game/Services/BackButtonHandler.h"
#include "Game/Sprites/EaseKind.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

namespace Game
{
namespace
{
using QuorlEngine::Vector3;

constexpr int32_t kCommandChannel = 4;
constexpr int32_t kScreen6MenuChannel = 3;
constexpr float kHalfScale = 0.5f;
constexpr float kTitleFadeSeconds = 1.0f;

bool IsHalfScale() { return GameTuning::layoutScale == kHalfScale; }

// The theme's button frame: themes outside 0-4 show theme 0's.
int32_t FrameOfTheme(int32_t theme)
{
    const bool known = theme >= 0 && theme < GameTheme::kThemeCount;
    return MenuScreen6::kFirstThemeFrame + (known ? theme : 0);
}

// The main batch's shift on this screen, which the row takes back so that it stands where it
// does on every screen: the wide-screen shift, or the half-scale one.
float MainBatchShiftY()
{
    float shift = StageLayout::Vector(0).y;
    if (IsHalfScale())
        shift += StageLayout::Vector(6).y;
    else if (GameTuning::wideScreen)
        shift += StageLayout::Vector(3).y;
    return shift;
}

// The title's offset: the menu's wide-screen title offset, or at half scale the main batch's
// half-scale shift.
Vector3 ThemeTitleOffset()
{
    if (IsHalfScale())
        return StageLayout::Vector(6);
    return GameTuning::wideScreen ? MenuLayout::Vector(24) : Vector3 {};
}
}

MenuScreen6* MenuScreen6::New(SceneRoot* owner)
{
    auto* screen = Vaxo::New<MenuScreen6>();
    screen->Init(owner);
    return screen;
}

void MenuScreen6::Init(SceneRoot* owner)
{
    titleText = -1;
    titleScale = GameTuning::layoutScale * 2.0f;
    offset = Vector3 {};
    root = owner;
    countdown = CountdownTimer::Create();
    backKeyAction = Vaxo::Bind<ServiceCallback, &MenuScreen6::OnBackKey>(this);
}

void MenuScreen6::Enter(VObject*)
{
    closing = false;
    MessageDispatcher::Send(kScreen6MenuChannel, GameText<TitleUpText>());
    ListenForBackKey();
}

void MenuScreen6::Open(int32_t index)
{
    countdown->Stop();
    entryIndex = index;
    themeButtons = Vaxo::NewList<PopButton*>();
    backButtons = Vaxo::NewList<PopButton*>();
    MessageDispatcher::AddListener(this, kCommandChannel);
    countdown->StartCountdown(Vaxo::Bind<TimerCallback, &MenuScreen6::Build>(this), false, kBuildDelay);
}

void MenuScreen6::Build()
{
    SetTitle(GameText<ThemeListTitleText>());
    FadeInTitle();
    BuildThemeButtons();
    BuildBackButton();
    ListenForBackKey();
}

// Built from the last theme of the order to the first, each on its side but theme 4, whose frame
// stands upright; the row is centred on the sum of the pitches.
void MenuScreen6::BuildThemeButtons()
{
    VArrayOf<int32_t>* order = Vaxo::Static<&GameTheme::order>();
    rowWidth = 0.0f;
    float pitch = 0.0f;
    for (int32_t n = order->length - 1; n >= 0; --n)
    {
        const int32_t theme = Vaxo::ArrayAt<int32_t>(order, n);
        const int32_t frame = FrameOfTheme(theme);
        const bool upright = theme == kSideways;
        const float width = upright ? ColorTable::ScaledWidth(frame) : ColorTable::ScaledHeight(frame);
        const float height = upright ? ColorTable::ScaledHeight(frame) : ColorTable::ScaledWidth(frame);
        pitch = width * kPitchFactor;
        rowWidth += pitch;
        PopButton* button = PopButton::New(root, root->get_SpriteLayer(), root->get_MainBatch(), ColorTable::Get(frame), GameText<ThemeButtonText>(), theme);
        button->SetRotation(upright ? uprightRotation : buttonRotation);
        button->SetTouchRect(pitch * GameTuning::layoutScale, 2.0f * height);
        button->SetBaseScale(1.0f);
        button->Show();
        themeButtons->Add(button);
    }
    themeButtons->Reverse();
    PlaceThemeButtons(pitch);
}

void MenuScreen6::PlaceThemeButtons(float pitch)
{
    rowStart = rowWidth * -0.5f;
    rowEnd = pitch * 4.0f + rowStart;
    const float y = kRowHeight - MainBatchShiftY();
    for (int32_t n = themeButtons->get_Count() - 1; n >= 0; --n)
        themeButtons->get_Item(n)->SetPosition(Vector3 {rowStart + 0.5f * pitch + static_cast<float>(n) * pitch, y, 0.0f});
}

void MenuScreen6::BuildBackButton()
{
    PopButton* button = PopButton::New(root, root->get_SpriteLayer(), root->get_BatchC(), ColorTable::Get(kBackFrame), GameText<ThemeBackText>(), kBackValue);
    button->Show();
    button->SetRotation(buttonRotation);
    button->SetPosition(Vector3 {-GameTuning::screenEdgeX, ScreenMetrics::virtualHeight * 0.5f - kBackButtonDrop, 0.0f});
    button->SetTouchRadius(GameTuning::touchRadius);
    backButtons->Add(button);
}

// A theme tapped before the screen is built cannot be: the bus's messages of that time are
// someone else's.
void MenuScreen6::OnMessage(int32_t slot)
{
    const Message& message = Vaxo::ArrayAt<Message>(MessageDispatcher::messages, slot);
    if (countdown->get_remaining() > 0.0f)
        return;
    if (IsText<ThemeBackText>(cases, message.text))
    {
        Leave();
        return;
    }
    GameTheme::SetTheme(message.intArg);
    Vaxo::Static<&GameState::menuScreen>()->OpenModeEntry(entryIndex);
}

void MenuScreen6::OnBackKey()
{
    if (backButtons == nullptr || backButtons->get_Count() == 0)
        return;
    StopListeningForBackKey();
    Leave();
}

void MenuScreen6::Leave()
{
    if (closing)
        return;
    StopListeningForBackKey();
    closing = true;
    // Entering raised the title on every screen shape: leaving lowers it on every one, or a 4:3
    // menu comes back without its title.
    MessageDispatcher::Send(kScreen6MenuChannel, GameText<TitleDownText>());
    MessageDispatcher::SendDelayed(kScreen6MenuChannel, GameText<MenuShowText>(), 0, 0.0f, Vector3 {}, kMenuDelay);
}

void MenuScreen6::Exit()
{
    countdown->Stop();
    closing = true;
    StopListeningForBackKey();
    FreeButtons(themeButtons);
    themeButtons = nullptr;
    FreeButtons(backButtons);
    backButtons = nullptr;
    RemoveTitle();
    MessageDispatcher::RemoveListener(this);
}

void MenuScreen6::FreeButtons(VList<PopButton*>* buttons)
{
    if (buttons == nullptr)
        return;
    for (int32_t i = buttons->get_Count() - 1; i >= 0; --i)
        buttons->get_Item(i)->Free();
    buttons->Clear();
}

// The title in the scene root's font at the font's title size.
void MenuScreen6::SetTitle(VString* text)
{
    RemoveTitle();
    BitmapFont* font = root->get_Font();
    const float sizeValue = font->lineHeight;
    font->lineHeight = kTitleSizeValue;
    titleText = font->AddText(text, kTextAlignCentre, kTextAlignCentre, Vector3 {0.0f, kTitleHeight, 0.0f} + ThemeTitleOffset(), titleScale);
    font->lineHeight = sizeValue;
}

void MenuScreen6::FadeInTitle()
{
    QuadBatch* batch = root->get_Font()->quadBatch;
    batch->StopTweens(titleText);
    batch->AddTweenTo(titleText, static_cast<int32_t>(QuadTweenProperty::Alpha), static_cast<int32_t>(EaseKind::Linear), Vector3 {},
                      Vector3::get_one(), kTitleFadeSeconds, kTitleFadeSeconds);
}

void MenuScreen6::RemoveTitle()
{
    if (titleText == -1)
        return;
    BitmapFont* font = root->get_Font();
    font->quadBatch->StopTweens(titleText);
    font->RemoveText(titleText);
    titleText = -1;
}

// Entering and building both listen for the back key; listening once keeps one press one call.
void MenuScreen6::ListenForBackKey()
{
    BackButtonHandler::RemoveListener(backKeyAction);
    BackButtonHandler::AddListener(backKeyAction);
}

void MenuScreen6::StopListeningForBackKey() { BackButtonHandler::RemoveListener(backKeyAction); }

void RegisterMenuScreen6Class(const char* image)
{
    using T = MenuScreen6;
    Vaxo::Class<T>(image, "Game", "MenuScreen6")
        .Implements<IActorState>()
        .Implements<IMessageListener>()
        VAXO_FIELDS(T, titleText, titleScale, offset, entryIndex, themeButtons, backButtons, rowStart, rowEnd, rowWidth)
        VAXO_FIELDS(T, closing, countdown, backKeyAction)
        VAXO_STATIC_FIELDS(T, root, buttonRotation, uprightRotation, cases)
        VAXO_METHODS(T, Init, Enter, Execute, Exit, Open, Build, OnMessage, OnBackKey, Leave, SetTitle, FadeInTitle)
        VAXO_METHODS(T, RemoveTitle);
}
}
