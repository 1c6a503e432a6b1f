/*
 * Sends packed RPC calls to a game object and checks which script method runs, with which
 * arguments, and what is logged when none does. Test scripts are registered as managed classes,
 * attached in a chosen order, and record their calls in one shared list that the fixture clears
 * before a test. Arguments are written to a bit stream the way a caller packs them, then
 * InvokeRPCOnScripts looks for "Hit" among the scripts. The classes differ in signature, in the
 * RPC attribute and in whether they have the method, which decides how far a call gets.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/StringCompressor.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Network/Legacy/NetworkRPCDispatch.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/GameObject.h"
#include "ScriptingAPI/MarkerAttributes.h"
#include "ScriptingTestWorld.h"

namespace scriptingtests
{
namespace
{
constexpr const char* kRPCImage = "RPCDispatchTests.dll";

// What the test scripts' RPC methods received, in call order.
struct ReceivedRPC
{
    std::string script;
    int32_t number = 0;
    std::string text;
    std::vector<int32_t> numbers;
    QuorlEngine::NetworkMessageInfo info {};
};

// The script methods have no access to the fixture, so they report through this one list.
std::vector<ReceivedRPC>& ReceivedRPCs()
{
    static std::vector<ReceivedRPC> calls;
    return calls;
}

struct RPCReceiver : MonoBehaviour
{
    // Turns the managed arguments into plain C++ values, so the record stays usable after the
    // call. A null string is stored as "<null>" to keep it apart from an empty one.
    void Hit(int32_t number, VString* text, VArrayOf<int32_t>* numbers, QuorlEngine::NetworkMessageInfo info)
    {
        ReceivedRPC call { "RPCReceiver", number, text != nullptr ? ManagedStringToUtf8(text) : "<null>", {}, info };
        const int32_t count = GetManagedArrayLength(numbers);
        // With no elements there is no first element whose address could be taken, so the vector
        // just stays empty.
        if (count > 0)
        {
            call.numbers.resize(size_t(count));
            std::memcpy(call.numbers.data(), ManagedArrayElementAddress(numbers, 0, 4), size_t(count) * 4);
        }
        ReceivedRPCs().push_back(call);
    }
};

struct RPCDoubleTaker : MonoBehaviour
{
    // The parameter list does not fit the packed arguments, so an entry with this name would mean
    // that the type check let the call through.
    void Hit(double) { ReceivedRPCs().push_back(ReceivedRPC{ "RPCDoubleTaker", 0, {}, {}, {} }); }
};

struct RPCUnmarked : MonoBehaviour
{
    // Registered without the RPC attribute; it must be refused by name even though the method
    // exists.
    void Hit(int32_t) { ReceivedRPCs().push_back(ReceivedRPC{ "RPCUnmarked", 0, {}, {}, {} }); }
};

struct RPCBystander : MonoBehaviour
{
    void Other() {}
};

// Registers the four classes once and finishes the image before the lookup by name. Only
// RPCReceiver and RPCDoubleTaker carry the attribute on "Hit".
ManagedClassPtr RPCClass(const char* name)
{
    static const bool registered = []
    {
        VClass* rpc = VClassOf<QuorlEngine::RPC>::Get();
        Vaxo::Class<RPCReceiver, MonoBehaviour>(kRPCImage, "", "RPCReceiver").Method<&RPCReceiver::Hit>("Hit").MethodAttribute(rpc);
        Vaxo::Class<RPCDoubleTaker, MonoBehaviour>(kRPCImage, "", "RPCDoubleTaker").Method<&RPCDoubleTaker::Hit>("Hit").MethodAttribute(rpc);
        Vaxo::Class<RPCUnmarked, MonoBehaviour>(kRPCImage, "", "RPCUnmarked").Method<&RPCUnmarked::Hit>("Hit");
        Vaxo::Class<RPCBystander, MonoBehaviour>(kRPCImage, "", "RPCBystander").Method<&RPCBystander::Other>("Other");
        Vaxo::FinishImage(kRPCImage);
        return true;
    }();
    (void)registered;
    return Vaxo::FindClass(Vaxo::FindImage(kRPCImage), "", name);
}

// A game object carrying script components of the named test classes, in order.
class ScriptRPCDispatch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ReceivedRPCs().clear();
        gameObject = static_cast<GameObject*>(Object::Produce(kClassIDGameObject, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        gameObject->SetName("Target");
    }
    void TearDown() override { Object::DestroyAndFree(gameObject); }

    // The order of the names is the order of the components, which the dispatch follows. The
    // script class is set last, once the behaviour has an instance ID and belongs to the game
    // object.
    void AddScripts(std::initializer_list<const char*> classNames)
    {
        for (const char* className : classNames)
        {
            Object* made = ProduceObjectOfClass<::MonoBehaviour>(kMemBaseObject, kCreateObjectDefault);
            auto* behaviour = static_cast<::MonoBehaviour*>(Object::AssignNewInstanceID(made));
            gameObject->AddComponentInternal(behaviour);
            behaviour->SetScriptClass(RPCClass(className));
        }
    }

    // The arguments of Hit(int, string, int[], NetworkMessageInfo) as a caller packs them.
    static void WriteHitArguments(NetKit::BitStream& stream, const std::vector<int32_t>& numbers)
    {
        stream.Write(int32_t(42));
        NetKit::StringCompressor::Instance()->EncodeString("hello", 4096, &stream);
        stream.Write(int32_t(numbers.size()));
        stream.Write(numbers.data(), numbers.size() * 4);
    }

    void Invoke(NetKit::BitStream& stream)
    {
        // The values come back in the message info: the time of 2500 milliseconds as 2.5 seconds,
        // and the scene ID 7 as the b field of the view ID.
        const RPCCallOrigin origin { NetKit::SystemAddress(0x0100007f, 5000), NetworkViewID::SceneID(7), 2500 };
        InvokeRPCOnScripts(*gameObject, "Hit", stream, origin);
    }

    GameObject* gameObject = nullptr;
};

TEST_F(ScriptRPCDispatch, TypedArgumentsArriveAndTheMessageInfoIsReadFromTheCall)
{
    LogCapture log;
    // The bystander has no "Hit" and stands first. It must be skipped silently, as the error count
    // of 0 at the end confirms.
    AddScripts({ "RPCBystander", "RPCReceiver" });
    NetKit::BitStream stream;
    WriteHitArguments(stream, { 1, 2, 0x01020304 });
    // The int array travels as a big-endian count and then its elements in memory order.
    NetKit::BitStream reader(stream.GetData(), stream.GetNumberOfBytesUsed(), false);
    // The array takes 4 bytes for the count and 3 * 4 for the elements, 16 bytes at the end of the
    // stream. Stepping back 16 * 8 bits lands on the count.
    reader.SetReadOffset(stream.GetNumberOfBitsUsed() - 16 * 8);
    // Eight bytes cover the count and the first element: 0, 0, 0, 3 for three elements, then the
    // value 1 with its low byte first.
    std::vector<uint8_t> arrayStart(8);
    ASSERT_TRUE(reader.Read(arrayStart.data(), arrayStart.size()));
    EXPECT_EQ(arrayStart, (std::vector<uint8_t> { 0, 0, 0, 3, 1, 0, 0, 0 }));

    Invoke(stream);

    ASSERT_EQ(ReceivedRPCs().size(), 1u);
    const ReceivedRPC& call = ReceivedRPCs()[0];
    EXPECT_EQ(call.number, 42);
    EXPECT_EQ(call.text, "hello");
    EXPECT_EQ(call.numbers, (std::vector<int32_t> { 1, 2, 0x01020304 }));
    EXPECT_DOUBLE_EQ(call.info.m_TimeStamp, 2.5);
    // No network manager knows the sender.
    EXPECT_EQ(call.info.m_Sender.index, -1);
    EXPECT_EQ(call.info.m_ViewID.b, 7);
    EXPECT_EQ(log.Count(kLogTypeError), 0);
}

TEST_F(ScriptRPCDispatch, AMismatchingScriptIsPassedOverForTheNextWithTheSameArguments)
{
    LogCapture log;
    AddScripts({ "RPCDoubleTaker", "RPCReceiver" });
    NetKit::BitStream stream;
    WriteHitArguments(stream, { 5 });
    Invoke(stream);

    ASSERT_EQ(ReceivedRPCs().size(), 1u);
    // The first script fails on its parameters after the stream was offered to it, so the
    // arguments must be read from their start again for the second.
    EXPECT_EQ(ReceivedRPCs()[0].script, "RPCReceiver");
    EXPECT_EQ(ReceivedRPCs()[0].numbers, std::vector<int32_t> { 5 });
    EXPECT_TRUE(log.Contains("Failed to invoke arriving RPC method because the parameters didn't match the function declaration. 'Hit' of 'RPCDoubleTaker'."));
}

TEST_F(ScriptRPCDispatch, CallsThatReachNoMethodLogWhyAndRunNothing)
{
    struct Case
    {
        std::vector<int32_t> numbers;
        // Written in place of the real size, so the count in the stream can disagree with the
        // elements that follow it.
        int32_t announcedCount;
        std::initializer_list<const char*> scripts;
        const char* error;
    };
    const char* const kMismatch = "Failed to invoke arriving RPC method because the parameters didn't match the function declaration. 'Hit' of 'RPCReceiver'.";
    // In the first row the unmarked script stands before a receiver that would accept the
    // attribute check, yet the call ends at the unmarked one. The last two rows announce 2^28
    // elements, or a gigabyte, and -1, with only 4 bytes behind them.
    const Case cases[] = {
        { {}, 0, { "RPCUnmarked", "RPCReceiver" },
          "RPC call failed because the function 'Hit' in 'RPCUnmarked' does not have the RPC attribute. You need to add the RPC attribute in front of the function declaration" },
        { {}, 0, { "RPCBystander" }, "RPC call failed because the function 'Hit' does not exist in any script attached to'Target'" },
        // An element count larger than the bytes that follow allocates nothing.
        { { 1 }, 1 << 28, { "RPCReceiver" }, kMismatch },
        { { 1 }, -1, { "RPCReceiver" }, kMismatch },
    };
    for (const Case& c : cases)
    {
        // Gives the row a new game object without the previous scripts, and an empty call list.
        // The fixture's own teardown frees the object of the last row.
        TearDown();
        SetUp();
        LogCapture log;
        AddScripts(c.scripts);
        NetKit::BitStream stream;
        stream.Write(int32_t(42));
        NetKit::StringCompressor::Instance()->EncodeString("x", 4096, &stream);
        stream.Write(c.announcedCount);
        stream.Write(c.numbers.data(), c.numbers.size() * 4);
        Invoke(stream);
        EXPECT_TRUE(ReceivedRPCs().empty()) << c.error;
        EXPECT_TRUE(log.Contains(c.error)) << c.error;
    }
}
} // namespace
} // namespace scriptingtests
