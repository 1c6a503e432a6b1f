/*
 * Checks the script side of web requests: methods, header rules, form encoding, address
 * completion, response headers and the factory functions. Most tests build a request, read its
 * settings back and dispose of it without sending. The response header test is the exception and
 * runs a real exchange with the loopback server. Invalid input is expected to raise a managed
 * exception, whose type and sometimes message are compared.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "Platform/Vaxo/VaxoDictionary.h"
#include "Platform/Vaxo/VaxoUri.h"
#include "ScriptingAPI/Networking/WebRequestUrl.h"
#include "RaisedException.h"
#include "ScriptingTestWorld.h"
#include "TestSupport/LoopbackHttpServer.h"
#include "WebRequestScriptSupport.h"

namespace scriptingtests
{
using WebRequestApiTest = ScriptWebRequestTest;

TEST_F(WebRequestApiTest, MethodNamesAreUpperCasedAndStandardOnesStoredAsValues)
{
    QuorlWebRequest* request = QuorlWebRequest::New();
    request->set_method(ManagedText("post"));
    // The name was given in lower case, yet it is stored as the number for POST and reads back in
    // capitals.
    EXPECT_EQ(request->InternalGetMethod(), 1);
    EXPECT_EQ(TextOf(request->get_method()), "POST");
    request->set_method(ManagedText("patch"));
    EXPECT_EQ(request->InternalGetMethod(), 4);
    EXPECT_EQ(TextOf(request->get_method()), "PATCH");
    // Empty and null names are refused with the same exception, and the check after them shows
    // that the earlier PATCH is left in place.
    EXPECT_EQ(Raised([&] { request->set_method(ManagedText("")); }).first, "ArgumentException");
    EXPECT_EQ(Raised([&] { request->set_method(nullptr); }).first, "ArgumentException");
    EXPECT_EQ(TextOf(request->get_method()), "PATCH");
    request->set_method(ManagedText("head"));
    EXPECT_EQ(TextOf(request->get_method()), "HEAD");
    request->Dispose();
}

TEST_F(WebRequestApiTest, HeaderChecksRejectControlsSpacesAndSystemNames)
{
    struct Case
    {
        const char* name;
        const char* value;
        bool accepted;
    };
    // After the accepted row, each case breaks a rule: a tab or delete character in the value, a
    // space in the name, a "Proxy-" or "sec-" prefix, a name kept for the system, or an empty name
    // or value.
    const Case cases[] = {
        { "X-Custom", "some value", true },
        { "X-Custom", "tab\there", false },
        { "X-Custom", "del\x7f", false },
        { "X Custom", "v", false },
        { "Proxy-X", "v", false },
        { "sec-fetch-mode", "v", false },
        { "Content-Length", "3", false },
        { "User-Agent", "bot", false },
        { "", "v", false },
        { "X-Empty", "", false },
    };
    for (const Case& c : cases)
    {
        // Each row needs a fresh request. Otherwise "X-Custom" stored by the first row would still
        // be found when the second is refused.
        QuorlWebRequest* request = QuorlWebRequest::New();
        const auto raised = Raised([&] { request->SetRequestHeaderChecked(ManagedText(c.name), ManagedText(c.value)); });
        // Raised gives an empty type name when nothing was raised, which here stands for
        // acceptance.
        EXPECT_EQ(raised.first.empty(), c.accepted) << c.name << ": " << raised.second;
        if (!c.accepted)
        {
            EXPECT_EQ(raised.first, "ArgumentException") << c.name;
        }
        // A refused header must not have been stored before the exception was raised.
        VString* stored = request->GetRequestHeader(ManagedText(c.name));
        EXPECT_EQ(stored != nullptr, c.accepted) << c.name;
        request->Dispose();
    }
    // The checks themselves answer false for null instead of raising.
    EXPECT_FALSE(QuorlWebRequest::CheckHeaderName(nullptr));
    EXPECT_FALSE(QuorlWebRequest::CheckHeaderValue(nullptr));
}

TEST_F(WebRequestApiTest, FormBoundariesAreFortyLettersAndDigits)
{
    // Repeated because one good boundary says little about the next.
    for (int round = 0; round < 50; ++round)
    {
        const std::string boundary = BytesOf(QuorlWebRequest::MakeFormBoundary());
        ASSERT_EQ(boundary.size(), 40u);
        // The cast matters because isalnum is undefined for negative char values.
        for (char c : boundary)
            ASSERT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << boundary;
    }
}

TEST_F(WebRequestApiTest, FormFieldsJoinEscapedPairsInInsertionOrder)
{
    auto* fields = Vaxo::NewDictionary<VString*, VString*>();
    // With no fields the body is empty, without a stray separator.
    EXPECT_EQ(BytesOf(QuorlWebRequest::EncodeFormFields(fields)), "");
    fields->Add(ManagedText("name"), ManagedText("J\xC3\xA9r\xC3\xB4me & co"));
    fields->Add(ManagedText("score"), ManagedText("42"));
    // Spaces become "%20" and hex digits are capitals here, unlike the "+" and lower-case digits
    // of WWWEscaper::URLEncode. The ampersand inside the value becomes "%26", so the one left in
    // the body separates the two pairs.
    EXPECT_EQ(BytesOf(QuorlWebRequest::EncodeFormFields(fields)), "name=J%C3%A9r%C3%B4me%20%26%20co&score=42");
    // The data-string escaping keeps its limits: null and over-long texts raise.
    EXPECT_EQ(Raised([] { Vaxo::EscapeUriDataString(nullptr); }).first, "ArgumentNullException");
    // The limit lies between these two lengths: 32767 characters raise, while 32766 below are
    // accepted.
    EXPECT_EQ(Raised([] { Vaxo::EscapeUriDataString(ManagedText(std::string(32767, 'a'))); }).first, "UriFormatException");
    VString* longest = ManagedText(std::string(32766, 'a'));
    // Compares pointers, not text: with nothing to escape, the same string object comes back.
    EXPECT_EQ(Vaxo::EscapeUriDataString(longest), longest);
}

TEST_F(WebRequestApiTest, UrlsAreCompletedAgainstTheDefaultBase)
{
    const std::pair<const char*, const char*> cases[] = {
        { "//h.example/p", "http://h.example/p" },
        { "/p/q?x=1", "http://localhost/p/q?x=1" },
        { "h.example:8080/p", "http://h.example:8080/p" },
        { "localhost:8080", "http://localhost:8080/" },
        { "docs/readme", "http://localhost/docs/readme" },
        { "../up/./here", "http://localhost/up/here" },
        { "HTTPS://Mixed.Example/Path", "https://mixed.example/Path" },
        { "http://127.0.0.1:5/a b", "http://127.0.0.1:5/a%20b" },
        { "file:///tmp/x.txt", "file:///tmp/x.txt" },
    };
    for (const auto& [given, expected] : cases)
        EXPECT_EQ(TextOf(QuorlEngine::Networking::NormalizeWebRequestUrl(ManagedText(given))), expected) << given;
    // The bracket of the IPv6 host is never closed.
    const auto unparseable = Raised([] { QuorlEngine::Networking::NormalizeWebRequestUrl(ManagedText("http://[::1/x")); });
    EXPECT_EQ(unparseable.first, "UriFormatException");
    EXPECT_EQ(unparseable.second, "Invalid URI: The hostname could not be parsed.");
    // Same exception family, so the message is compared to show that the port, not the host, was
    // found at fault.
    EXPECT_EQ(Raised([] { QuorlEngine::Networking::NormalizeWebRequestUrl(ManagedText("http://h:port/")); }).second,
              "Invalid URI: Invalid port specified.");
    EXPECT_EQ(Raised([] { QuorlEngine::Networking::NormalizeWebRequestUrl(nullptr); }).first, "ArgumentNullException");
}

TEST_F(WebRequestApiTest, ResponseHeadersComeBackAsADictionary)
{
    LoopbackHttpServer server;
    server.Server().Get("/headers", [](const httplib::Request&, httplib::Response& response) {
        response.set_header("X-First", "one");
        response.set_header("X-Second", "two");
        response.set_content("body", "text/plain");
    });
    QuorlWebRequest* request = QuorlWebRequest::NewGetRequest(ManagedText(server.URL("/headers")));
    // Before the request is sent there are no headers, and the result is null, not an empty
    // dictionary.
    EXPECT_EQ(request->GetAllResponseHeaders(), nullptr);
    request->Send();
    ASSERT_TRUE(RunWebRequestUntilDone(request));
    VDictionary<VString*, VString*>* headers = request->GetAllResponseHeaders();
    // Stops the test here, as the lookups below would go through a null pointer.
    ASSERT_NE(headers, nullptr);
    EXPECT_EQ(TextOf(headers->get_Item(ManagedText("X-First"))), "one");
    EXPECT_EQ(TextOf(headers->get_Item(ManagedText("X-Second"))), "two");
    // This header comes from set_content, not from set_header.
    EXPECT_EQ(TextOf(headers->get_Item(ManagedText("Content-Type"))), "text/plain");
    // The single lookup ignores case: the server sent "X-First".
    EXPECT_EQ(TextOf(request->GetResponseHeader(ManagedText("x-first"))), "one");
    request->Dispose();
}

TEST_F(WebRequestApiTest, FactoriesSetMethodsAndHandlers)
{
    // Nothing is sent in this test, so no server has to listen at this address.
    const char* url = "http://127.0.0.1:9/";
    struct Case
    {
        const char* name;
        QuorlWebRequest* request;
        const char* method;
        bool download;
        bool upload;
    };
    auto* fields = Vaxo::NewDictionary<VString*, VString*>();
    fields->Add(ManagedText("a"), ManagedText("b"));
    // The requests are created while the table is built, and the loop disposes of each one after
    // its checks. The two flags say which handlers a factory attaches: GET only receives, DELETE
    // and HEAD have neither, and the PUT and POST forms have both.
    const Case cases[] = {
        { "get", QuorlWebRequest::NewGetRequest(ManagedText(url)), "GET", true, false },
        { "fixed", QuorlWebRequest::NewFixedMethodRequest(ManagedText(url)), "DELETE", false, false },
        { "head", QuorlWebRequest::NewHeadRequest(ManagedText(url)), "HEAD", false, false },
        { "put bytes", QuorlWebRequest::NewPutRequest(ManagedText(url), ManagedBytes("xyz")), "PUT", true, true },
        { "put text", QuorlWebRequest::NewPutRequest(ManagedText(url), ManagedText("xyz")), "PUT", true, true },
        { "post text", QuorlWebRequest::NewPostRequest(ManagedText(url), ManagedText("a b")), "POST", true, true },
        { "post fields", QuorlWebRequest::NewPostRequest(ManagedText(url), fields), "POST", true, true },
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(TextOf(c.request->get_method()), c.method) << c.name;
        EXPECT_EQ(c.request->get_downloadHandler() != nullptr, c.download) << c.name;
        EXPECT_EQ(c.request->get_uploadHandler() != nullptr, c.upload) << c.name;
        // A factory must hand back a request that has not been started, so the caller can still
        // change it.
        EXPECT_TRUE(c.request->get_isModifiable()) << c.name;
        c.request->Dispose();
    }
}
}
