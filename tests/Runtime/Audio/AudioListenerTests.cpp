/*
 * Checks which listener the audio manager treats as current and when a listener's position reaches
 * the kit. The tests build scene nodes, attach listeners through the fixture and read the result
 * back from the kit's listener 0 instead of trusting the component. A node's place in the
 * hierarchy matters too, since a rigidbody above it moves the update from frames to fixed steps.
 */
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Physics/Rigidbody.h"

namespace
{
class AudioListenerTest : public AudioManagerTest
{
protected:
    AudioListener& MakeListener(GameObject& gameObject)
    {
        AudioListener& listener = Attach<AudioListener>(gameObject);
        // Activation comes after attaching and is what enables the listener, so a position set
        // before this helper runs is already the one handed over.
        gameObject.Activate();
        return listener;
    }

    static AudioKit::Vector KitListenerPosition(AudioManager& manager)
    {
        AudioKit::Vector position = {};
        manager.GetFMODSystem()->get3DListenerAttributes(0, &position, nullptr, nullptr, nullptr);
        return position;
    }

    static Transform& TransformOf(GameObject& gameObject) { return *static_cast<Transform*>(gameObject.FindTransformComponent()); }
};
}

TEST_F(AudioListenerTest, TheLastEnabledListenerIsCurrentAndDisablingItRestoresTheOther)
{
    AudioManager& manager = StartManager();
    AudioListener& first = MakeListener(MakeNode("first"));
    AudioListener& second = MakeListener(MakeNode("second"));
    EXPECT_EQ(manager.GetCurrentListener(), &second);
    // The first listener was never disabled, so it takes over again without being enabled anew.
    second.SetEnabled(false);
    EXPECT_EQ(manager.GetCurrentListener(), &first);
    second.SetEnabled(true);
    EXPECT_EQ(manager.GetCurrentListener(), &second);
    first.SetEnabled(false);
    second.SetEnabled(false);
    EXPECT_EQ(manager.GetCurrentListener(), nullptr);
}

TEST_F(AudioListenerTest, EnablingHandsThePositionToTheKitWithZeroVelocity)
{
    AudioManager& manager = StartManager();
    GameObject& node = MakeNode("ear");
    TransformOf(node).SetWorldPosition(Vector3f(1.0f, 2.0f, 3.0f));
    AudioListener& listener = MakeListener(node);
    const AudioKit::Vector position = KitListenerPosition(manager);
    EXPECT_FLOAT_EQ(position.x, 1.0f);
    EXPECT_FLOAT_EQ(position.z, 3.0f);
    // Starting from 9 proves that the zeros below were written by the kit and are not left over
    // from initialisation.
    AudioKit::Vector velocity = {9, 9, 9};
    AudioKit::Vector forward = {};
    manager.GetFMODSystem()->get3DListenerAttributes(0, nullptr, &velocity, &forward, nullptr);
    EXPECT_FLOAT_EQ(velocity.x, 0.0f);
    EXPECT_FLOAT_EQ(velocity.y, 0.0f);
    EXPECT_FLOAT_EQ(velocity.z, 0.0f);
    // The node was moved but not rotated, so it faces along +z.
    EXPECT_FLOAT_EQ(forward.z, 1.0f);
    EXPECT_EQ(listener.GetLastPosition(), Vector3f(1.0f, 2.0f, 3.0f));
}

TEST_F(AudioListenerTest, UnderARigidbodyTheListenerMovesInFixedStepsOnly)
{
    AudioManager& manager = StartManager();
    GameObject& body = MakeNode("body");
    Attach<Rigidbody>(body);
    // The rigidbody sits on the parent and the ear has none of its own, so the fixed-step mode
    // must come from looking up the hierarchy.
    GameObject& ear = MakeNode("ear", &body);
    MakeListener(ear);
    body.Activate();
    EXPECT_EQ(AudioManager::GetAudioUpdateMode(ear), AudioManager::kAudioUpdateFixedStep);

    // The move happens after activation, so the kit still holds x = 0 until an update of the right
    // kind passes on the 5.
    TransformOf(ear).SetWorldPosition(Vector3f(5.0f, 0.0f, 0.0f));
    manager.UpdateFrame();
    EXPECT_FLOAT_EQ(KitListenerPosition(manager).x, 0.0f) << "frames leave it alone";
    manager.UpdateFixedStep();
    EXPECT_FLOAT_EQ(KitListenerPosition(manager).x, 5.0f);

    GameObject& free = MakeNode("free");
    EXPECT_EQ(AudioManager::GetAudioUpdateMode(free), AudioManager::kAudioUpdateFrame);
}
