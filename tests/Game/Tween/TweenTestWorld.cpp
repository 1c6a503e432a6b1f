/*
 * Sets up the engine that the tween tests share and gives them helpers to build objects, argument
 * tables and tweens. Static initializers register the environment and the clean-up listener with
 * the test framework before main runs. Callbacks reach a TweenRecorder, which passes them to
 * Record; that keeps the message and position in a plain vector and the argument in a rooted
 * managed array as well. Launch brings the helpers together: it cleans the pairs, adds the kind of
 * tween and attaches the runner.
 */
#include "TweenTestWorld.h"


#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Platform/Vaxo/VaxoString.h"
#include "TestSupport/GameScriptWorld.h"

namespace tweentests
{
namespace
{

std::vector<Received> s_Receipts;
// The arguments live in a managed array too, where the collector sees them.
VArrayOf<VObject*>* s_KeptArguments = nullptr;
// The root holds the address of the variable, not of one array, so Record may replace the array
// and the new one is still found.
const Vaxo::StaticRoot kKeptArgumentsRoot { &s_KeptArguments };


void Record(TweenRecorder* recorder, const char* message, VObject* argument)
{
    // The length is zero for the null array, before the first callback and after each reset.
    const int32_t kept = Vaxo::ArrayLengthOrZero(s_KeptArguments);
    VArrayOf<VObject*>* grown = Vaxo::NewArrayOf<VObject*>(kept + 1);
    for (int32_t i = 0; i < kept; ++i)
        Vaxo::ArrayAt<VObject*>(grown, i) = Vaxo::ArrayAt<VObject*>(s_KeptArguments, i);
    Vaxo::ArrayAt<VObject*>(grown, kept) = argument;
    // Replaced only once the copy is complete, so the old arguments stay reachable through the
    // root while the new array is filled.
    s_KeptArguments = grown;
    s_Receipts.push_back({message, argument, recorder->get_transform()->get_position()});
}

// The names given as text are the callback names a tween sends to; renaming a C++ method alone
// changes nothing, but changing the text stops its receipts.
void RegisterTweenTestsImage()
{
    Vaxo::Class<TweenRecorder, QuorlEngine::MonoBehaviour>(kTestImage, "", "TweenRecorder")
        .Method<&TweenRecorder::OnTweenStart>("OnTweenStart")
        .Method<&TweenRecorder::OnTweenStep>("OnTweenStep")
        .Method<&TweenRecorder::OnTweenDone>("OnTweenDone")
        .Method<&TweenRecorder::OnTweenValue>("OnTweenValue");
    Vaxo::FinishImage(kTestImage);
}

// The framework takes ownership of the environment, so it is not deleted here.
const auto* const s_Environment =
    ::testing::AddGlobalTestEnvironment(new scriptworld::GameScriptWorldEnvironment("TweenBundle", "Game_Tween_tests", kTestImage, &RegisterTweenTestsImage));

// Every test shares the one player: what a test leaves running (tweens, the fade screen) or
// received would otherwise still be there in the next tests of the same process.
class TweenWorldReset : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo& /*test*/) override
    {
        Game::TweenRunner::Stop();
        Game::TweenRunner::RemoveFadeScreen();
        // Runs after the stop and the removal so that they can take effect, and before the
        // clearing so that callbacks from this frame are dropped too.
        StepFrame();
        s_Receipts.clear();
        s_KeptArguments = nullptr;
    }
};

// The variable exists only to run the lambda during static initialization; the listener list then
// owns the listener.
const bool s_ResetAfterEachTest = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new TweenWorldReset);
    return true;
}();
}

void TweenRecorder::OnTweenStart() { Record(this, "OnTweenStart", nullptr); }
void TweenRecorder::OnTweenStep() { Record(this, "OnTweenStep", nullptr); }
void TweenRecorder::OnTweenDone() { Record(this, "OnTweenDone", nullptr); }
void TweenRecorder::OnTweenValue(VObject* argument) { Record(this, "OnTweenValue", argument); }

// This is the live list: later callbacks grow it and may move its elements, so do not hold a
// reference to one across a frame.
std::vector<Received>& Receipts() { return s_Receipts; }

// Returns copies in the order of arrival, which later frames and the reset leave alone.
std::vector<Received> ReceiptsOf(const std::string& message)
{
    std::vector<Received> found;
    for (const Received& receipt : s_Receipts)
        if (receipt.message == message)
            found.push_back(receipt);
    return found;
}

void StepFrame(double seconds) { scriptworld::StepPlayerFrames(1, seconds); }
void StepFrames(int count, double seconds) { scriptworld::StepPlayerFrames(count, seconds); }

QuorlEngine::GameObject* NewRecordedObject(const char* name, QuorlEngine::Vector3 position)
{
    QuorlEngine::GameObject* object = QuorlEngine::GameObject::New(Text(name));
    object->get_transform()->set_position(position);
    object->AddComponent<TweenRecorder>();
    return object;
}

VString* Text(const char* text) { return Vaxo::NewStringUtf8(text); }

// The C++ type of the value picks the overload and so the boxed class: 1.0f and 1.0 give different
// ones. Strings go through Text, since a character pointer would convert to bool here.
VObject* Boxed(float value) { return Game::BoxArg(value); }
VObject* Boxed(int32_t value) { return Game::BoxArg(value); }
VObject* Boxed(double value) { return Game::BoxArg(value); }
VObject* Boxed(bool value) { return Game::BoxArg(value); }
VObject* Boxed(QuorlEngine::Vector3 value) { return Game::BoxArg(value); }
VObject* Boxed(QuorlEngine::Color value) { return Game::BoxArg(value); }

Game::TweenArgs* Table(std::initializer_list<VObject*> pairs)
{
    return Game::TweenRunner::NormalizeArgs(Game::MakeArgsFrom(pairs));
}

Game::TweenRunner* Launch(QuorlEngine::GameObject* target, const char* family, const char* operation, std::initializer_list<VObject*> pairs)
{
    // Family and operation are added after the cleaning, so their keys must already be spelled as
    // the runner reads them. A null operation leaves its entry out.
    Game::TweenArgs* args = Table(pairs);
    args->set_Item(Text("family"), Text(family));
    if (operation != nullptr)
        args->set_Item(Text("operation"), Text(operation));
    return Game::TweenRunner::AttachRunner(target, args);
}
}
