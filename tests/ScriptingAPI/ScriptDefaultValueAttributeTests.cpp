/*
 * Checks equality and hashing of DefaultValueAttribute: two are equal when both their class and
 * their values match, null matching null, and the hash agrees for equal texts.
 */
#include <gtest/gtest.h>

#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoSystemObject.h"
#include "ScriptingAPI/DefaultValueAttribute.h"
#include "ScriptingTestWorld.h"

TEST(ScriptDefaultValueAttribute, AttributesOfOneClassHoldingEqualValuesOrBothNullAreEqual)
{
    using QuorlEngine::DefaultValueAttribute;
    DefaultValueAttribute* noneA = DefaultValueAttribute::New(nullptr);
    DefaultValueAttribute* noneB = DefaultValueAttribute::New(nullptr);
    DefaultValueAttribute* fadeA = DefaultValueAttribute::New(Vaxo::NewStringUtf8("0.3F"));
    // Made by a call of its own with the same text, so the match is by content.
    DefaultValueAttribute* fadeB = DefaultValueAttribute::New(Vaxo::NewStringUtf8("0.3F"));
    DefaultValueAttribute* mode = DefaultValueAttribute::New(Vaxo::NewStringUtf8("PlayMode.StopSameLayer"));
    EXPECT_TRUE(Vaxo::ObjectEquals(noneA, noneB));
    EXPECT_TRUE(Vaxo::ObjectEquals(fadeA, fadeB));
    EXPECT_EQ(Vaxo::ObjectHashCode(fadeA), Vaxo::ObjectHashCode(fadeB));
    EXPECT_FALSE(Vaxo::ObjectEquals(fadeA, mode));
    // Asked both ways round, so that the null value is once on the left and once on the right.
    EXPECT_FALSE(Vaxo::ObjectEquals(noneA, fadeA));
    EXPECT_FALSE(Vaxo::ObjectEquals(fadeA, noneA));
    EXPECT_FALSE(Vaxo::ObjectEquals(fadeA, Vaxo::NewStringUtf8("0.3F"))) << "the value alone is no attribute";
    // With no value to hash, the attribute's identity hash is used.
    EXPECT_EQ(Vaxo::ObjectHashCode(noneA), Vaxo::GetIdentityHashCode(noneA));
}
