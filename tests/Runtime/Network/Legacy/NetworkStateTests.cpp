/*
 * Runs a server manager against scripted peers and checks which state messages network views send
 * and accept. Outgoing state goes from a transform change through a step of the test clock to raw
 * bytes, which a decoder unpacks; incoming state is built as bytes, sent by a scripted peer and
 * looked for in the transform. Both paths handle view ID, position, rotation and scale in one
 * fixed order, so the byte builder and the decoder must change together with the engine's format.
 * A delta decoder carries the last state from message to message, so it must see the messages of
 * one view in order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "NetworkViewFixture.h"
#include "Platform/NetKit/MessageIdentifiers.h"
#include "Runtime/Network/Legacy/BitStreamPacker.h"

namespace nettest
{
namespace
{
// 1 + 8 + 1 bytes: the marker is at index 0, the time at 1 to 8 and the message id at 9, so the
// view ID starts at byte 10.
constexpr size_t kStateHeaderBytes = 10; // time-stamp marker, 64-bit time, message id

// One decoded state message of a view observing a transform; the record carries the delta base
// from one message to the next, as a receiving view keeps it.
struct TransformStateMessage
{
    uint8_t id = 0;
    NetworkViewID viewID;
    Vector3f position;
    Quaternionf rotation;
    Vector3f scale;
};

// Each receiver needs a decoder of its own, because a delta message only makes sense against the
// state that same receiver decoded before it.
class TransformStateDecoder
{
public:
    // The flag must match the view under test: true for a delta-compressed view, false for an
    // unreliable one, whose messages are read without a record.
    explicit TransformStateDecoder(bool delta) : m_Delta(delta) {}

    TransformStateMessage Decode(const Received& received)
    {
        TransformStateMessage message;
        EXPECT_GE(received.bytes.size(), kStateHeaderBytes);
        EXPECT_EQ(received.bytes[0], NetKit::ID_TIMESTAMP);
        message.id = received.bytes[9];
        NetKit::BitStream stream(received.bytes.data(), received.bytes.size(), false);
        stream.IgnoreBytes(kStateHeaderBytes);
        EXPECT_TRUE(message.viewID.Read(stream));
        // An initial state has no earlier state to build on. Emptying the record hands the packer
        // a base of size 0 instead of values from an older message.
        if (message.id == NetworkView::kInitialStateID)
            m_Record.clear();
        // The new state is collected apart from m_Record, since the packer still needs the old
        // record as its base while it fills this one.
        std::vector<uint8_t> next;
        BitStreamPacker packer = m_Delta ? BitStreamPacker(stream, &next, m_Record.data(), int32_t(m_Record.size()), true)
                                         : BitStreamPacker(stream, true);
        // Same order as TransformStateBytes writes them; a swapped pair would put one value's bits
        // into the other.
        packer.Serialize(message.position, 0.0f);
        packer.Serialize(message.rotation, 0.0f);
        packer.Serialize(message.scale, 0.0f);
        EXPECT_TRUE(packer.HasNoErrors());
        // The state just decoded becomes the base of the next message. Without delta, next stays
        // empty and so does the record.
        m_Record.swap(next);
        return message;
    }

private:
    bool m_Delta;
    std::vector<uint8_t> m_Record;
};

// A scripted peer's state message for a transform view.
std::vector<uint8_t> TransformStateBytes(uint8_t id, const NetworkViewID& viewID, Vector3f position, bool delta)
{
    NetKit::BitStream stream;
    stream.Write(uint8_t(NetKit::ID_TIMESTAMP));
    stream.Write(uint64_t(4000));
    stream.Write(id);
    viewID.Write(stream);
    // Receives the record the packer builds and is dropped on return. With the null base of size 0
    // below, each scripted delta message is packed without reference to an earlier one.
    std::vector<uint8_t> next;
    BitStreamPacker packer = delta ? BitStreamPacker(stream, &next, nullptr, 0, false) : BitStreamPacker(stream, false);
    Quaternionf rotation(0.0f, 0.0f, 0.0f, 1.0f);
    Vector3f scale(1.0f, 1.0f, 1.0f);
    packer.Serialize(position, 0.0f);
    packer.Serialize(rotation, 0.0f);
    packer.Serialize(scale, 0.0f);
    return std::vector<uint8_t>(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
}

// The engine is the server with a scripted client; every send interval is one step of the test clock.
class NetworkStateSync : public NetworkViewTest
{
protected:
    void SetUp() override
    {
        NetworkViewTest::SetUp();
        // The test clock is installed before the server starts, so that send times follow
        // TestClockSeconds rather than real time.
        SetMonotonicClockSource(&ReadTestClock);
        ASSERT_TRUE(Manager().InitializeServer(4, 0, false));
    }

    // Moves to the next send interval and waits for the client's next state message.
    TransformStateMessage NextState(PeerHandle& client, TransformStateDecoder& decoder)
    {
        // At the send rate of 15 set during registration an interval is about 0.067 s, so a step
        // of one second makes the next send due.
        TestClockSeconds() += 1.0;
        Received received;
        EXPECT_TRUE(UpdateUntilReceived(*client, NetKit::ID_TIMESTAMP, &received));
        // When nothing arrived the expectation above has already failed; the default message
        // avoids decoding an empty buffer.
        return received.bytes.empty() ? TransformStateMessage() : decoder.Decode(received);
    }

    // A registered client that has had no state yet: no state goes out while it registers.
    PeerHandle RegisterClientBeforeAnyState()
    {
        // The rate must be 0 before registration begins and 15 again before returning. Otherwise
        // an initial state could go out early and the first NextState would no longer be certain
        // to return it.
        Manager().SetSendRate(0.0f);
        PeerHandle client = RegisterScriptedClient();
        Manager().SetSendRate(15.0f);
        return client;
    }

    // One send interval whose messages, if any, stay unread.
    void RunSendInterval()
    {
        // Does not wait for a message, as there may be none. One that was sent by mistake stays
        // queued, and the next NextState would return it in place of the expected one.
        TestClockSeconds() += 1.0;
        Manager().Update();
    }
};
}

TEST_F(NetworkStateSync, AReliableDeltaViewSendsItsInitialStateFirstThenOnlyChanges)
{
    NetworkView& view = MakeView();
    Transform& transform = TransformOf(view);
    transform.SetLocalPosition(Vector3f(1.0f, 2.0f, 3.0f));
    PeerHandle client = RegisterClientBeforeAnyState();
    TransformStateDecoder decoder(true);

    const TransformStateMessage initial = NextState(client, decoder);
    EXPECT_EQ(initial.id, NetworkView::kInitialStateID);
    EXPECT_EQ(initial.viewID, NetworkViewID::SceneID(1));
    EXPECT_EQ(initial.position, Vector3f(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(initial.scale, Vector3f(1.0f, 1.0f, 1.0f));

    // The view's own record of what it sent last. Comparing it after an interval shows whether an
    // update was packed, without having to wait for a message that should not come.
    const std::vector<uint8_t> lastSent = view.GetLastSentState();
    RunSendInterval();
    EXPECT_EQ(view.GetLastSentState(), lastSent) << "nothing changed: no update, the record stays";
    transform.SetLocalPosition(Vector3f(1.000005f, 2.0f, 3.000005f));
    transform.SetLocalScale(Vector3f(1.000005f, 1.0f, 1.0f));
    RunSendInterval();
    EXPECT_EQ(view.GetLastSentState(), lastSent) << "changes within the tolerance are not sent";

    transform.SetLocalPosition(Vector3f(5.0f, 2.0f, 3.0f));
    const TransformStateMessage update = NextState(client, decoder);
    EXPECT_EQ(update.id, NetworkView::kStateUpdateID) << "the unchanged intervals sent nothing before it";
    EXPECT_EQ(update.position, Vector3f(5.0f, 2.0f, 3.0f));
    // The transform's own scale is 1.000005 in x by now. That change was never sent, so the
    // decoder still takes 1.0 from its record.
    EXPECT_EQ(update.scale, Vector3f(1.0f, 1.0f, 1.0f)) << "values the update leaves out keep the last state sent";
    EXPECT_NE(view.GetLastSentState(), lastSent);
}

TEST_F(NetworkStateSync, EveryPlayerGetsTheSameDeltaUpdate)
{
    NetworkView& view = MakeView();
    Transform& transform = TransformOf(view);
    PeerHandle first = RegisterClientBeforeAnyState();
    PeerHandle second = RegisterClientBeforeAnyState();
    TransformStateDecoder firstDecoder(true), secondDecoder(true);
    // The clock moves once for both clients, so both messages belong to the same interval.
    const auto bothNext = [&] {
        TestClockSeconds() += 1.0;
        Received a, b;
        EXPECT_TRUE(UpdateUntilReceived(*first, NetKit::ID_TIMESTAMP, &a));
        EXPECT_TRUE(UpdateUntilReceived(*second, NetKit::ID_TIMESTAMP, &b));
        return std::make_pair(firstDecoder.Decode(a), secondDecoder.Decode(b));
    };
    // Uses up both initial states and fills the decoders' records; the next pair can then be delta
    // updates.
    bothNext();
    transform.SetLocalPosition(Vector3f(4.0f, 0.0f, 0.0f));
    const auto [toFirst, toSecond] = bothNext();
    EXPECT_EQ(toFirst.id, NetworkView::kStateUpdateID);
    EXPECT_EQ(toSecond.id, NetworkView::kStateUpdateID);
    EXPECT_EQ(toFirst.position, Vector3f(4.0f, 0.0f, 0.0f));
    EXPECT_EQ(toSecond.position, Vector3f(4.0f, 0.0f, 0.0f)) << "the second player's update is packed with the first's";
}

TEST_F(NetworkStateSync, AnUnreliableViewSendsEverythingEachIntervalAndAnUnsyncedViewNothing)
{
    NetworkView& unsynced = MakeView(NetworkView::kSyncOff, NetworkViewID::SceneID(2));
    NetworkView& unreliable = MakeView(NetworkView::kUnreliable, NetworkViewID::SceneID(3));
    TransformOf(unreliable).SetLocalPosition(Vector3f(0.0f, 0.0f, 9.0f));
    PeerHandle client = RegisterClientBeforeAnyState();
    TransformStateDecoder decoder(false);
    std::vector<uint8_t> ids;
    for (int interval = 0; interval < 3; ++interval)
    {
        const TransformStateMessage message = NextState(client, decoder);
        EXPECT_EQ(message.viewID, NetworkViewID::SceneID(3));
        EXPECT_EQ(message.position, Vector3f(0.0f, 0.0f, 9.0f)) << "sent in full although unchanged";
        ids.push_back(message.id);
    }
    EXPECT_EQ(ids, (std::vector<uint8_t> { NetworkView::kInitialStateID, NetworkView::kStateUpdateID, NetworkView::kStateUpdateID }));
    // Slot 0 is the only client's. The view with synchronization off never marks its initial state
    // as sent.
    EXPECT_FALSE(unsynced.IsInitialStateSent(0));
}

TEST_F(NetworkStateSync, APlayerOutOfScopeGetsNothing)
{
    NetworkView& hidden = MakeView(NetworkView::kReliableDeltaCompressed, NetworkViewID::SceneID(4));
    MakeView(NetworkView::kReliableDeltaCompressed, NetworkViewID::SceneID(5));
    PeerHandle client = RegisterClientBeforeAnyState();
    // Done before the first send interval, so that the view's initial state is already held back.
    hidden.SetScope(0, false);
    TransformStateDecoder decoder(true);
    EXPECT_EQ(NextState(client, decoder).viewID, NetworkViewID::SceneID(5)) << "the hidden view, sent first, sent nothing";
    EXPECT_FALSE(hidden.IsInitialStateSent(0));
}

TEST_F(NetworkStateSync, ReceivedStateMovesTheTransformOnlyAfterAnInitialState)
{
    NetworkView& view = MakeView(NetworkView::kReliableDeltaCompressed, NetworkViewID::SceneID(6));
    PeerHandle client = RegisterClientBeforeAnyState();
    SendBytes(*client, TransformStateBytes(NetworkView::kStateUpdateID, view.GetViewID(), Vector3f(7.0f, 0.0f, 0.0f), true), ManagerAddress());
    // The log line proves that the message was handled. Checking the position without waiting for
    // it could pass merely because nothing had arrived yet.
    ASSERT_TRUE(UpdateUntil([] {
        return Logged("Received state update for view ID SceneID: 6 Level Prefix: 0 but no initial state has ever been sent. Ignoring message.\n");
    }));
    EXPECT_EQ(TransformOf(view).GetLocalPosition(), Vector3f(0.0f, 0.0f, 0.0f));

    SendBytes(*client, TransformStateBytes(NetworkView::kInitialStateID, view.GetViewID(), Vector3f(8.0f, 1.0f, 0.0f), true), ManagerAddress());
    ASSERT_TRUE(UpdateUntil([&view] { return view.HasReceivedInitialState(); }));
    EXPECT_EQ(TransformOf(view).GetLocalPosition(), Vector3f(8.0f, 1.0f, 0.0f));

    // No view has scene ID 60, so the lookup fails and only the log line shows that the message
    // came in.
    SendBytes(*client, TransformStateBytes(NetworkView::kStateUpdateID, NetworkViewID::SceneID(60), Vector3f(), true), ManagerAddress());
    EXPECT_TRUE(UpdateUntil([] { return Logged("Received state update for view id' SceneID: 60 Level Prefix: 0' but the NetworkView doesn't exist"); }));
}

TEST_F(NetworkStateSync, AnUnreliableViewAcceptsUpdatesWithoutAnInitialState)
{
    NetworkView& view = MakeView(NetworkView::kUnreliable, NetworkViewID::SceneID(7));
    PeerHandle client = RegisterClientBeforeAnyState();
    // Packed without delta to match the unreliable view. It is an update with no initial state
    // before it, which the delta view of the previous test ignores.
    SendBytes(*client, TransformStateBytes(NetworkView::kStateUpdateID, view.GetViewID(), Vector3f(0.0f, 3.0f, 0.0f), false), ManagerAddress());
    EXPECT_TRUE(UpdateUntil([&view] { return TransformOf(view).GetLocalPosition() == Vector3f(0.0f, 3.0f, 0.0f); }));
}
}
