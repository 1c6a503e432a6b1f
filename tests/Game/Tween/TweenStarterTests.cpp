/*
 * Covers the public starters: how they tidy the caller's arguments, which table they register and
 * what they change on the object before the first frame. Most tests call a starter and inspect the
 * newest table through NewestTable, then some step frames to see where the tween ends. Because new
 * tables go to the front of the registry, a table has to be read before another starter is called.
 * The From starters act twice: they move the object to the given value at once and register its
 * former value as the goal.
 */
#include <cmath>

#include "TweenTestWorld.h"

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/AudioSource.h"
#include "ScriptingAPI/Light.h"
#include "ScriptingAPI/RaisedException.h"
#include "ScriptingAPI/ValueTypeIdentity.h"

namespace tweentests
{
namespace
{
// The newest registered table.
TweenArgs* NewestTable() { return static_cast<TweenArgs*>(TweenRunner::registry->get_Item(0)); }
// The entry must be present and hold text; a boxed value under the key would make the cast wrong.
std::string TextUnder(TweenArgs* table, const char* key) { return Vaxo::StringToUtf8(static_cast<VString*>(table->get_Item(Text(key)))); }

TEST(TweenStarters, EndToEndPositionTweenEndsOnItsGoalOnce)
{
    GameObject* mover = NewRecordedObject("Started");
    // Here easing is a boxed EasingCurve value and not text, and the same frame-by-frame positions
    // are expected as from a named curve.
    TweenRunner::TweenPositionTo(mover, Game::MakeArgsFrom({Text("location"), Boxed(Vector3 {10, 0, 0}), Text("duration"), Boxed(1), Text("easing"),
                                             Game::BoxArg(Game::EasingCurve::Linear), Text("completecallback"), Text("OnTweenDone"),
                                             Text("updatecallback"), Text("OnTweenStep")}));
    int frames = 0;
    while (ReceiptsOf("OnTweenDone").empty() && frames < 62)
    {
        StepFrame();
        ++frames;
    }
    const std::vector<Received> steps = ReceiptsOf("OnTweenStep");
    for (size_t k = 1; k <= steps.size(); ++k)
        EXPECT_NEAR(steps[k - 1].position.x, 10.0f * static_cast<float>(k - 1) / 60.0f, 1e-3f) << "step " << k;
    EXPECT_EQ(mover->get_transform()->get_position().x, 10.0f);
    StepFrames(2);
    EXPECT_EQ(ReceiptsOf("OnTweenDone").size(), 1u);
    EXPECT_EQ(TweenRunner::Count(), 0);
}

TEST(TweenStarters, CleanedKeysAndTheStartersOwnKindAndEasing)
{
    GameObject* target = NewRecordedObject("Kinds");
    // Keys arrive in mixed case and x as an int. The table must hold lower-case keys and a float,
    // and the starter's own family and operation must replace the ones the caller supplied.
    TweenRunner::TweenPositionTo(target, Game::MakeArgsFrom({Text("X"), Boxed(2), Text("Family"), Text("scale"), Text("operation"), Text("offset")}));
    EXPECT_EQ(TextUnder(NewestTable(), "family"), "position");
    EXPECT_EQ(TextUnder(NewestTable(), "operation"), "goal");
    EXPECT_EQ(QuorlEngine::UnboxedAs<float>(NewestTable()->get_Item(Text("x"))), 2.0f);
    // Easing rules differ by starter: a punch overrides the caller's curve with None, sound fills
    // in Linear when none is given, colour keeps the caller's text, and scale leaves the key out.
    TweenRunner::TweenPunchScale(NewRecordedObject("Punched"), Game::MakeArgsFrom({Text("easing"), Text("linear"), Text("amount"), Boxed(Vector3 {1, 1, 1})}));
    EXPECT_EQ(QuorlEngine::UnboxedAs<Game::EasingCurve>(NewestTable()->get_Item(Text("easing"))), Game::EasingCurve::None);
    TweenRunner::TweenSoundTo(NewRecordedObject("Sounding"), Game::MakeArgsFrom({Text("volume"), Boxed(0.5f)}));
    EXPECT_EQ(QuorlEngine::UnboxedAs<Game::EasingCurve>(NewestTable()->get_Item(Text("easing"))), Game::EasingCurve::Linear);
    TweenRunner::TweenColourTo(NewRecordedObject("Coloured"), Game::MakeArgsFrom({Text("easing"), Text("QuadIn")}));
    EXPECT_EQ(TextUnder(NewestTable(), "easing"), "QuadIn");
    TweenRunner::TweenScaleTo(NewRecordedObject("Scaled"), Game::MakeArgsFrom({Text("x"), Boxed(2.0f)}));
    EXPECT_FALSE(NewestTable()->ContainsKey(Text("easing")));
}

TEST(TweenStarters, TransformGoalIsTakenWhereItStandsAtTheStart)
{
    GameObject* goal = NewRecordedObject("Goal", {4, 5, 6});
    GameObject* mover = NewRecordedObject("Follower");
    TweenRunner::TweenPositionTo(mover, Game::MakeArgsFrom({Text("location"), goal->get_transform(), Text("duration"), Boxed(0.1f)}));
    TweenArgs* table = NewestTable();
    // The Transform has been replaced by plain values read during the call, and its angles and
    // scale were added to the table along with the location.
    EXPECT_TRUE(Game::IsBoxed<Vector3>(table->get_Item(Text("location"))));
    EXPECT_TRUE(table->ContainsKey(Text("angles")));
    EXPECT_TRUE(table->ContainsKey(Text("scale")));
    // Moving the goal object after the start must not matter: the mover still ends at x = 4, not
    // at -9.
    goal->get_transform()->set_position({-9, -9, -9});
    StepFrames(12);
    EXPECT_EQ(mover->get_transform()->get_position().x, 4.0f);
}

TEST(TweenStarters, ValueStarterChoosesItsOperationOrRefuses)
{
    TweenLogCapture log;
    GameObject* target = NewRecordedObject("Valued");
    // An int origin with a float goal still counts as a pair of floats, which selects the scalar
    // operation.
    TweenRunner::TweenValue(target, Game::MakeArgsFrom({Text("origin"), Boxed(1), Text("goal"), Boxed(3.0f), Text("updatecallback"), Text("OnTweenValue")}));
    EXPECT_EQ(TextUnder(NewestTable(), "operation"), "scalar");
    EXPECT_EQ(TweenRunner::Count(), 1);
    // Two refusals with different messages: a text origin has no matching operation, and the
    // second call lacks its update callback. Neither registers a table, so the count stays at the
    // one valid tween.
    TweenRunner::TweenValue(target, Game::MakeArgsFrom({Text("origin"), Text("one"), Text("goal"), Boxed(3.0f), Text("updatecallback"), Text("OnTweenValue")}));
    TweenRunner::TweenValue(target, Game::MakeArgsFrom({Text("origin"), Boxed(1.0f), Text("goal"), Boxed(3.0f)}));
    EXPECT_EQ(log.CountContaining("float, Vector2, Vector3, Color or Rect"), 1);
    EXPECT_EQ(log.CountContaining("needs 'updatecallback', 'origin' and 'goal'"), 1);
    EXPECT_EQ(TweenRunner::Count(), 1);
}

TEST(TweenStarters, WarmUpLeavesTheObjectWhereItIs)
{
    GameObject* target = NewRecordedObject("Warm", {1, 2, 3});
    TweenRunner::WarmUp(target);
    // WarmUp starts a real tween on the object, so the frames below must show that running it
    // moves nothing.
    EXPECT_EQ(TweenRunner::Count(target), 1);
    StepFrames(3);
    const Vector3 at = target->get_transform()->get_position();
    EXPECT_EQ(at.x, 1.0f);
    EXPECT_EQ(at.y, 2.0f);
    EXPECT_EQ(at.z, 3.0f);
}

TEST(TweenStarters, FromStartersPutTheObjectAtTheStartAndTweenBack)
{
    GameObject* lifted = NewRecordedObject("Lifted", {1, 2, 3});
    // Only y is given, so x and z keep their values. The object jumps to y = 7 during the call and
    // then tweens back to 2, its height before it.
    TweenRunner::TweenPositionFrom(lifted, Game::MakeArgsFrom({Text("y"), Boxed(7.0f), Text("duration"), Boxed(0.1f)}));
    Vector3 at = lifted->get_transform()->get_position();
    EXPECT_EQ(at.x, 1.0f);
    EXPECT_EQ(at.y, 7.0f);
    EXPECT_EQ(at.z, 3.0f);
    StepFrames(10);
    EXPECT_EQ(lifted->get_transform()->get_position().y, 2.0f);

    VArrayOf<Vector3>* path = Vaxo::NewArrayOf<Vector3>(2);
    Vaxo::ArrayAt<Vector3>(path, 0) = {5, 0, 0};
    Vaxo::ArrayAt<Vector3>(path, 1) = {6, 0, 0};
    GameObject* walker = NewRecordedObject("PathFrom", {9, 9, 9});
    // The object is put on the first path point, x = 5, and its former position (9, 9, 9) is added
    // as the last point, so two points become three.
    TweenRunner::TweenPositionFrom(walker, Game::MakeArgsFrom({Text("path"), path}));
    auto* stored = static_cast<VArrayOf<Vector3>*>(NewestTable()->get_Item(Text("path")));
    EXPECT_EQ(Vaxo::ArrayLength(stored), 3);
    EXPECT_EQ(Vaxo::ArrayAt<Vector3>(stored, 2).x, 9.0f);
    EXPECT_EQ(walker->get_transform()->get_position().x, 5.0f);
    // This object already stands on the path's last point, so nothing is added and the length
    // stays 2.
    GameObject* onEnd = NewRecordedObject("PathEnd", {6, 0, 0});
    TweenRunner::TweenPositionFrom(onEnd, Game::MakeArgsFrom({Text("path"), path}));
    EXPECT_EQ(Vaxo::ArrayLength(static_cast<VArrayOf<Vector3>*>(NewestTable()->get_Item(Text("path")))), 2);

    GameObject* turned = NewRecordedObject("TurnedFrom");
    // The goal holds the angles as the transform reports them, within a full turn: -90 + 360 =
    // 270.
    turned->get_transform()->set_eulerAngles({0, -90, 0});
    TweenRunner::TweenRotationFrom(turned, Game::MakeArgsFrom({Text("y"), Boxed(10.0f)}));
    const Vector3 before = QuorlEngine::UnboxedAs<Vector3>(NewestTable()->get_Item(Text("angles")));
    EXPECT_NEAR(before.y, 270.0f, 1e-3f);

    // The table is built outside the lambda so that only the starter itself can raise. The object
    // must not have moved by the time the empty path is found out.
    TweenArgs* broken = Game::MakeArgsFrom({Text("path"), Vaxo::NewArrayOf<Vector3>(0)});
    GameObject* still = NewRecordedObject("Still", {1, 1, 1});
    EXPECT_EQ(scriptingtests::Raised([broken, still] { TweenRunner::TweenPositionFrom(still, broken); }).first, "IndexOutOfRangeException");
    EXPECT_EQ(still->get_transform()->get_position().x, 1.0f);
}

TEST(TweenStarters, ColourStartersCoverTheSubtreeChildrenFirst)
{
    GameObject* root = NewRecordedObject("ColourRoot");
    GameObject* child = NewRecordedObject("ColourChild");
    GameObject* grandchild = NewRecordedObject("ColourGrandchild");
    child->get_transform()->SetParent(root->get_transform());
    grandchild->get_transform()->SetParent(child->get_transform());
    for (GameObject* object : {root, child, grandchild})
        object->AddComponent<QuorlEngine::Light>();
    TweenRunner::TweenColourTo(root, Game::MakeArgsFrom({Text("colour"), Boxed(Color {1, 0, 0, 1}), Text("duration"), Boxed(0.1f)}));
    ASSERT_EQ(TweenRunner::Count(), 3);
    auto targetOf = [](int32_t index) { return static_cast<TweenArgs*>(TweenRunner::registry->get_Item(index))->get_Item(Text("target")); };
    // The starter handles descendants before the object itself and each new table goes to the
    // front, so the root, registered last, is at index 0 and the grandchild at index 2.
    EXPECT_EQ(targetOf(0), static_cast<VObject*>(root));
    EXPECT_EQ(targetOf(2), static_cast<VObject*>(grandchild));
    // The childcopy key marks the tables made for descendants; the table of the object that was
    // passed in does not have it.
    EXPECT_FALSE(NewestTable()->ContainsKey(Text("childcopy")));
    EXPECT_TRUE(static_cast<TweenArgs*>(TweenRunner::registry->get_Item(2))->ContainsKey(Text("childcopy")));
    StepFrames(10);
    EXPECT_EQ(grandchild->GetComponent<QuorlEngine::Light>()->get_color().g, 0.0f);
    TweenRunner::TweenColourTo(root, Game::MakeArgsFrom({Text("children"), Boxed(false), Text("opacity"), Boxed(0.5f)}));
    // A count of 1 shows both that the three earlier tweens have been released and that children =
    // false kept this one to the root.
    EXPECT_EQ(TweenRunner::Count(), 1);

    GameObject* lamp = NewRecordedObject("FromLamp");
    QuorlEngine::Light* light = lamp->AddComponent<QuorlEngine::Light>();
    light->set_color({0.2f, 0.4f, 0.6f, 1.0f});
    TweenRunner::TweenColourFrom(lamp, Game::MakeArgsFrom({Text("colour"), Boxed(Color {1, 1, 1, 1}), Text("red"), Boxed(0.0f), Text("amount"), Boxed(0.25f),
                                            Text("opacity"), Boxed(0.75f)}));
    // The whole colour wins over the single red entry, giving 1 and not 0, and amount wins over
    // opacity, giving an alpha of 0.25 and not 0.75.
    EXPECT_EQ(light->get_color().r, 1.0f);
    EXPECT_EQ(light->get_color().a, 0.25f);
    // Amount is used up by the starter while opacity stays in the table. The stored colour is what
    // the lamp had before the call, hence green 0.4.
    EXPECT_FALSE(NewestTable()->ContainsKey(Text("amount")));
    EXPECT_TRUE(NewestTable()->ContainsKey(Text("opacity")));
    EXPECT_EQ(QuorlEngine::UnboxedAs<Color>(NewestTable()->get_Item(Text("colour"))).g, 0.4f);
}

TEST(TweenStarters, SoundFromNeedsASourceAndKeepsWhatItIsNotGiven)
{
    TweenLogCapture log;
    // Without an AudioSource there is nothing to start from: one error is logged and no table is
    // registered.
    TweenRunner::TweenSoundFrom(NewRecordedObject("Mute"), Game::MakeArgsFrom({Text("volume"), Boxed(0.1f)}));
    EXPECT_EQ(log.CountOfType(kLogTypeError), 1);
    EXPECT_EQ(TweenRunner::Count(), 0);
    GameObject* speaker = NewRecordedObject("Speaking");
    QuorlEngine::AudioSource* source = speaker->AddComponent<QuorlEngine::AudioSource>();
    source->set_volume(0.8f);
    // Only pitch is given. The source takes pitch 2 at once and keeps volume 0.8, while the
    // table's goals are the values found before the call: volume 0.8 and pitch 1.
    TweenRunner::TweenSoundFrom(speaker, Game::MakeArgsFrom({Text("pitch"), Boxed(2.0f)}));
    EXPECT_EQ(source->get_volume(), 0.8f);
    EXPECT_EQ(source->get_pitch(), 2.0f);
    EXPECT_EQ(QuorlEngine::UnboxedAs<float>(NewestTable()->get_Item(Text("volume"))), 0.8f);
    EXPECT_EQ(QuorlEngine::UnboxedAs<float>(NewestTable()->get_Item(Text("pitch"))), 1.0f);
}
}
}
