/*
 * Checks the path from a JSON description to the stored bytes of objects, mostly with
 * FieldKindsProbe, whose expected bytes come from FieldKindsBytes or from writing a fresh object.
 * Description wraps object text in a file description and Describe parses it and hands it to
 * DataBuilder::Describe, giving objects whose bytes can be compared. The codec is also run alone,
 * from bytes to JSON and back. Bad descriptions go through DataBuilder::BuildFromJson instead,
 * since it takes raw text and so also meets JSON that does not parse.
 */
#include <gtest/gtest.h>

#include "Runtime/Serialize/Fixtures/ProbeValues.h"
#include "Runtime/Serialize/Transfer/ObjectBytes.h"
#include "Runtime/Serialize/TypeTree/TypeTreeBuilder.h"
#include "Tools/DataBuilder/DataBuilder.h"
#include "Tools/DataBuilder/StoredValueCodec.h"

using namespace probes;

namespace
{
// Must stay equal to the 42 given as m_FileID in kFieldKindsFields: the expected bytes are made
// from this constant, the described ones from that text.
constexpr InstanceID kTarget = 42;

// FillFieldKinds's values, as a description names them.
const char* const kFieldKindsFields = R"({
    "m_Enabled": true, "m_Layer": 127, "m_Depth": -2, "m_Bias": -3, "m_Letter": 113,
    "m_Count": 16909060, "m_Mask": 2695938256, "m_Flags16": 48879, "m_Big": -5,
    "m_Huge": 1234605616436508552, "m_Ratio": 1.5, "m_Precise": 2.25, "m_Name": "abc", "m_Tag": "Base",
    "m_Weights": [0.5, -1.0], "m_Labels": ["x", ""], "m_Ids": [1, 3],
    "m_Container": [{"first": "ab", "second": {"preloadIndex": 2, "preloadSize": 3,
                                                "asset": {"m_FileID": 42, "m_PathID": 0}}}],
    "m_Pair": {"first": 7, "second": 0.25}, "m_Target": {"m_FileID": 42, "m_PathID": 0}, "m_Links": [],
    "m_StreamData": {"offset": 16, "size": 32, "path": "res"}, "m_Blob": [1, 2, 3]})";

// The body is pasted between the array's brackets as it stands, so a caller can pass several
// objects separated by commas, as the duplicate path ID case does.
std::string Description(const std::string& objectBody, bool bigEndian = false)
{
    return std::string("{\"bigEndian\":") + (bigEndian ? "true" : "false") + ",\"objects\":[" + objectBody + "]}";
}

// For well-formed JSON only: a parse error fails the test here, so that a typing slip in a test's
// text is not taken for a refusal by DataBuilder.
bool Describe(const std::string& json, SerializedFileDescription& description, std::string& error)
{
    rapidjson::Document document;
    document.Parse(json.c_str());
    EXPECT_FALSE(document.HasParseError());
    return DataBuilder::Describe(document, description, error);
}

// The same description is built twice, differing only in its bigEndian flag, and compared with the
// probe's bytes for that order. The class is given by name, so the class ID and the entry in types
// show that the name was resolved.
TEST(DataBuilder, ObjectBytesAreTheClassesOwnStoredFormInEitherByteOrder)
{
    for (bool bigEndian : {false, true})
    {
        SerializedFileDescription description;
        std::string error;
        ASSERT_TRUE(Describe(Description(std::string("{\"pathID\":3,\"class\":\"FieldKindsProbe\",\"fields\":") +
                                             kFieldKindsFields + "}",
                                         bigEndian),
                             description, error))
            << error;
        ASSERT_EQ(description.objects.size(), 1u);
        EXPECT_EQ(description.objects[0].bytes, FieldKindsBytes(kTarget, bigEndian)) << bigEndian;
        EXPECT_EQ(description.objects[0].classID, FieldKindsProbe::kClassID);
        EXPECT_EQ(description.types.count(FieldKindsProbe::kClassID), 1u);
    }
}

// The description has no "fields" at all. The expected bytes come from serializing a newly
// constructed probe, so a changed default in the class needs no change here.
TEST(DataBuilder, UnnamedFieldsKeepTheDefaultsOfANewObject)
{
    SerializedFileDescription description;
    std::string error;
    ASSERT_TRUE(Describe(Description("{\"pathID\":1,\"class\":\"FieldKindsProbe\"}"), description, error)) << error;
    FieldKindsProbe fresh(kMemBaseObject);
    dynamic_array<uint8_t> expected;
    WriteObjectToBytes(fresh, expected, kTransferReadWriteFromSerializedFile);
    EXPECT_EQ(description.objects[0].bytes, std::vector<uint8_t>(expected.begin(), expected.end()));
}

// The type tree built from a probe is all the codec gets to know of the layout, so a field lost or
// misread in either direction shows up as a difference in the bytes.
TEST(DataBuilder, DecodeThenEncodeGivesTheSameBytes)
{
    TypeTree tree;
    FieldKindsProbe probe(kMemBaseObject);
    BuildTypeTree(probe, tree, kTransferNoOptions);
    const std::vector<uint8_t> bytes = FieldKindsBytes(kTarget);
    // Lends its allocator to the decoded value, so it has to live as long as the value is used.
    rapidjson::Document document;
    rapidjson::Value value;
    std::string error;
    ASSERT_TRUE(StoredValueCodec::Decode(TypeTreeCursor(&tree, 0), bytes.data(), bytes.size(), value, document.GetAllocator(), error)) << error;
    std::vector<uint8_t> encoded;
    ASSERT_TRUE(StoredValueCodec::Encode(TypeTreeCursor(&tree, 0), value, false, encoded, error)) << error;
    EXPECT_EQ(encoded, bytes);
    // Two bytes short, the data ends before the tree's last field is complete, and decoding must
    // report that instead of returning a partial value.
    EXPECT_FALSE(StoredValueCodec::Decode(TypeTreeCursor(&tree, 0), bytes.data(), bytes.size() - 2, value,
                                          document.GetAllocator(), error));
}

// Messages are matched as fragments, so a case may leave out the object's prefix or the end of a
// range. Where the prefix is given, it is part of what is checked.
TEST(DataBuilder, DescriptionErrorsNameTheirPlace)
{
    struct Case
    {
        std::string json;
        const char* message;
    };
    const Case cases[] = {
        {"{\"objects\":[", "JSON error at offset"},
        {"{\"objects\":[\n  {\"pathID\" 1}]}", "2:13: JSON error at offset 25"},
        {Description("{\"pathID\":7,\"class\":313,\"fields\":{\"m_Name\":\"Lamp\",\"m_Nmae\":\"x\"}}"), "object with path ID 7 \"Lamp\": unknown field m_Nmae"},
        {"{}", "the description needs an \"objects\" array"},
        {"{\"version\":16,\"objects\":[]}", "unsupported format version"},
        {Description("{\"class\":313}"), "object 0: needs an integer \"pathID\""},
        // Entries that are not objects reach the passes that derive fonts' and textures' fields
        // before the reader names them.
        {"{\"objects\":[8]}", "object 0: needs an integer \"pathID\""},
        {"{\"objects\":[\"Font\"]}", "object 0: needs an integer \"pathID\""},
        {"{\"objects\":[{\"pathID\":1,\"class\":313},[8]]}", "object 1: needs an integer \"pathID\""},
        {Description("{\"pathID\":1,\"class\":\"NoSuchClass\"}"), "object with path ID 1: names no known class"},
        {Description("{\"pathID\":1,\"class\":313,\"fields\":{\"m_Nmae\":\"x\"}}"), "unknown field m_Nmae"},
        {Description("{\"pathID\":1,\"class\":313,\"fields\":{\"m_Layer\":300}}"), "integer out of range for m_Layer (UInt8)"},
        {Description("{\"pathID\":1,\"class\":313,\"fields\":{\"m_Count\":\"x\"}}"), "expected a number for m_Count (int)"},
        {Description("{\"pathID\":1,\"class\":313,\"fields\":{\"m_Pair\":3}}"), "expected an object for m_Pair (pair)"},
        {Description("{\"pathID\":1,\"class\":999}"), "class 999 cannot be produced"},
        {Description("{\"pathID\":1,\"class\":999,\"bytes\":\"abc\"}"), "\"bytes\" must be a hex string"},
        {Description("{\"pathID\":1,\"class\":999,\"bytes\":\"-1\"}"), "object with path ID 1: \"bytes\" must be a hex string"},
        {Description("{\"pathID\":1,\"class\":999,\"bytes\":\"0x\"}"), "object with path ID 1: \"bytes\" must be a hex string"},
        {Description("{\"pathID\":1,\"class\":313},{\"pathID\":1,\"class\":313}"), "object with path ID 1: \"pathID\" 1 is given twice"},
        {Description("{\"pathID\":1,\"class\":313,\"typeID\":4294967296}"), "object with path ID 1: \"typeID\" must be an integer from"},
        {Description("{\"pathID\":1,\"class\":313,\"scriptRef\":{\"fileID\":\"a\"}}"), "object with path ID 1: \"fileID\" must be an integer"},
        {Description("{\"pathID\":1,\"class\":313,\"scriptRef\":3}"), "object with path ID 1: \"scriptRef\" must be an object"},
        {Description("{\"pathID\":1,\"class\":1.5}"), "object with path ID 1: \"class\" must be an integer"},
        {"{\"version\":4294967311,\"objects\":[]}", "\"version\" must be an integer from 0 to 4294967295"},
        {"{\"buildTarget\":-2147483649,\"objects\":[]}", "\"buildTarget\" must be an integer from"},
        {"{\"bigEndian\":1,\"objects\":[]}", "\"bigEndian\" must be true or false"},
        {"{\"engineVersion\":5,\"objects\":[]}", "\"engineVersion\" must be a string"},
        {"{\"externals\":[{\"path\":\"a\",\"guid\":[\"1\",\"2\",\"3\",\"4\"]}],\"objects\":[]}",
         "external 0: \"guid\" must be an array of four unsigned 32-bit integers"},
        {"{\"externals\":[{\"path\":\"a\",\"guid\":[1,2,-3,4]}],\"objects\":[]}", "external 0: \"guid\" must be"},
        {"{\"externals\":[{\"path\":\"a\",\"type\":2147483648}],\"objects\":[]}", "external 0: \"type\" must be an integer"},
        {"{\"externals\":[{}],\"objects\":[]}", "external 0: needs a \"path\" string"},
        {std::string(128, '[') + std::string(128, ']'), "the description needs an \"objects\" array"},
        {std::string(100000, '[') + std::string(100000, ']'), "nested deeper than 128 levels at offset 128"},
        {std::string(100000, '['), "nested deeper than 128 levels at offset 128"},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_FALSE(DataBuilder::BuildFromJson(c.json, bytes, error)) << c.json;
        // The text is cut to 200 characters because the nesting cases are 100000 characters or
        // longer.
        EXPECT_NE(error.find(c.message), std::string::npos) << c.json.substr(0, 200) << " gave: " << error;
    }
}
}
