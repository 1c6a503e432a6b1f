/*
 * Checks which calls reach a render plugin delegate, and in what order, both for a single delegate
 * and for several grouped in an array delegate. A journaling delegate appends one line per call to
 * a vector owned by the test, so a comparison covers order as well as presence. Render calls are
 * made directly on the delegate, while life cycle events travel through the default notification
 * center and arrive only once the base MainDisplayInited has run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Classes/Quorl/DisplaySurface.h"
#include "Platform/App/UIApplication.h"

namespace
{
// Journals every call it receives; answers only the methods it is given.
class JournalingPluginDelegate : public RenderPluginDelegate
{
public:
    // The journal is kept by reference and may be shared by several delegates, so the vector has
    // to outlive them all; the tests declare it first for that reason.
    JournalingPluginDelegate(std::string name, uint32_t answers, std::vector<std::string>& journal)
        : m_Name(std::move(name)), m_Answers(answers), m_Journal(journal)
    {
    }

    // The overrides below record whatever they receive without looking at this mask, so an entry
    // missing from the journal shows that the caller filtered it.
    uint32_t AnsweredMethods() const override { return m_Answers; }
    // Records the call without the base behaviour, so an array member hears the life cycle only
    // through the array.
    void MainDisplayInited(QuorlDisplaySurfaceBase*) override { Note("inited"); }
    void OnBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams* params) override
    {
        // Changes the caller's own struct through the pointer, which lets a test see that the
        // array hands on the same parameters and not a copy.
        params->msaaSampleCount = 4;
        Note("before");
    }
    void OnAfterMainDisplaySurfaceRecreate() override { Note("after"); }
    void OnFrameResolved() override { Note("resolved"); }
    void DidBecomeActive(const NSNotification&) override { Note("active"); }
    void WillResignActive(const NSNotification&) override { Note("resign"); }
    void DidEnterBackground(const NSNotification&) override { Note("background"); }
    void WillEnterForeground(const NSNotification&) override { Note("foreground"); }
    void WillTerminate(const NSNotification&) override { Note("terminate"); }
    void DidFinishLaunching(const NSNotification&) override { Note("launched"); }

private:
    void Note(const char* what) { m_Journal.push_back(m_Name + " " + what); }

    std::string m_Name;
    uint32_t m_Answers;
    std::vector<std::string>& m_Journal;
};

// The posting order fixes the order of the expected journals: launched, active, resign,
// background, foreground, terminate.
void PostEveryLifeCycleNotification()
{
    for (const char* name : {UIApplication::kDidFinishLaunchingNotification, UIApplication::kDidBecomeActiveNotification,
                             UIApplication::kWillResignActiveNotification, UIApplication::kDidEnterBackgroundNotification,
                             UIApplication::kWillEnterForegroundNotification, UIApplication::kWillTerminateNotification})
        NSNotificationCenter::DefaultCenter().PostNotification(name, nullptr);
}

// MainDisplayInited has to come first, because the notifications posted at the end are heard only
// after it.
void DriveEveryRenderCall(RenderPluginDelegate& delegate, QuorlDisplaySurfaceBase& surface, RenderingSurfaceParams& params)
{
    delegate.MainDisplayInited(&surface);
    delegate.OnBeforeMainDisplaySurfaceRecreate(&params);
    delegate.OnAfterMainDisplaySurfaceRecreate();
    delegate.OnFrameResolved();
    PostEveryLifeCycleNotification();
}

TEST(RenderPluginDelegate, NotificationsReachADelegateOnlyAfterTheMainDisplayExistsAndOnlyThoseItAnswers)
{
    std::vector<std::string> journal;
    QuorlDisplaySurfaceBase surface;
    {
        JournalingPluginDelegate delegate("d", kRenderPluginMainDisplayInited | kRenderPluginDidBecomeActive | kRenderPluginDidFinishLaunching,
                                          journal);
        PostEveryLifeCycleNotification();
        EXPECT_TRUE(journal.empty());
        // The qualified call bypasses the journaling override and runs the base behaviour, which
        // is why no "d inited" entry is expected.
        delegate.RenderPluginDelegate::MainDisplayInited(&surface);
        EXPECT_EQ(delegate.GetMainDisplaySurface(), &surface);
        PostEveryLifeCycleNotification();
    }
    // A destroyed delegate observes nothing.
    PostEveryLifeCycleNotification();
    EXPECT_EQ(journal, (std::vector<std::string>{"d launched", "d active"}));
}

TEST(RenderPluginDelegate, TheArrayForwardsInOrderToMembersThatAnswerAndNeverLaunchCompletion)
{
    std::vector<std::string> journal;
    // With every bit set, the missing "a launched" entry can only come from the array and not from
    // the member's mask.
    const uint32_t everything = ~0u;
    auto array = std::make_unique<RenderPluginArrayDelegate>();
    // Member b answers one method and so appears once, right after a, while the null entry must be
    // passed over without a call.
    array->SetDelegateArray({std::make_shared<JournalingPluginDelegate>("a", everything, journal),
                             std::make_shared<JournalingPluginDelegate>("b", kRenderPluginFrameResolved, journal), nullptr});
    QuorlDisplaySurfaceBase surface;
    RenderingSurfaceParams params;
    DriveEveryRenderCall(*array, surface, params);
    const std::vector<std::string> expected = {"a inited",     "a before",     "a after",    "a resolved", "b resolved", "a active",
                                               "a resign",     "a background", "a foreground", "a terminate"};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(params.msaaSampleCount, 4) << "a member may change the surface parameters";
}

TEST(RenderPluginDelegate, AnEmptyArrayForwardsNothing)
{
    RenderPluginArrayDelegate array;
    QuorlDisplaySurfaceBase surface;
    RenderingSurfaceParams params;
    DriveEveryRenderCall(array, surface, params);
    // The array keeps the surface for itself even with no members, and the sample count stays at
    // its initial 0 since nobody wrote to it.
    EXPECT_EQ(array.GetMainDisplaySurface(), &surface);
    EXPECT_EQ(params.msaaSampleCount, 0);
}
} // namespace
