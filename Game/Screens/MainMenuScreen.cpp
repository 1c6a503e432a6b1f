/*
 * Runs the main menu as a state with an entry and an exit. Enter joins the message bus, fills the
 * pager and then either hands over to the reminder dialog or marks the menu as shown, raises the
 * entered event and arms the back key. Exit undoes this, and it can run inside Enter when the
 * dialog takes over, so the order of steps in Enter matters. The shown flag and the event are
 * static, so they are shared beyond a single screen object.
 */
#include "Game/Screens/MainMenuScreen.h"

#include "Game/Content/GameTexts.h"
#include "Game/Flow/Bus/IActorState.h"
#include "Game/Flow/Bus/IMessageListener.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Menu/BackKeyQuit.h"
#include "Game/Flow/Menu/HeadPage.h"
#include "Game/Flow/Menu/ModeTile.h"
#include "Game/Flow/Menu/RandomModeTile.h"
#include "Game/Flow/Menu/SceneRoot.h"
#include "Game/Flow/Widgets/RandomSoundGroups.h"
#include "Game/Flow/Widgets/StoredFlag.h"
#include "Game/Services/Analytics.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/StaticScriptEvent.h"

namespace Game
{
namespace
{
// Channel 3 carries the requests this screen sends, and channel 4 is the one it listens on.
constexpr int32_t kMainMenuActionChannel = 3;
constexpr int32_t kMainMenuCommandChannel = 4;
// The tiles of pages 1 to 6, in page order; the random tile's entry closes the row.
constexpr int32_t kMainMenuTileModes[] = {1, 5, 11, 12, 14, 13};
constexpr int32_t kMainMenuRandomEntry = 16;
constexpr int32_t kMainMenuReminderGroup = 4;
// MenuScreen5 picks its reminder line by this same mode number, so the two values must stay equal.
constexpr int32_t kMainMenuReminderDialog = 2;
}

MainMenuScreen* MainMenuScreen::New(SceneRoot* owningRoot)
{
    auto* screen = Vaxo::New<MainMenuScreen>();
    screen->Init(owningRoot);
    return screen;
}

void MainMenuScreen::Init(SceneRoot* owningRoot)
{
    root = owningRoot;
    pager = MenuPager::New(owningRoot, kPageCount);
}

void MainMenuScreen::Enter(VObject*)
{
    StoredFlag::Set(true);
    // The request is sent only while the buttons are out, so an entry with the buttons already in
    // does not ask for them twice.
    if (!root->buttonsIn)
        MessageDispatcher::Send(kMainMenuActionChannel, GameText<MainMenuEnterText>());
    // Listening and building come before the reminder is offered, because the dialog's entry runs
    // Exit, which removes this listener and frees these pages.
    MessageDispatcher::AddListener(this, kMainMenuCommandChannel);
    BuildPages();
    Analytics::ReportMilestoneOnce(static_cast<int32_t>(Milestone::MenuOpened));
    // The dialog's entry has run this screen's exit already: what follows belongs to a shown menu.
    if (OfferReminder())
        return;
    // Setting this any earlier than the reminder check would gain nothing, since Exit clears it;
    // setting it after a dialog has opened would report a menu that is already left. For the same
    // reason the entered handlers do not run when the reminder takes over.
    isShown = true;
    QuorlEngine::RaiseEvent(entered);
    BackKeyQuit::Arm();
    BackKeyQuit::Register();
}

void MainMenuScreen::Exit()
{
    isShown = false;
    BackKeyQuit::Disarm();
    MessageDispatcher::Send(kMainMenuActionChannel, GameText<MainMenuExitText>());
    pager->Free();
    MessageDispatcher::RemoveListener(this);
}

void MainMenuScreen::BuildPages()
{
    // The head page takes slot 0, the six modes take slots 1 to 6, and the random tile takes the
    // slot the loop ends on, 7. That fills kPageCount, which is 8, so a mode added to the array
    // needs a larger count as well.
    pager->SetPage(0, HeadPage::New(pager));
    int32_t index = 1;
    for (const int32_t mode : kMainMenuTileModes)
        pager->SetPage(index++, ModeTile::New(pager, mode));
    pager->SetPage(index, RandomModeTile::New(pager, kMainMenuRandomEntry));
    pager->Build();
}

// From the second session on, while the player has not scored above one point in a match, once a day.
bool MainMenuScreen::OfferReminder()
{
    // A second session with a best total of 1 passes the first two tests, while a best total of 2
    // stops the reminder.
    if (SaveData::get_SessionCount() <= 1 || SaveData::get_MaxMatchTotal() > 1 || !SaveData::IsFirstReminderDue())
        return false;
    RandomSoundGroups::PlayGroup(kMainMenuReminderGroup);
    // The reminder is marked as shown before the dialog opens, so the mark is already in place
    // when the change of screen runs this menu's Exit.
    SaveData::MarkFirstReminderShown();
    root->EnterScreen5(kMainMenuReminderDialog, nullptr);
    return true;
}

void MainMenuScreen::AddEntered(ServiceCallback* callback) { QuorlEngine::AddEventHandler(entered, callback); }
void MainMenuScreen::RemoveEntered(ServiceCallback* callback) { QuorlEngine::RemoveEventHandler(entered, callback); }

void RegisterMainMenuScreenClass(const char* image)
{
    using T = MainMenuScreen;
    Vaxo::Class<T>(image, "Game", "MainMenuScreen")
        .Implements<IActorState>()
        .Implements<IMessageListener>()
        VAXO_FIELDS(T, root, pager)
        VAXO_STATIC_FIELDS(T, entered, isShown)
        VAXO_METHODS(T, Init, Enter, Execute, Exit, OnMessage, BuildPages, OfferReminder, AddEntered, RemoveEntered)
        VAXO_METHODS(T, IsShown, SetShown);
}
}
