#include <gtest/gtest.h>

#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptMessagesByName.h"
#include "Runtime/Objects/GameObject.h"
#include "ScriptSceneHarness.h"

using namespace scenetests;

namespace
{
using Events = std::vector<std::string>;

scenescripts::MessageScript& Messages(const char* gameObject) { return *ManagedScriptOf<scenescripts::MessageScript>(gameObject); }
}

TEST(ScriptScenesMessages, SendMessageSkipsInactiveObjectsAndBroadcastVisitsActiveChildren)
{
    ClearJournal();
    EXPECT_FALSE(SendMessageToGameObject(FindGameObject("HiddenChild"), "Ping", nullptr));
    EXPECT_TRUE(BroadcastMessageFrom(FindGameObject("Receiver"), "Ping", nullptr));
    EXPECT_EQ(Journal(), (Events {"Receiver.Ping", "Child.Ping"}));
    ClearJournal();
    EXPECT_TRUE(SendMessageUpwardsFrom(FindGameObject("Child"), "Ping", nullptr));
    EXPECT_EQ(Journal(), (Events {"Child.Ping", "Receiver.Ping"}));
    EXPECT_FALSE(SendMessageToGameObject(FindGameObject("Receiver"), "NoSuchMethod", nullptr));
}

TEST(ScriptScenesMessages, InvokeRatesAndCancellingByNameOnOneComponent)
{
    std::string raised;
    try
    {
        Messages("Receiver").InvokeRepeating(ManagedText("Ping"), 0.0f, 0.00001f);
    }
    catch (const VaxoExceptionWrapper& exception)
    {
        raised = Vaxo::DescribeException(exception.GetException());
    }
    EXPECT_EQ(raised, "QuorlEngine.QuorlException: Invoke repeat rate has to be larger than 0.00001F)");
    EXPECT_FALSE(Messages("Receiver").IsInvokingAny());

    // Rate 0 calls once.
    Messages("Receiver").InvokeRepeating(ManagedText("Ping"), 0.05f, 0.0f);
    ClearJournal();
    StepFrames(10);
    EXPECT_EQ(EventsOf("Receiver"), Events {"Ping"});

    Messages("Receiver").Invoke(ManagedText("Ping"), 0.5f);
    Messages("Second").Invoke(ManagedText("Ping"), 0.5f);
    Messages("Receiver").InvokeRepeating(ManagedText("TakesNothing"), 0.5f, 1.0f);
    Messages("Receiver").CancelInvoke(ManagedText("Ping"));
    EXPECT_FALSE(Messages("Receiver").IsInvoking(ManagedText("Ping")));
    EXPECT_TRUE(Messages("Receiver").IsInvokingAny());
    EXPECT_TRUE(Messages("Second").IsInvoking(ManagedText("Ping")));
    ClearJournal();
    StepFrames(30);
    EXPECT_EQ(EventsOf("Second"), Events {"Ping"});
    EXPECT_TRUE(EventsOf("Receiver").empty());
    Messages("Receiver").CancelInvokeAll();
    EXPECT_FALSE(Messages("Receiver").IsInvokingAny());
}

TEST(ScriptScenesMessages, AReceiverThatDestroysItsObjectEndsTheSend)
{
    ClearJournal();
    EXPECT_TRUE(SendMessageToGameObject(FindGameObject("Destroyer"), "DestroyOwnObject", nullptr));
    // The second script component of the object never got the message.
    EXPECT_EQ(Journal(), Events {"Destroyer.DestroyOwnObject"});
}
