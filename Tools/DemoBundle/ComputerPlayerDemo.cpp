/*
 * Lets the game's computer player steer a marker to a fixed goal with a single button. Start puts
 * the runner and the goal into the game state's player slots, gives the focus to the goal and
 * hands the runner to the computer as both character and button. Each Update moves the runner,
 * lets the computer react to the new position and logs what it did with the button. Once the
 * runner is close enough, the computer is switched off and later updates return at once.
 */
#include "Tools/DemoBundle/ComputerPlayerDemo.h"

#include <cmath>

#include "Game/Characters/CharacterOperations.h"
#include "Game/Core/GameState.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoText.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/Time.h"

using namespace Vaxo::Literals;

namespace
{
using QuorlEngine::Vector3;

constexpr float kDriveSpeed = 2.0f;
// Degrees per second, so a full turn on the spot takes two seconds.
constexpr float kTurnRate = 180.0f;
// At 2 units per second, a frame would have to last about a quarter of a second to carry the
// marker right across this circle unnoticed.
constexpr float kArrivalDistance = 0.25f;
constexpr float kRadiansPerDegree = 0.017453292f;
constexpr Vector3 kStart = {0.0f, 0.0f, 0.0f};
// Five units from the start, at a heading of about 127 degrees: some 0.7 seconds of turning, then
// about 2.4 seconds of driving to the arrival circle.
constexpr Vector3 kGoal = {4.0f, 0.0f, -3.0f};

void LogButton(const Demo::DemoMarker& marker, const char* what)
{
    QuorlEngine::Debug::Log(Vaxo::Format(u"ComputerPlayerDemo: frame {0} {1} at ({2:F2}, {3:F2}) heading {4:F0}"_vs, QuorlEngine::Time::get_frameCount(),
                                         Vaxo::NewStringUtf8(what), marker.position.x, marker.position.z, marker.heading));
}
}

Demo::DemoMarker* Demo::DemoMarker::New(int32_t slot, Vector3 position, float heading)
{
    auto* marker = Vaxo::New<DemoMarker>();
    marker->slot = slot;
    marker->position = position;
    marker->heading = heading;
    return marker;
}

// Turns or drives, never both in one frame.
void Demo::DemoMarker::Move(float seconds)
{
    if (!driving)
    {
        // The heading only grows and wraps at 360: from 350, a tenth of a second adds 18 and gives
        // 8. A marker that turns past its goal has to come round again.
        heading = std::fmod(heading + kTurnRate * seconds, 360.0f);
        return;
    }
    // Heading 0 faces +z, 90 faces +x.
    position.x += std::sin(heading * kRadiansPerDegree) * kDriveSpeed * seconds;
    position.z += std::cos(heading * kRadiansPerDegree) * kDriveSpeed * seconds;
}

// Every call counts, even if the button is already held.
void Demo::DemoMarker::AutoPress()
{
    driving = true;
    ++presses;
}

void Demo::DemoMarker::AutoRelease()
{
    driving = false;
    ++releases;
}

// Compares counts instead of the button's state, so a press and release within one update are both
// noticed. Several presses between two calls still give one line.
void Demo::ComputerPlayerDemo::LogButtonChanges()
{
    if (runner->presses != loggedPresses)
        LogButton(*runner, "press (drives)");
    if (runner->releases != loggedReleases)
        LogButton(*runner, "release (turns)");
    loggedPresses = runner->presses;
    loggedReleases = runner->releases;
}

void Demo::ComputerPlayerDemo::Start()
{
    runner = DemoMarker::New(0, kStart, 0.0f);
    goal = DemoMarker::New(1, kGoal, 0.0f);
    // Replaces the whole player array. The index of each marker has to match the slot number it
    // was created with, since that is what it returns as its player index.
    Game::GameState::players = Vaxo::NewArrayOf<Game::ICharacter*>(4);
    Vaxo::ArrayAt<Game::ICharacter*>(Game::GameState::players, 0) = Vaxo::AsInterface<Game::ICharacter>(runner);
    Vaxo::ArrayAt<Game::ICharacter*>(Game::GameState::players, 1) = Vaxo::AsInterface<Game::ICharacter>(goal);
    Game::GameState::focusPlayer = 1;
    computer = Game::ComputerPlayer::New(nullptr, Vaxo::AsInterface<Game::ICharacter>(runner), Vaxo::AsInterface<Game::IPanelButton>(runner));
    computer->Activate();
    QuorlEngine::Debug::Log(Vaxo::Format(u"ComputerPlayerDemo: a marker at ({0}, {1}) heads for ({2}, {3})"_vs, kStart.x, kStart.z, kGoal.x, kGoal.z));
}

void Demo::ComputerPlayerDemo::Update()
{
    if (computer == nullptr || arrived)
        return;
    const float seconds = QuorlEngine::Time::get_deltaTime();
    // Moves with the button as the last frame left it, so the computer decides from the current
    // position and its choice takes effect next frame.
    runner->Move(seconds);
    computer->Update();
    LogButtonChanges();
    const float dx = runner->position.x - kGoal.x;
    const float dz = runner->position.z - kGoal.z;
    if (std::sqrt(dx * dx + dz * dz) > kArrivalDistance)
        return;
    arrived = true;
    computer->Deactivate();
    // Catches any button change made while deactivating, so the totals below agree with the logged
    // lines.
    LogButtonChanges();
    QuorlEngine::Debug::Log(Vaxo::Format(u"ComputerPlayerDemo: the marker reached ({0:F2}, {1:F2}) at frame {2} after {3} presses and {4} releases"_vs,
                                         runner->position.x, runner->position.z, QuorlEngine::Time::get_frameCount(), runner->presses, runner->releases));
}

void Demo::RegisterDemoMarker(const char* image)
{
    using M = DemoMarker;
    auto marker = Vaxo::Class<M>(image, "Demo", "DemoMarker");
    marker.Field<&M::position>("position")
        .Field<&M::heading>("heading")
        .Field<&M::slot>("slot")
        .Field<&M::driving>("driving")
        .Field<&M::presses>("presses")
        .Field<&M::releases>("releases");
    // Declares both sets of operations on the class, because Start casts the runner to both
    // interfaces.
    Game::DeclarePanelButtonOperations(Game::DeclareCharacterOperations(marker));
}

// Registers the marker class as well, so a program with this demo needs no separate call for it.
void Demo::RegisterComputerPlayerDemo(const char* image)
{
    RegisterDemoMarker(image);
    using D = ComputerPlayerDemo;
    Vaxo::Class<D, QuorlEngine::MonoBehaviour>(image, "Demo", "ComputerPlayerDemo")
        .Field<&D::runner>("runner", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&D::goal>("goal", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&D::computer>("computer", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&D::arrived>("arrived", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&D::loggedPresses>("loggedPresses", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&D::loggedReleases>("loggedReleases", kVFieldAttrPrivate)
        .NonSerialized();
}
