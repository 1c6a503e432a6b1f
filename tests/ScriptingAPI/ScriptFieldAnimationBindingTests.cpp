/*
 * Checks how animation curves bind to the fields of a script component and write through to its
 * managed instance. The fixture owns a game object, a transform and a binding cache; AddScript
 * attaches a component of a named script class, and Bind resolves an attribute name to a
 * BoundProperty and returns what kind of value it found. The static setters and getters of the
 * cache then work on that BoundProperty alone. The tests cover which fields bind, what a write
 * does to the instance, how many tables the cache keeps, and the enabled flag, which needs a
 * custom binding.
 */
#include <gtest/gtest.h>

#include "Runtime/Animation/AnimationBindingCache.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoBehaviourPropertyBinding.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "ScriptingTestScripts.h"
#include "ScriptingTestWorld.h"

namespace scriptingtests
{
namespace
{
// Used both for the bindings made in Bind and for registering the custom binding of the enabled
// flag; the two must agree for the flag to be found.
constexpr int kScriptComponentClassID = 114;

// A game object with a transform and a script component of the given class, bound through a
// binding cache of its own.
class ScriptFieldAnimationBinding : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gameObject = static_cast<GameObject*>(Object::Produce(kClassIDGameObject, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        transform = static_cast<::Transform*>(Object::Produce(kClassIDTransform, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        gameObject->AddComponentInternal(transform);
    }
    void TearDown() override
    {
        for (MonoScript* script : scripts)
            Object::DestroyAndFree(script);
        Object::DestroyAndFree(gameObject);
    }

    // Creates the script asset, then a component that gets its instance ID before it joins the
    // game object and its script after that. lastBehaviour points at the newest component, so a
    // test that wants an earlier one has to save it. The returned reference stays good when more
    // scripts are added, because the vector holds pointers.
    MonoScript& AddScript(const char* className)
    {
        MonoScript* script = MonoScript::CreateForClass(GameClass("Moves", className));
        scripts.push_back(script);
        Object* made = ProduceObjectOfClass<::MonoBehaviour>(kMemBaseObject, kCreateObjectDefault);
        auto* behaviour = static_cast<::MonoBehaviour*>(Object::AssignNewInstanceID(made));
        gameObject->AddComponentInternal(behaviour);
        behaviour->SetScript(PPtr<MonoScript>(script->GetInstanceID()));
        lastBehaviour = behaviour;
        return *script;
    }
    // The reference flag goes into the binding and also picks the bind call, so the two cannot
    // disagree. For a float or bool the result is a value type, for a reference the class ID of
    // the referenced type, and kUnboundValueType when nothing fits.
    int32_t Bind(const MonoScript& script, const char* attribute, bool reference, BoundProperty& bound)
    {
        const GenericBinding binding = cache.CreateGenericBinding("", kScriptComponentClassID, script.GetInstanceID(), attribute, reference);
        return reference ? cache.BindReferenceCurve(binding, *transform, bound) : cache.BindCurve(binding, *transform, bound);
    }

    AnimationBindingCache cache;
    GameObject* gameObject = nullptr;
    ::Transform* transform = nullptr;
    ::MonoBehaviour* lastBehaviour = nullptr;
    std::vector<MonoScript*> scripts;
};
}

TEST_F(ScriptFieldAnimationBinding, FieldsBindByKindAndCurveType)
{
    const MonoScript& script = AddScript("AnimatedMover");
    // A field is asked for as a float curve and as a reference curve in separate rows, since the
    // kind of curve decides the result as much as the name: follow binds one way and fails the
    // other.
    struct Row
    {
        const char* attribute;
        bool referenceCurve;
        int32_t expected;
    };
    const Row rows[] = {
        { "speed", false, kFloatValueType },
        { "visible", false, kBoolValueType },
        { "follow", true, kClassIDTransform },
        { "follow", false, kUnboundValueType },          // a reference is no float
        { "speed", true, kUnboundValueType },            // nor a float a reference
        { "buddy", true, kUnboundValueType },            // script components are not animatable
        { "m_Enabled", false, kUnboundValueType },       // the component's own fields are not script fields
        { "missing", false, kUnboundValueType },
    };
    for (const Row& row : rows)
    {
        // Made anew for each row, so that nothing bound by the row before can carry over.
        BoundProperty bound {};
        EXPECT_EQ(Bind(script, row.attribute, row.referenceCurve, bound), row.expected) << row.attribute << " " << row.referenceCurve;
    }
}

// The setters report whether the stored value changed, so each kind of field is checked for the
// result of the call as well as for the value in the instance.
TEST_F(ScriptFieldAnimationBinding, WritesReachTheScriptInstance)
{
    const MonoScript& script = AddScript("AnimatedMover");
    auto& instance = *static_cast<AnimatedMover*>(lastBehaviour->GetInstance());

    BoundProperty speed {};
    // Asserted because the writes that follow go through this binding.
    ASSERT_EQ(Bind(script, "speed", false, speed), kFloatValueType);
    EXPECT_TRUE(AnimationBindingCache::SetBoundFloat(speed, 2.5f));
    EXPECT_EQ(instance.speed, 2.5f);
    // The field already holds 2.5, so the same write reports no change.
    EXPECT_FALSE(AnimationBindingCache::SetBoundFloat(speed, 2.5f));

    BoundProperty visible {};
    ASSERT_EQ(Bind(script, "visible", false, visible), kBoolValueType);
    // A float drives a bool by its distance from zero, with a small dead zone: -0.002 counts as
    // true despite its sign, while 0.0005 is close enough to zero to be false.
    EXPECT_TRUE(AnimationBindingCache::SetBoundFloat(visible, -0.002f));
    EXPECT_TRUE(instance.visible);
    EXPECT_TRUE(AnimationBindingCache::SetBoundFloat(visible, 0.0005f));
    EXPECT_FALSE(instance.visible);
    EXPECT_EQ(AnimationBindingCache::GetBoundFloat(visible), 0.0f);

    BoundProperty follow {};
    ASSERT_EQ(Bind(script, "follow", true, follow), kClassIDTransform);
    EXPECT_TRUE(AnimationBindingCache::SetBoundReference(follow, transform->GetInstanceID()));
    EXPECT_EQ(AnimationBindingCache::GetBoundReference(follow), transform->GetInstanceID());
    // The script field holds a managed wrapper and not the ID that was written, so the check goes
    // from the wrapper to the native transform behind it.
    EXPECT_EQ(GetWrapperNativePtr(reinterpret_cast<ManagedObjectPtr>(instance.follow)), transform);
    EXPECT_FALSE(AnimationBindingCache::SetBoundReference(follow, transform->GetInstanceID()));
    // Writing the none ID clears the field to a null reference and counts as a change.
    EXPECT_TRUE(AnimationBindingCache::SetBoundReference(follow, kInstanceIDNone));
    EXPECT_EQ(instance.follow, nullptr);
}

// Counts tables step by step: two fields of AnimatedMover share one table, a bind to Mover adds a
// second, clearing leaves none, and the next bind builds one again.
TEST_F(ScriptFieldAnimationBinding, EachScriptClassHasOneTableUntilTheTablesAreCleared)
{
    const MonoScript& animated = AddScript("AnimatedMover");
    const MonoScript& mover = AddScript("Mover");
    BoundProperty bound {};
    ASSERT_EQ(Bind(animated, "speed", false, bound), kFloatValueType);
    EXPECT_EQ(Bind(animated, "visible", false, bound), kBoolValueType);
    EXPECT_EQ(cache.GetScriptTableCount(), 1u);
    // Mover has no speed field that binds, yet looking for it creates the table for that class.
    EXPECT_EQ(Bind(mover, "speed", false, bound), kUnboundValueType);
    EXPECT_EQ(cache.GetScriptTableCount(), 2u);
    cache.ClearScriptTables();
    EXPECT_EQ(cache.GetScriptTableCount(), 0u);
    EXPECT_EQ(Bind(animated, "speed", false, bound), kFloatValueType);
    EXPECT_EQ(cache.GetScriptTableCount(), 1u);
}

// Without a registered binding the name m_Enabled stays unbound, as the table of rows in the first
// test shows. Here it binds, as a bool and not as a reference, while ordinary script fields such
// as speed go on binding as before.
TEST_F(ScriptFieldAnimationBinding, TheComponentsEnabledFlagBindsThroughTheScriptComponentBinding)
{
    MonoBehaviourPropertyBinding enabledBinding;
    cache.RegisterCustomBinding(kScriptComponentClassID, kMonoBehaviourEnabledBinding, &enabledBinding);
    const MonoScript& script = AddScript("AnimatedMover");

    BoundProperty reference {};
    EXPECT_EQ(Bind(script, "m_Enabled", true, reference), kUnboundValueType);
    BoundProperty field {};
    EXPECT_EQ(Bind(script, "speed", false, field), kFloatValueType);
    BoundProperty enabled {};
    ASSERT_EQ(Bind(script, "m_Enabled", false, enabled), kBoolValueType);

    struct Row
    {
        float value;
        bool enabledAfter;
    };
    // The expected state flips from row to row, so a write that did nothing would be caught.
    // Magnitudes up to 0.0009 switch the component off and 0.002 switches it on, with either sign.
    const Row rows[] = { { 0.0005f, false }, { 0.002f, true }, { 0.0f, false }, { -0.002f, true }, { -0.0009f, false } };
    for (const Row& row : rows)
    {
        AnimationBindingCache::SetBoundFloat(enabled, row.value);
        EXPECT_EQ(lastBehaviour->GetEnabled(), row.enabledAfter) << row.value;
        // Reading gives the state and not the number written: after 0.002 it returns 1, after
        // -0.0009 it returns 0.
        EXPECT_EQ(AnimationBindingCache::GetBoundFloat(enabled), row.enabledAfter ? 1.0f : 0.0f) << row.value;
    }
    EXPECT_EQ(enabledBinding.ReadReference(enabled), kInstanceIDNone);
}
}
