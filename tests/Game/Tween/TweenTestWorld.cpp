#include "TweenTestWorld.h"

#include <filesystem>
#include <memory>

#include "Game/GameImage.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Mono/ScriptImageRegistry.h"
#include "Runtime/Objects/Time/MonotonicClock.h"
#include "ScriptingAPI/QuorlEngineImage.h"
#include "TestSupport/ScriptWorldBundle.h"
#include "TestSupport/TemporaryHome.h"

namespace tweentests
{
namespace
{
namespace fs = std::filesystem;

std::vector<Received> s_Receipts;
// The arguments live in a managed array too, where the collector sees them.
VArrayOf<VObject*>* s_KeptArguments = nullptr;
const Vaxo::StaticRoot kKeptArgumentsRoot { &s_KeptArguments };
struct LoggedLine
{
    LogType type;
    std::string text;
};
std::vector<LoggedLine> s_Lines;

void IgnoreStop() {}
void RecordLine(const char* message, const char* /*stackTrace*/, LogType type, bool /*mainThread*/) { s_Lines.push_back({type, message}); }

void Record(TweenRecorder* recorder, const char* message, VObject* argument)
{
    const int32_t kept = Vaxo::ArrayLengthOrZero(s_KeptArguments);
    VArrayOf<VObject*>* grown = Vaxo::NewArrayOf<VObject*>(kept + 1);
    for (int32_t i = 0; i < kept; ++i)
        Vaxo::ArrayAt<VObject*>(grown, i) = Vaxo::ArrayAt<VObject*>(s_KeptArguments, i);
    Vaxo::ArrayAt<VObject*>(grown, kept) = argument;
    s_KeptArguments = grown;
    s_Receipts.push_back({message, argument, recorder->get_transform()->get_position()});
}

void RegisterTweenTestsImage()
{
    Vaxo::Class<TweenRecorder, QuorlEngine::MonoBehaviour>(kTestImage, "", "TweenRecorder")
        .Method<&TweenRecorder::OnTweenStart>("OnTweenStart")
        .Method<&TweenRecorder::OnTweenStep>("OnTweenStep")
        .Method<&TweenRecorder::OnTweenDone>("OnTweenDone")
        .Method<&TweenRecorder::OnTweenValue>("OnTweenValue");
    Vaxo::FinishImage(kTestImage);
}

constexpr const char* kLevel = R"({"objects": [
    {"pathID": 1, "class": "GameObject", "fields": {"m_Name": "Stage", "m_IsActive": true, "m_Component": [{"first": 4, "second": {"m_FileID": 0, "m_PathID": 2}}]}},
    {"pathID": 2, "class": "Transform", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1}, "m_Children": [], "m_Father": {"m_FileID": 0, "m_PathID": 0}}}
]}
)";

class TweenWorldEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        m_Bundle = scriptworld::WriteBundle("TweenBundle", scriptworld::DemoBundleWith(std::string("[\"QuorlEngine.dll\", \"Game.dll\", \"") + kTestImage + "\"]", kLevel));
        m_Home = std::make_unique<TemporaryHome>();
        AddScriptImageRegistration(&RegisterQuorlEngineImage);
        AddScriptImageRegistration(&RegisterGameImage);
        AddScriptImageRegistration(&RegisterTweenTestsImage);
        SetMonotonicClockSource(&scriptworld::InjectedClock);
        scriptworld::StartPlayerInProcess(m_Bundle, "Game_Tween_tests", &IgnoreStop);
        StepFrames(3);
    }

    void TearDown() override
    {
        scriptworld::StopPlayerInProcess();
        m_Home.reset();
    }

private:
    fs::path m_Bundle;
    std::unique_ptr<TemporaryHome> m_Home;
};

const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new TweenWorldEnvironment);

// Every test shares the one player: what a test leaves running (tweens, the fade screen) or
// received would otherwise still be there in the next tests of the same process.
class TweenWorldReset : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo& /*test*/) override
    {
        Game::TweenRunner::Stop();
        Game::TweenRunner::RemoveFadeScreen();
        StepFrame();
        s_Receipts.clear();
        s_KeptArguments = nullptr;
    }
};

const bool s_ResetAfterEachTest = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new TweenWorldReset);
    return true;
}();
}

void TweenRecorder::OnTweenStart() { Record(this, "OnTweenStart", nullptr); }
void TweenRecorder::OnTweenStep() { Record(this, "OnTweenStep", nullptr); }
void TweenRecorder::OnTweenDone() { Record(this, "OnTweenDone", nullptr); }
void TweenRecorder::OnTweenValue(VObject* argument) { Record(this, "OnTweenValue", argument); }

std::vector<Received>& Receipts() { return s_Receipts; }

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
    Game::TweenArgs* args = Table(pairs);
    args->set_Item(Text("family"), Text(family));
    if (operation != nullptr)
        args->set_Item(Text("operation"), Text(operation));
    return Game::TweenRunner::AttachRunner(target, args);
}

TweenLogCapture::TweenLogCapture()
{
    s_Lines.clear();
    GlobalCallbacks::Get().logMessage.Register(&RecordLine);
}

TweenLogCapture::~TweenLogCapture() { GlobalCallbacks::Get().logMessage.Unregister(&RecordLine); }

int TweenLogCapture::CountContaining(const std::string& text) const
{
    int count = 0;
    for (const LoggedLine& line : s_Lines)
        count += line.text.find(text) != std::string::npos ? 1 : 0;
    return count;
}

int TweenLogCapture::CountOfType(LogType type) const
{
    int count = 0;
    for (const LoggedLine& line : s_Lines)
        count += line.type == type ? 1 : 0;
    return count;
}
}
