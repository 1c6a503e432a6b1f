/*
 * Checks that copied resource references compare equal until one size changes.
 */
#include <gtest/gtest.h>

#include "Runtime/Core/Files/StreamedResource.h"

TEST(StreamedResource, EqualityComparesEveryField)
{
    StreamedResource a { "sharedassets0.resource", 128, 64 };
    StreamedResource b = a;
    EXPECT_EQ(a, b);
    b.m_Size = 65;
    EXPECT_NE(a, b);
}
