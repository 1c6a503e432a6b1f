/*
 * Runs the script network bindings over in-memory bit streams. NewScriptStream ties a managed
 * stream to a BitStreamPacker, and the packer's second constructor argument sets the direction:
 * false writes, true reads. A writer and then a reader work on the same NetKit::BitStream, so
 * values have to be read in the order they were written. The remaining tests call the bindings
 * directly for null streams, view ID texts and comparisons, and lookups made while no manager
 * exists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/NetKit/BitStream.h"
#include "Runtime/Network/Legacy/NetworkBindings.h"
#include "Runtime/Mono/ScriptingClassTable.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Network/Legacy/BitStreamPacker.h"
#include "ScriptingAPI/NetworkTypes.h"
#include "RaisedException.h"
#include "ScriptingTestWorld.h"

namespace scriptingtests
{
namespace
{
// A managed stream over a packer, as the engine hands one to OnSerializeNetworkView.
BitStream* NewScriptStream(BitStreamPacker* packer)
{
    ManagedObjectPtr stream = NewManagedObject(ScriptingClassTable::Get().bitStream);
    // PackerOf gives access to the stream's own packer slot, and the assignment stores a bare
    // pointer there. The packer has to outlive every use of the stream; null is accepted here and
    // leaves a stream that raises when used.
    NetworkBindings::PackerOf(stream) = packer;
    return reinterpret_cast<BitStream*>(stream);
}

// Every value kind a script can serialize, written through one stream and read through another.
struct ScriptValues
{
    // The defaults differ from the values the test sends and checks, so a field the reader failed
    // to fill shows up as a mismatch.
    bool flag = false;
    char16_t letter = 0;
    int16_t small = 0;
    int32_t number = 0;
    float real = 0.0f;
    QuorlEngine::Vector3 vector {};
    QuorlEngine::Quaternion rotation {};
    QuorlEngine::NetworkPlayer player { 0 };
    QuorlEngine::NetworkViewID viewID { 0, 0, 0 };
    VString* text = nullptr;

    // Serves both directions: every call takes its field by reference and either writes it out or
    // overwrites it, depending on the packer. The order of the calls is the order on the stream,
    // so sharing one method keeps writer and reader in step.
    void SerializeWith(BitStream& stream)
    {
        stream.Serialize(flag);
        stream.Serialize(letter);
        stream.Serialize(small);
        stream.Serialize(number);
        stream.Serialize(real);
        stream.Serialize(vector);
        stream.Serialize(rotation);
        stream.Serialize(player);
        stream.Serialize(viewID);
        stream.Serialize(text);
    }
};
}

TEST(NetworkBindings, ScriptStreamsCarryEveryValueKind)
{
    NetKit::BitStream bits;
    BitStreamPacker writer(bits, false);
    BitStream& writing = *NewScriptStream(&writer);
    EXPECT_TRUE(writing.get_isWriting());
    EXPECT_FALSE(writing.get_isReading());
    // The rotation has length one (0.36 + 0.64), and the text holds a character that takes two
    // bytes in UTF-8, so its byte count (6) and character count (5) differ.
    ScriptValues sent { true, u'A', -7, 123456, 2.5f, { 1.0f, 2.0f, 3.0f }, { 0.0f, 0.0f, 0.6f, 0.8f }, { 5 }, { 0, 12, 1 },
                        NewManagedStringUtf8("héllo") };
    sent.SerializeWith(writing);
    ASSERT_TRUE(writer.HasNoErrors());

    // Created only after everything is written, over the same bits.
    BitStreamPacker reader(bits, true);
    BitStream& reading = *NewScriptStream(&reader);
    EXPECT_TRUE(reading.get_isReading());
    ScriptValues received;
    received.SerializeWith(reading);
    EXPECT_TRUE(reader.HasNoErrors());
    EXPECT_TRUE(received.flag);
    EXPECT_EQ(received.letter, u'A');
    EXPECT_EQ(received.small, -7);
    EXPECT_EQ(received.number, 123456);
    EXPECT_EQ(received.real, 2.5f);
    EXPECT_EQ(received.vector.y, 2.0f);
    EXPECT_EQ(received.rotation.w, 0.8f);
    EXPECT_EQ(received.player.index, 5);
    EXPECT_EQ(received.viewID.b, 12);
    EXPECT_EQ(received.viewID.c, 1);
    EXPECT_EQ(ManagedStringToUtf8(received.text), "héllo");
}

TEST(NetworkBindings, BoolsTravelAsOneOrZeroAndANullStringAsEmpty)
{
    NetKit::BitStream bits;
    BitStreamPacker writer(bits, false);
    ManagedObjectPtr writing = reinterpret_cast<ManagedObjectPtr>(NewScriptStream(&writer));
    // Any non-zero value counts as true and is carried as 1. The caller's own variable is
    // normalised too, from 5 to 1.
    int32_t carried = 5;
    NetworkBindings::SerializeBool(writing, &carried);
    EXPECT_EQ(carried, 1);
    // The null is not preserved: the reader gets a string object with no characters, so a script
    // cannot tell a null from an empty string after the trip.
    ManagedStringPtr nothing = nullptr;
    NetworkBindings::SerializeString(writing, &nothing);

    BitStreamPacker reader(bits, true);
    BitStream& reading = *NewScriptStream(&reader);
    bool flag = false;
    reading.Serialize(flag);
    EXPECT_TRUE(flag);
    VString* text = nullptr;
    reading.Serialize(text);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(ManagedStringToUtf8(text), "");
    EXPECT_EQ(BitStream::kDefaultMaxDelta, 0.00001f);
}

TEST(NetworkBindings, AStreamWithoutAPackerOrANullStreamRaisesCheckPtr)
{
    // The managed stream exists but its packer slot is null. That case and a null stream must
    // raise the same exception and message.
    BitStream& cutLoose = *NewScriptStream(nullptr);
    int32_t number = 0;
    const std::pair<std::string, std::string> expected { "NullReferenceException", "CHECK_PTR" };
    EXPECT_EQ(Raised([&] { cutLoose.Serialize(number); }), expected);
    EXPECT_EQ(Raised([&] { cutLoose.get_isReading(); }), expected);
    EXPECT_EQ(Raised([&] { NetworkBindings::SerializeInt(nullptr, &number); }), expected);
    EXPECT_EQ(Raised([&] { NetworkBindings::GetIsWriting(nullptr); }), expected);
}

TEST(NetworkBindings, ViewIDTextsAndComparisons)
{
    // Starts from values that are not the default, so the comparison passes only if the call
    // overwrites them.
    NetworkViewID unassigned { 9, 9, 9 };
    NetworkBindings::GetUnassignedViewID(&unassigned);
    EXPECT_EQ(unassigned, NetworkViewID());
    EXPECT_EQ(ManagedStringToUtf8(NetworkBindings::GetViewIDString(&unassigned)), "AllocatedID: 0");
    // In the scene text the second field is printed as the ID and the first as the level prefix: {
    // 2, 3 } gives ID 3, prefix 2.
    const NetworkViewID scene { 2, 3, NetworkViewID::kSceneID };
    EXPECT_EQ(ManagedStringToUtf8(NetworkBindings::GetViewIDString(&scene)), "SceneID: 3 Level Prefix: 2");
    // Same ID as the scene view above but prefix 4 instead of 2, which is enough to make the two
    // differ.
    const NetworkViewID otherPrefix { 4, 3, NetworkViewID::kSceneID };
    EXPECT_FALSE(NetworkBindings::CompareViewIDs(&scene, &otherPrefix));
    EXPECT_TRUE(NetworkBindings::CompareViewIDs(&scene, &scene));
}

TEST(NetworkBindings, WithoutAManagerLookupsFindNothing)
{
    // Must exist before the lookup, whose warning is part of what is checked. The warning embeds
    // the view ID's own text, here "AllocatedID: 8".
    LogCapture log;
    const NetworkViewID id { 0, 8, NetworkViewID::kAllocatedID };
    EXPECT_EQ(NetworkBindings::FindNetworkView(&id), nullptr);
    EXPECT_TRUE(log.Contains("View ID AllocatedID: 8 not found during lookup. Strange behaviour may occur"));
    EXPECT_EQ(NetworkBindings::NullNetworkView(), nullptr);
    // An unknown player number gives an empty address and port 0 instead of raising.
    EXPECT_EQ(ManagedStringToUtf8(NetworkBindings::GetIPAddress(3)), "");
    EXPECT_EQ(NetworkBindings::GetPort(3), 0);
}
}
