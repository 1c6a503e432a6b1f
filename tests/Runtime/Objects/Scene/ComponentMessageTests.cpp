#include <gtest/gtest.h>

#include "Fixtures/SceneFixtures.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/MessageDispatchTable.h"

namespace
{
using namespace scenetest;

void RecordDefault(Object* receiver, int messageIndex, MessageData*)
{
    Record(*receiver, std::string("Default ") + GetMessageDispatchTable()->GetMessageName(messageIndex));
}

bool ScriptHasMethod(Object*, int messageIndex)
{
    return std::string(GetMessageDispatchTable()->GetMessageName(messageIndex)) == "OnTriggerEnter";
}

// Each test fills a fresh engine table; the standard one comes back afterwards.
class ComponentMessageTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        CreateMessageDispatchTable();
    }
    void TearDown() override
    {
        InstallStandardMessageTable();
        SceneTest::TearDown();
    }

    MessageDispatchTable& Table() { return *GetMessageDispatchTable(); }
};

TEST_F(ComponentMessageTest, IndicesFollowTheAlphabeticalOrderOfTheNames)
{
    EXPECT_EQ(GetBuiltinComponentMessages().size(), 73u);
    EXPECT_EQ(Table().GetMessageCount(), 72);
    EXPECT_EQ(kForceRecreateCollider.index, 0);
    EXPECT_EQ(kOnAnimatorIK.index, 1);
    EXPECT_EQ(kOnWillRenderObject.index, 71);
    EXPECT_STREQ(Table().GetMessageName(kOnLayersChanged.index), "OnLayersChanged");
    EXPECT_EQ(Table().GetMessageParameterType(kOnApplicationPause.index), kMessageParameterBool);
    EXPECT_STREQ(Table().GetMessage(kOnServerInitialized.index).scriptParameterTypeName, "NetworkPlayer");
    EXPECT_EQ(kOnDestroyedComponent.index, -1);
    EXPECT_EQ(Table().FindMessageIndex("OnDestroyedComponent"), -1);
}

TEST_F(ComponentMessageTest, ConflictingDefinitionsAreReportedAndTheFirstStays)
{
    ComponentMessage first = {"OnCustom", nullptr, -1, 0, 1};
    ComponentMessage again = {"OnCustom", "Other", -1, 2, 0};
    ComponentMessage hidden = {"OnHidden", nullptr, -1, 0, kMessageNotInTable};
    MessageDispatchTable table({&first, &again, &hidden});
    const std::string definitions = "There are conflicting definitions of the message: OnCustom. The parameter of one message "
                                    "has to be the same across all definitions of that message.";
    EXPECT_EQ(LoggedMessages(), (std::vector<std::string>{definitions, definitions, "There are conflicting options of the message: OnCustom"}));
    EXPECT_EQ(table.GetMessageCount(), 1);
    EXPECT_EQ(first.index, 0);
    EXPECT_EQ(again.index, 0);
    EXPECT_EQ(hidden.index, -1);
    EXPECT_EQ(table.GetMessageParameterType(0), 0);
}

TEST_F(ComponentMessageTest, DefaultHandlerReceivesOnlyScriptVisibleMessages)
{
    Table().SetDefaultHandler(kClassIDMonoBehaviour, &RecordDefault, &ScriptHasMethod);
    BuildMessageDispatchTable();
    EXPECT_TRUE(Table().HandlesMessage(kClassIDMonoBehaviour, kOnTriggerEnter));
    EXPECT_FALSE(Table().HandlesMessage(kClassIDMonoBehaviour, kOnLayersChanged));
    EXPECT_FALSE(Table().HandlesMessage(kClassIDMonoBehaviour, kOnDestroyedComponent));

    GameObject& gameObject = MakeGameObject("host");
    MonoBehaviour& script = Attach<MonoBehaviour>(gameObject);
    Journal().clear();
    MessageData none;
    gameObject.SendMessage(kOnTriggerEnter, &none);
    gameObject.SendMessage(kOnLayersChanged, &none);
    EXPECT_EQ(EventsOf(script), std::vector<std::string>{"Default OnTriggerEnter"});
    EXPECT_TRUE(gameObject.WillHandleMessage(kOnTriggerEnter));
    EXPECT_FALSE(gameObject.WillHandleMessage(kOnTriggerExit)) << "the script has no such method";
}

TEST_F(ComponentMessageTest, DeclaredParameterTypeMustMatchTheMessage)
{
    Table().RegisterHandler(kClassIDCamera, kOnTransformChanged, &RecordMessage, kMessageParameterInt);
    Table().RegisterHandler(kClassIDLight, kOnTransformChanged, &RecordMessage, kClassIDComponent);
    Table().RegisterHandler(kClassIDGUILayer, kOnTransformChanged, &RecordMessage, 0);
    BuildMessageDispatchTable();
    EXPECT_TRUE(Table().HandlesMessage(kClassIDCamera, kOnTransformChanged));
    EXPECT_FALSE(Table().HandlesMessage(kClassIDLight, kOnTransformChanged));
    EXPECT_TRUE(Table().HandlesMessage(kClassIDGUILayer, kOnTransformChanged));
    EXPECT_EQ(LoggedMessages(), std::vector<std::string>{"The message: OnTransformChanged in the class with classID: 108 uses a "
                                                         "parameter type that is different from the message's parameter type: 2 != 100000."});
}

TEST_F(ComponentMessageTest, NearerBaseHandlersTakePrecedence)
{
    Table().RegisterHandler(kClassIDBehaviour, kOnLayersChanged, &RecordDefault, 0);
    Table().RegisterHandler(kClassIDRenderer, kOnLayersChanged, &RecordMessage, 0);
    BuildMessageDispatchTable();
    GameObject& gameObject = MakeGameObject("host");
    MeshRenderer& renderer = Attach<MeshRenderer>(gameObject);
    Light& light = Attach<Light>(gameObject);
    Journal().clear();
    MessageData none;
    gameObject.SendMessage(kOnLayersChanged, &none);
    EXPECT_EQ(Journal(), (std::vector<JournalEntry>{{renderer.GetInstanceID(), "Message OnLayersChanged"},
                                                    {light.GetInstanceID(), "Default OnLayersChanged"}}));
}

TEST_F(ComponentMessageTest, SendingReachesEveryListenerAndFollowsChangesToTheList)
{
    static GameObject* s_Host;
    Table().RegisterHandler(kClassIDLight, kOnLayersChanged, &RecordMessage, 0);
    // A camera that hears the message removes itself and adds a light, which hears it too.
    Table().RegisterHandler(kClassIDCamera, kOnLayersChanged,
                            [](Object* receiver, int, MessageData*) {
                                Record(*receiver, "camera leaves");
                                s_Host->RemoveComponentAtIndex(s_Host->GetComponentIndex(static_cast<Component*>(receiver)));
                                s_Host->AddComponentInternal(static_cast<Component*>(
                                    Object::Produce(kClassIDLight, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault)));
                            },
                            0);
    BuildMessageDispatchTable();
    GameObject& gameObject = MakeGameObject("host");
    s_Host = &gameObject;
    Light& first = Attach<Light>(gameObject);
    Camera& camera = Attach<Camera>(gameObject);
    Attach<MeshFilter>(gameObject);
    Journal().clear();

    MessageData none;
    gameObject.SendMessage(kOnLayersChanged, &none);
    Light& added = static_cast<Light&>(gameObject.GetComponentAtIndex(2));
    EXPECT_EQ(Journal(), (std::vector<JournalEntry>{{first.GetInstanceID(), "Message OnLayersChanged"},
                                                    {camera.GetInstanceID(), "camera leaves"},
                                                    {added.GetInstanceID(), "PostLoad 0"},
                                                    {added.GetInstanceID(), "Message OnLayersChanged"}}));
    Object::DestroyAndFree(&camera);
}

TEST_F(ComponentMessageTest, OnlyListenerRemovingItselfEndsTheWalk)
{
    static GameObject* s_Host;
    Table().RegisterHandler(kClassIDCamera, kOnLayersChanged,
                            [](Object* receiver, int, MessageData*) {
                                s_Host->RemoveComponentAtIndex(s_Host->GetComponentIndex(static_cast<Component*>(receiver)));
                            },
                            0);
    BuildMessageDispatchTable();
    GameObject& gameObject = MakeGameObject("host");
    s_Host = &gameObject;
    Camera& camera = Attach<Camera>(gameObject);
    gameObject.SetLayer(3);
    EXPECT_EQ(gameObject.GetComponentCount(), 0);
    EXPECT_TRUE(LoggedMessages().empty());
    Object::DestroyAndFree(&camera);
}

TEST_F(ComponentMessageTest, SendToOneObjectAndBeforeTheBuild)
{
    Table().RegisterHandler(kClassIDLight, kOnLayersChanged, &RecordMessage, 0);
    GameObject& gameObject = MakeGameObject("host");
    Light& light = Attach<Light>(gameObject);
    Journal().clear();
    MessageData none;
    SendMessageToObject(&light, kOnLayersChanged, &none);
    EXPECT_TRUE(Journal().empty()) << "nothing is delivered before the table is built";

    BuildMessageDispatchTable();
    SendMessageToObject(&light, kOnLayersChanged, &none);
    SendMessageToObject(&light, kOnBecameVisible, &none);
    light.SendMessage(kOnLayersChanged, &none);
    EXPECT_EQ(EventsOf(light), (std::vector<std::string>(2, "Message OnLayersChanged")));
}

// Muting a class and switching it back must restore the handler it had, inherited or default,
// and leave the other classes of the same message alone.
TEST_F(ComponentMessageTest, MutedClassesHearNothingUntilSwitchedBack)
{
    Table().RegisterHandler(kClassIDRenderer, kOnTransformChanged, &RecordMessage, 0);
    Table().RegisterHandler(kClassIDLight, kOnTransformChanged, &RecordMessage, 0);
    Table().SetDefaultHandler(kClassIDMonoBehaviour, &RecordDefault, &ScriptHasMethod);
    BuildMessageDispatchTable();
    GameObject& gameObject = MakeGameObject("host");
    MeshRenderer& renderer = Attach<MeshRenderer>(gameObject);
    Light& light = Attach<Light>(gameObject);
    MonoBehaviour& script = Attach<MonoBehaviour>(gameObject);
    Journal().clear();
    MessageData change = MessageData::ForInt(1);
    MessageData none;

    Table().SetHandlesMessage(kClassIDMeshRenderer, kOnTransformChanged, false);
    Table().SetHandlesMessage(kClassIDMonoBehaviour, kOnTriggerEnter, false);
    gameObject.SendMessage(kOnTransformChanged, &change);
    gameObject.SendMessage(kOnTriggerEnter, &none);
    EXPECT_EQ(Journal(), (std::vector<JournalEntry>{{light.GetInstanceID(), "Message OnTransformChanged"}}));
    EXPECT_FALSE(gameObject.WillHandleMessage(kOnTriggerEnter));

    Table().SetHandlesMessage(kClassIDMeshRenderer, kOnTransformChanged, true);
    Table().SetHandlesMessage(kClassIDMonoBehaviour, kOnTriggerEnter, true);
    Journal().clear();
    gameObject.SendMessage(kOnTransformChanged, &change);
    gameObject.SendMessage(kOnTriggerEnter, &none);
    EXPECT_EQ(Journal(), (std::vector<JournalEntry>{{renderer.GetInstanceID(), "Message OnTransformChanged"},
                                                    {light.GetInstanceID(), "Message OnTransformChanged"},
                                                    {script.GetInstanceID(), "Default OnTriggerEnter"}}));
}
}
