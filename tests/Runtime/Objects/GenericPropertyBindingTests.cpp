#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <string>

#include "Runtime/Objects/GenericPropertyBinding.h"
#include "TestSupport/ConsoleCapture.h"

namespace
{
float g_StoredValue = 0.0f;

float ReadStoredValue(Object&)
{
    return g_StoredValue;
}

void WriteStoredValue(Object&, float value)
{
    g_StoredValue = value;
}

uint32_t ZlibCrc(const std::string& text)
{
    return uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(text.data()), uInt(text.size())));
}

TEST(GenericPropertyBindingTest, MatchesRegisteredPathsByTheirCrcAndBindsTheirValueType)
{
    GenericPropertyBinding table;
    ASSERT_TRUE(table.Register("m_Enabled", kBoolValueType, ReadStoredValue, WriteStoredValue));
    ASSERT_TRUE(table.Register("m_Intensity", kFloatValueType, ReadStoredValue, WriteStoredValue));

    GenericBinding generic;
    EXPECT_FALSE(table.MatchAttribute("m_Unknown", false, generic));
    EXPECT_FALSE(table.MatchAttribute("m_Intensity", true, generic)) << "object-reference curves are not native properties";
    ASSERT_TRUE(table.MatchAttribute("m_Intensity", false, generic));
    EXPECT_EQ(generic.attribute, ZlibCrc("m_Intensity"));

    Object* target = reinterpret_cast<Object*>(&g_StoredValue); // never dereferenced by the accessors
    BoundProperty bound;
    ASSERT_EQ(table.BindTarget(*target, generic, bound), kFloatValueType);
    EXPECT_EQ(table.PropertyPathFromBound(bound), "m_Intensity");
    table.WriteFloat(bound, 0.25f);
    EXPECT_EQ(table.ReadFloat(bound), 0.25f) << "float properties pass values through";

    ASSERT_TRUE(table.MatchAttribute("m_Enabled", false, generic));
    ASSERT_EQ(table.BindTarget(*target, generic, bound), kBoolValueType);
    table.WriteFloat(bound, 0.0005f);
    EXPECT_EQ(g_StoredValue, 0.0f) << "inside the dead zone a bool is false";
    table.WriteFloat(bound, -3.0f);
    EXPECT_EQ(g_StoredValue, 1.0f);

    generic.attribute = ZlibCrc("m_Unknown");
    EXPECT_EQ(table.BindTarget(*target, generic, bound), kUnboundValueType);
}

TEST(GenericPropertyBindingTest, AFullTableRefusesTheSeventeenthPropertyWithAnError)
{
    GenericPropertyBinding table;
    for (int i = 0; i < GenericPropertyBinding::kCapacity; ++i)
        ASSERT_TRUE(table.Register(("m_Property" + std::to_string(i)).c_str(), kFloatValueType, ReadStoredValue, WriteStoredValue));

    ConsoleCapture console;
    EXPECT_FALSE(table.Register("m_OneTooMany", kFloatValueType, ReadStoredValue, WriteStoredValue));
    EXPECT_EQ(table.GetCount(), GenericPropertyBinding::kCapacity);
    ASSERT_EQ(console.Texts().size(), 1u);
    EXPECT_NE(console.Texts()[0].find("m_OneTooMany"), std::string::npos);

    GenericBinding generic;
    EXPECT_FALSE(table.MatchAttribute("m_OneTooMany", false, generic));
    EXPECT_TRUE(table.MatchAttribute("m_Property15", false, generic)) << "the last entry still serves";
}
}
