/*
 * Checks the reading of script fields stored big-endian, the opposite of the host's byte order.
 * The first tests feed handwritten bytes to a SwappedStreamReadTransfer through
 * TransferScriptInstance, which handles the script's fields only, so their data has no part for
 * the behaviour itself. The last test re-encodes a complete golden object through its type tree
 * and reads it with VirtualTransfer, then compares the outcome with an ordinary read. A class's
 * table of command lists is also watched, since swapped reads must not add to it.
 */
#include <gtest/gtest.h>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/ScriptSerialization/ScriptCommandListCache.h"
#include "Runtime/ScriptSerialization/TransferScriptInstance.h"
#include "Runtime/Serialize/Transfer/MemoryBlockReader.h"
#include "Runtime/Serialize/Transfer/ObjectBytes.h"
#include "Runtime/Serialize/Transfer/SwappedStreamReadTransfer.h"
#include "Runtime/Serialize/TypeTree/TypeTreeBuilder.h"
#include "ScriptSerializationSupport.h"
#include "Tools/DataBuilder/StoredValueCodec.h"

namespace
{
using namespace goldenscripts;
using namespace scriptsertests;

// The Linker's fields stored big-endian: value, link, links (one null element), holder.link.
std::vector<uint8_t> BigEndianLinkerBytes()
{
    // The highest byte comes first, so these four must read as 0x01020304; read without swapping
    // on a little-endian host they would give 0x04030201.
    std::vector<uint8_t> bytes = { 0x01, 0x02, 0x03, 0x04 };
    // A null reference is a 4-byte ID and an 8-byte ID, all zero, and so looks the same in either
    // byte order.
    const std::vector<uint8_t> nullReference(12, 0);
    bytes.insert(bytes.end(), nullReference.begin(), nullReference.end());
    // The count of links, 1 in big-endian form, followed by its single null element and then the
    // reference inside holder.
    bytes.insert(bytes.end(), { 0x00, 0x00, 0x00, 0x01 });
    bytes.insert(bytes.end(), nullReference.begin(), nullReference.end());
    bytes.insert(bytes.end(), nullReference.begin(), nullReference.end());
    return bytes;
}

// The swapped reader's list is built for each call and never takes a slot of the class's table.
TEST(ScriptSerializationSwappedRead, EachCallBuildsItsOwnListAndTheTableKeepsFiveSlots)
{
    ::MonoBehaviour* behaviour = NewScriptBehaviour("Linker");
    // The test builds a cache of its own and passes it to each read, so it can look into that
    // cache's table afterwards.
    MonoScriptCache* cache = BuildMonoScriptCache(behaviour->GetScriptClass(), nullptr);
    const std::vector<uint8_t> bytes = BigEndianLinkerBytes();
    // Several passes over one cache, because a list wrongly kept by an earlier call would only
    // show up later in the slot count.
    for (int32_t pass = 0; pass < 3; ++pass)
    {
        // Reset in each pass, so that the value left by the pass before cannot satisfy the check.
        InstanceOf<Linker>(behaviour)->value = 0;
        MemoryBlockReader stream(bytes.data(), bytes.size());
        SwappedStreamReadTransfer read(stream, kTransferNoOptions, kMemBaseObject);
        TransferScriptInstance(read, behaviour->GetInstance(), behaviour->GetScriptClass(), cache);
        EXPECT_FALSE(stream.HasFailed());
        EXPECT_EQ(InstanceOf<Linker>(behaviour)->value, 0x01020304);
        ASSERT_NE(InstanceOf<Linker>(behaviour)->links, nullptr);
        EXPECT_EQ(Vaxo::ArrayLength(InstanceOf<Linker>(behaviour)->links), 1);
        EXPECT_NE(InstanceOf<Linker>(behaviour)->holder, nullptr);
    }
    // The first call published the table; no swapped read added a list to it.
    bool reported = false;
    // The cache holds its table behind an untyped pointer, hence the cast. It is set by now
    // because the transfers above went through the same cache.
    const auto* table = static_cast<const ScriptCommandListCache*>(cache->SerializationCommands().load());
    EXPECT_EQ(table->slotCount, 5);
    EXPECT_EQ(GetScriptCommandList(cache, kScriptBackendSwappedRead, reported), nullptr);
    // A remap list is found under the key made with the references-only flag; the bare backend key
    // on the next line finds nothing.
    EXPECT_NE(GetScriptCommandList(cache, MakeScriptTransferBackendKey(kScriptBackendRemap, true), reported), nullptr);
    EXPECT_EQ(GetScriptCommandList(cache, kScriptBackendRemap, reported), nullptr);   // key 7 needs its references-only byte
    cache->Release();
    Object::DestroyAndFree(behaviour);
}

// Reads the script fields of behaviour from bytes of the other byte order; the stream position after.
size_t ReadScriptFieldsSwapped(::MonoBehaviour* behaviour, const std::vector<uint8_t>& bytes)
{
    // The bytes must begin at the script's first field, since the behaviour's own fields are not
    // read. The cache lives for this one call and is released before returning.
    MonoScriptCache* cache = BuildMonoScriptCache(behaviour->GetScriptClass(), nullptr);
    MemoryBlockReader stream(bytes.data(), bytes.size());
    SwappedStreamReadTransfer read(stream, kTransferNoOptions, kMemBaseObject);
    TransferScriptInstance(read, behaviour->GetInstance(), behaviour->GetScriptClass(), cache);
    cache->Release();
    // A failed read gives SIZE_MAX, which cannot equal the length of a test's data, so one
    // comparison by the caller covers both failure and unread bytes.
    return stream.HasFailed() ? SIZE_MAX : stream.GetPosition();
}

// Null maps to a text of its own, so it is not mistaken for an empty string.
std::string Utf8Of(VString* text) { return text != nullptr ? ManagedStringToUtf8(text) : std::string("<null>"); }

// Holds the array a case put in place before the read, for an identity check afterwards. The root
// below keeps that array alive; if it were collected, a new array could get the same address and
// pass for the old one.
VArrayOf<int32_t>* s_HeldNumbers = nullptr;
const Vaxo::StaticRoot kHeldNumbersRoot { &s_HeldNumbers };

struct SwappedFieldCase
{
    const char* what;
    const char* className;
    std::vector<uint8_t> bytes;
    // May be null, when the case needs nothing but a fresh instance.
    void (*prepare)(::MonoBehaviour* behaviour);
    // Called without a null test, so each case has to supply it.
    bool (*check)(::MonoBehaviour* behaviour);
};

// Big-endian bytes of one small script each, all read to their last byte.
TEST(ScriptSerializationSwappedRead, EachFieldKindReadsItsBigEndianBytes)
{
    const SwappedFieldCase cases[] = {
        { "a bool is one byte then three padding bytes", "SwappedFlag",
          { 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2A }, nullptr,
          [](::MonoBehaviour* b) { return InstanceOf<SwappedFlag>(b)->flag && InstanceOf<SwappedFlag>(b)->next == 42; } },
        { "a double is eight bytes reversed as a whole", "SwappedDouble",
          { 0x3F, 0xF0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 }, nullptr,
          [](::MonoBehaviour* b) { return InstanceOf<SwappedDouble>(b)->precise == 1.0; } },
        { "a Color32 keeps its stored byte order", "SwappedColor",
          { 0x0A, 0x14, 0x1E, 0x28 }, nullptr,
          [](::MonoBehaviour* b) {
              // The bytes 0x0A, 0x14, 0x1E, 0x28 must land as r = 10, g = 20, b = 30, a = 40.
              // Swapping them as one 32-bit value would give r = 40 instead.
              const QuorlEngine::Color32 c = InstanceOf<SwappedColor>(b)->color;
              return c.r == 10 && c.g == 20 && c.b == 30 && c.a == 40;
          } },
        { "each string of an array is padded, the array itself is not", "SwappedArrays",
          { 0, 0, 0, 2, 0, 0, 0, 2, 'a', 'b', 0, 0, 0, 0, 0, 1, 'c', 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0 }, nullptr,
          [](::MonoBehaviour* b) {
              // The 28 bytes are a count of 2, then length 2 with "ab" and two padding bytes, then
              // length 1 with "c" and three padding bytes, then next = 7 and a count of 0 for
              // numbers. Missing the padding after a string would shift everything behind it.
              const SwappedArrays& f = *InstanceOf<SwappedArrays>(b);
              return Vaxo::ArrayLength(f.names) == 2 && Utf8Of(VArrayElements<VString*>(f.names)[0]) == "ab" &&
                     Utf8Of(VArrayElements<VString*>(f.names)[1]) == "c" && f.next == 7 && Vaxo::ArrayLength(f.numbers) == 0;
          } },
        { "no elements replace a non-empty array with an empty one", "SwappedArrays",
          std::vector<uint8_t>(12, 0),
          [](::MonoBehaviour* b) { s_HeldNumbers = InstanceOf<SwappedArrays>(b)->numbers = Vaxo::NewArrayOf<int32_t>(3); },
          [](::MonoBehaviour* b) {
              // The twelve zero bytes are an empty names array, next = 0 and an empty numbers
              // array. The array of three set up before must give way to a new empty one and not
              // to null.
              const SwappedArrays& f = *InstanceOf<SwappedArrays>(b);
              return f.numbers != nullptr && f.numbers != s_HeldNumbers && Vaxo::ArrayLength(f.numbers) == 0;
          } },
        { "no elements keep an array that is already empty", "SwappedArrays",
          std::vector<uint8_t>(12, 0),
          [](::MonoBehaviour* b) { s_HeldNumbers = InstanceOf<SwappedArrays>(b)->numbers = Vaxo::NewArrayOf<int32_t>(0); },
          [](::MonoBehaviour* b) { return InstanceOf<SwappedArrays>(b)->numbers == s_HeldNumbers; } },
    };
    for (const SwappedFieldCase& testCase : cases)
    {
        ::MonoBehaviour* behaviour = NewScriptBehaviour(testCase.className);
        if (testCase.prepare != nullptr)
            testCase.prepare(behaviour);
        // Ending exactly at the data's length shows that the padding was consumed too.
        EXPECT_EQ(ReadScriptFieldsSwapped(behaviour, testCase.bytes), testCase.bytes.size()) << testCase.what;
        EXPECT_TRUE(testCase.check(behaviour)) << testCase.what;
        Object::DestroyAndFree(behaviour);
    }
}

// The object's stored bytes re-encoded big-endian by the data builder from its decoded description.
std::vector<uint8_t> BigEndianCopy(::MonoBehaviour& behaviour, const dynamic_array<uint8_t>& native)
{
    // One tree drives both steps, so decoding and encoding agree on fields and padding, and only
    // the byte order of the result differs.
    TypeTree tree;
    BuildTypeTree(behaviour, tree, 0);
    // The decoded description is allocated from this document, so the document is declared first
    // and outlives it.
    rapidjson::Document document;
    rapidjson::Value description;
    std::string error;
    std::vector<uint8_t> bigEndian;
    EXPECT_TRUE(StoredValueCodec::Decode(TypeTreeCursor(&tree, 0), native.data(), native.size(), description, document.GetAllocator(), error)) << error;
    // The argument true asks for big-endian output. If either step fails, the test is marked as
    // failed but goes on, and the caller's size check stops it when the result has the wrong
    // length.
    EXPECT_TRUE(StoredValueCodec::Encode(TypeTreeCursor(&tree, 0), description, true, bigEndian, error)) << error;
    return bigEndian;
}

dynamic_array<uint8_t> NativeBytesOf(::MonoBehaviour& behaviour)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    WriteObjectToBytes(behaviour, bytes, 0);
    return bytes;
}

// The golden script written big-endian reads into the same values as its native file.
TEST(ScriptSerializationSwappedRead, TheGoldenScriptWrittenBigEndianReadsEqualToItsNativeFile)
{
    ::MonoBehaviour* target = NewScriptBehaviour("PrivateFields");
    ::MonoBehaviour* golden = NewScriptBehaviour("Golden");
    FillGolden(*InstanceOf<Golden>(golden), target);
    const dynamic_array<uint8_t> native = NativeBytesOf(*golden);
    const std::vector<uint8_t> bigEndian = BigEndianCopy(*golden, native);
    ASSERT_EQ(bigEndian.size(), native.size());
    // Guards the test itself: if both encodings were equal, the swapped read would prove nothing.
    EXPECT_FALSE(std::equal(bigEndian.begin(), bigEndian.end(), native.begin()));

    ::MonoBehaviour* fromNative = NewScriptBehaviour("Golden");
    ASSERT_TRUE(ReadObjectFromBytes(*fromNative, native, 0));
    ::MonoBehaviour* fromSwapped = NewScriptBehaviour("Golden");
    // Unlike the tests above, this reads the complete object, the behaviour's own fields included.
    MemoryBlockReader stream(bigEndian.data(), bigEndian.size());
    SwappedStreamReadTransfer read(stream, kTransferNoOptions, kMemBaseObject);
    fromSwapped->VirtualTransfer(read);
    EXPECT_FALSE(stream.HasFailed());
    EXPECT_EQ(stream.GetPosition(), bigEndian.size());

    // Both results are written out again and compared as bytes, which covers all stored fields at
    // once. The reference is the native read and not golden itself, because reading ends the text
    // at its zero byte: "a\0b" comes back as "a", so golden's own bytes would differ.
    const dynamic_array<uint8_t> nativeRead = NativeBytesOf(*fromNative);
    const dynamic_array<uint8_t> swappedRead = NativeBytesOf(*fromSwapped);
    ASSERT_EQ(swappedRead.size(), nativeRead.size());
    for (size_t i = 0; i < nativeRead.size(); ++i)
        ASSERT_EQ(swappedRead[i], nativeRead[i]) << "at byte " << i << " of " << nativeRead.size();
    EXPECT_EQ(InstanceOf<Golden>(fromSwapped)->precise, 2.5);
    EXPECT_EQ(InstanceOf<Golden>(fromSwapped)->target, InstanceOf<Golden>(golden)->target);
    // The target goes last, after the behaviours that refer to it.
    for (::MonoBehaviour* made : { fromSwapped, fromNative, golden, target })
        Object::DestroyAndFree(made);
}
}
