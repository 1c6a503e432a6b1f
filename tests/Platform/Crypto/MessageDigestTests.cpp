/*
 * Checks SHA-1 and MD5 digests against known answers, SHA-1 of zero bytes among them, and expects
 * them as lowercase hex text.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/Crypto/MessageDigest.h"

TEST(MessageDigest, MatchesPublishedVectors)
{
    EXPECT_EQ(Sha1HexString("abc", 3), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(Sha1HexString("", 0), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    const std::string fox = "The quick brown fox jumps over the lazy dog";
    EXPECT_EQ(Md5HexString(fox.data(), fox.size()), "9e107d9d372bb6826bd81d3542a419d6");
}
