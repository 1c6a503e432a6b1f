#pragma once
#include <string>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

// A description's text as a document; a test fails when the text is no JSON.
inline rapidjson::Document ParsedDescription(const std::string& json)
{
    rapidjson::Document document;
    document.Parse(json.c_str());
    EXPECT_FALSE(document.HasParseError()) << json;
    return document;
}
