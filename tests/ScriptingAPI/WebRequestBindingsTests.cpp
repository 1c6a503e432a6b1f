/*
 * Drives script-side web requests against a local HTTP server and checks what the managed wrappers
 * return or raise while unsent, in flight, finished and disposed. The fixture starts the request
 * system and adds two routes; a test then builds a request through its wrapper, sends it and runs
 * the main-thread updates until it is done. Refusals are compared as exception type plus exact
 * message, so rewording a message breaks a test. The last test turns to the garbage collector and
 * follows the handle by which a native download handler keeps its managed wrapper alive.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Platform/Vaxo/VaxoGCHandle.h"
#include "Platform/Vaxo/VaxoHeap.h"
#include "Runtime/Network/WebRequest/DownloadHandler.h"
#include "Runtime/Network/WebRequest/UploadHandler.h"
#include "ScriptingAPI/Networking/WebRequestHandlers.h"
#include "RaisedException.h"
#include "ScriptingTestWorld.h"
#include "TestSupport/LoopbackHttpServer.h"
#include "WebRequestScriptSupport.h"

namespace scriptingtests
{
namespace
{
using Outcome = std::pair<std::string, std::string>;

class WebRequestBindingsTest : public ScriptWebRequestTest
{
protected:
    void SetUp() override
    {
        // The base set-up registers the bindings and starts the request system, which has to
        // happen before a test creates its first request.
        ScriptWebRequestTest::SetUp();
        server.Server().Get("/ok", [](const httplib::Request&, httplib::Response& response) { response.set_content("fine", "text/plain"); });
        // This route redirects to itself, so a request for it can never reach a final response and
        // runs into whatever redirect limit it has.
        server.Server().Get("/loop", [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/loop"); });
    }

    // A request that has been sent and has finished.
    QuorlWebRequest* SentRequest()
    {
        // The caller gets the request undisposed and has to dispose of it.
        QuorlWebRequest* request = QuorlWebRequest::NewGetRequest(ManagedText(server.URL("/ok")));
        request->Send();
        // EXPECT rather than ASSERT, because ASSERT returns without a value and so does not
        // compile in a function that returns a pointer. After a timeout the caller still receives
        // the request.
        EXPECT_TRUE(RunWebRequestUntilDone(request));
        return request;
    }

    // A member of the fixture, which GoogleTest destroys after TearDown, so the server is still
    // there while the request system shuts down.
    LoopbackHttpServer server;
};
}

// All the cases run on one finished request. Each call has to be refused before it changes
// anything, which the reads after the loop confirm: URL, method, response code and body are still
// those of the original GET.
TEST_F(WebRequestBindingsTest, ChangesToASentRequestRaiseWithTheirOwnMessage)
{
    // Only the exception type is taken from here; the message comes from each case.
    const Outcome sent { "InvalidOperationException", "" };
    struct Case
    {
        // Printed when the case fails, since the loop's line number alone would not tell which
        // case it was.
        const char* what;
        // Takes the request as a parameter because the table is built before the request exists.
        std::function<void(QuorlWebRequest*)> call;
        std::string message;
    };
    const std::vector<Case> cases = {
        { "url", [](QuorlWebRequest* r) { r->set_url(ManagedText("http://example.invalid/")); },
          "QuorlWebRequest has already been sent and its URL cannot be altered" },
        { "begin", [](QuorlWebRequest* r) { r->Send(); }, "QuorlWebRequest has already been sent; cannot begin sending the request again" },
        { "method", [](QuorlWebRequest* r) { r->set_method(ManagedText("POST")); },
          "QuorlWebRequest has already been sent and its request method can no longer be altered" },
        { "custom method", [](QuorlWebRequest* r) { r->set_method(ManagedText("PATCH")); },
          "QuorlWebRequest has already been sent and its request method can no longer be altered" },
        { "100-continue", [](QuorlWebRequest* r) { r->set_useHttpContinue(false); },
          "QuorlWebRequest has already been sent and its 100-Continue setting cannot be altered" },
        { "chunked", [](QuorlWebRequest* r) { r->set_chunkedTransfer(false); },
          "QuorlWebRequest has already been sent and its chunked transfer encoding setting cannot be altered" },
        { "redirect limit", [](QuorlWebRequest* r) { r->set_redirectLimit(3); },
          "QuorlWebRequest has already been sent and its redirect limit cannot be altered" },
        { "header", [](QuorlWebRequest* r) { r->SetRequestHeaderChecked(ManagedText("X-Test"), ManagedText("1")); },
          "QuorlWebRequest has already been sent and its request headers cannot be altered" },
        { "upload handler", [](QuorlWebRequest* r) { r->set_uploadHandler(nullptr); },
          "QuorlWebRequest has already been sent; cannot modify the upload handler" },
        { "download handler", [](QuorlWebRequest* r) { r->set_downloadHandler(nullptr); },
          "QuorlWebRequest has already been sent; cannot modify the download handler" },
    };
    QuorlWebRequest* request = SentRequest();
    for (const Case& c : cases)
        EXPECT_EQ(Raised([&] { c.call(request); }), Outcome(sent.first, c.message)) << c.what;
    EXPECT_EQ(TextOf(request->get_url()), server.URL("/ok"));
    EXPECT_EQ(TextOf(request->get_method()), "GET");
    EXPECT_EQ(request->get_responseCode(), 200);
    EXPECT_EQ(TextOf(request->get_downloadHandler()->get_text()), "fine");
    request->Dispose();
}

TEST_F(WebRequestBindingsTest, RedirectLimitAndSystemHeadersAreChecked)
{
    QuorlWebRequest* request = QuorlWebRequest::New();
    // The limit is inclusive: 129 is refused with an exception, while 128 is accepted and read
    // back unchanged.
    EXPECT_EQ(Raised([&] { request->set_redirectLimit(129); }),
              Outcome("ArgumentException", "Cannot set a redirect limit higher than 128 redirects"));
    request->set_redirectLimit(128);
    EXPECT_EQ(request->get_redirectLimit(), 128);
    // The native rules still apply beneath the managed checks.
    EXPECT_EQ(Raised([&] { request->InternalSetRequestHeader(ManagedText("Host"), ManagedText("example.com")); }),
              Outcome("InvalidOperationException", "Cannot override system-specified headers"));
    // The refused header left nothing behind: reading it gives null, not an empty string.
    EXPECT_EQ(request->GetRequestHeader(ManagedText("Host")), nullptr);
    request->Dispose();
}

TEST_F(WebRequestBindingsTest, ErrorIsNullWhileRunningAndNamesTheFailureAfter)
{
    // The handler blocks on this gate on the server's side, so the request is certainly still in
    // flight when the checks after Send run. Without it a fast reply could finish first and the
    // test would prove nothing about a running request.
    TestGate& release = server.MakeGate();
    server.Server().Get("/held", [&release](const httplib::Request&, httplib::Response& response) {
        release.Wait();
        response.set_content("late", "text/plain");
    });
    QuorlWebRequest* held = QuorlWebRequest::NewGetRequest(ManagedText(server.URL("/held")));
    held->Send();
    EXPECT_EQ(held->get_error(), nullptr);
    EXPECT_FALSE(held->get_isModifiable());
    // Has to come before the wait: with the gate shut, the loop below would run to its time limit
    // and the assertion would fail.
    release.Open();
    ASSERT_TRUE(RunWebRequestUntilDone(held));
    EXPECT_EQ(held->get_error(), nullptr);
    EXPECT_FALSE(held->get_isError());

    QuorlWebRequest* looping = QuorlWebRequest::NewGetRequest(ManagedText(server.URL("/loop")));
    // A small limit ends the endless redirect quickly. The failure appears as an error on the
    // finished request, not as an exception from Send.
    looping->set_redirectLimit(2);
    looping->Send();
    ASSERT_TRUE(RunWebRequestUntilDone(looping));
    EXPECT_TRUE(looping->get_isError());
    EXPECT_EQ(TextOf(looping->get_error()), "Redirect limit exceeded");
    held->Dispose();
    looping->Dispose();
}

// Null and an empty array are different inputs: null makes a handler with a length of zero, while
// an array of no bytes is refused.
TEST_F(WebRequestBindingsTest, RawUploadHandlersNeedDataOrNone)
{
    EXPECT_EQ(Raised([] { UploadHandlerRaw::New(ManagedBytes("")); }),
              Outcome("ArgumentException", "Cannot create a data handler without payload data"));
    UploadHandlerRaw* empty = UploadHandlerRaw::New(nullptr);
    ASSERT_NE(empty->m_NativePtr, nullptr);
    // The leading :: picks the native class over the scripting class of the same name that this
    // namespace imports. The pointer is read as the base class first and then narrowed, the same
    // base type the content type check below uses.
    EXPECT_EQ(static_cast<::UploadHandlerRaw*>(static_cast<::UploadHandler*>(empty->m_NativePtr))->GetLength(), 0u);
    UploadHandlerRaw* full = UploadHandlerRaw::New(ManagedBytes("abc"));
    full->set_contentType(ManagedText("text/plain"));
    EXPECT_EQ(static_cast<::UploadHandler*>(full->m_NativePtr)->GetContentType(), "text/plain");
    empty->Dispose();
    full->Dispose();
    EXPECT_EQ(Raised([&] { full->set_contentType(ManagedText("x")); }),
              Outcome("NullReferenceException", "UploadHandlerRaw has already been destroyed"));
}

// The request is never sent, so its address is never contacted. Reads, writes and actions alike
// must give the same exception once the request is disposed.
TEST_F(WebRequestBindingsTest, EveryMemberOfADisposedRequestRaises)
{
    QuorlWebRequest* request = QuorlWebRequest::New(ManagedText("http://127.0.0.1:1/"));
    request->Dispose();
    const Outcome destroyed { "NullReferenceException", "QuorlWebRequest has already been destroyed" };
    const std::vector<std::function<void()>> calls = {
        [&] { request->get_url(); },
        [&] { request->set_url(ManagedText("http://a.example/")); },
        [&] { request->get_method(); },
        [&] { request->Send(); },
        [&] { request->Abort(); },
        [&] { request->get_error(); },
        [&] { request->get_responseCode(); },
        [&] { request->get_isDone(); },
        [&] { request->get_downloadHandler(); },
        [&] { request->GetResponseHeader(ManagedText("a")); },
        [&] { request->GetAllResponseHeaders(); },
        [&] { request->get_redirectLimit(); },
    };
    // The printed index is the zero-based place in the list; "call 3" is Send.
    for (size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(Raised(calls[i]), destroyed) << "call " << i;
    request->Dispose();   // a second dispose does nothing
}

// The getter returns the very same wrapper object, not a new one around the same native handler.
TEST_F(WebRequestBindingsTest, ARequestHandsBackTheWrapperItWasGivenUntilTheWrapperIsDestroyed)
{
    QuorlWebRequest* request = QuorlWebRequest::New();
    UploadHandlerRaw* upload = UploadHandlerRaw::New(ManagedBytes("body"));
    request->set_uploadHandler(upload);
    EXPECT_EQ(request->get_uploadHandler(), upload);
    upload->Dispose();
    // The request still refers to the disposed handler, so the getter raises instead of returning
    // null. The message names the base type UploadHandler, although the object is an
    // UploadHandlerRaw.
    EXPECT_EQ(Raised([&] { request->get_uploadHandler(); }), Outcome("NullReferenceException", "UploadHandler has already been destroyed"));
    // The handler was already disposed by hand, so the request is told to leave it alone.
    request->disposeUploadHandlerOnDispose = false;
    request->Dispose();
}

namespace
{
// A weak handle to a new buffer handler's wrapper, made in a frame of its own so no stack slot of
// the test keeps the wrapper reachable.
[[gnu::noinline]] GCHandleId NewWeaklyHeldDownloadWrapper()
{
    // A weak handle does not keep its target alive, so if the wrapper survives a collection,
    // something else must be holding it.
    return Vaxo::NewGCHandle(DownloadHandlerBuffer::New(), kGCHandleWeak);
}

// Collections with the finalizers they queue run in between.
[[gnu::noinline]] void CollectWithFinalizers()
{
    Vaxo::CollectGarbage();
    Vaxo::RunPendingFinalizers();
    // An object with a finalizer outlives the collection that queues it, so only a later pass can
    // reclaim it.
    Vaxo::CollectGarbage();
}
}

TEST_F(WebRequestBindingsTest, AHandlerPinsItsWrapperUntilItsDestroyCall)
{
    const GCHandleId weak = NewWeaklyHeldDownloadWrapper();
    CollectWithFinalizers();
    // The target of a weak handle becomes null once the object is collected, so a non-null result
    // shows that the wrapper was kept.
    auto* survivor = reinterpret_cast<DownloadHandlerBuffer*>(Vaxo::GetGCHandleTarget(weak));
    ASSERT_NE(survivor, nullptr);
    auto* native = static_cast<::DownloadHandler*>(survivor->m_NativePtr);
    // Copied out now because Dispose clears the wrapper's native pointer, after which the handle
    // could no longer be read from the native object.
    const GCHandleId pin = native->GetWrapperHandle();
    ASSERT_TRUE(Vaxo::IsGCHandleInUse(pin));
    EXPECT_EQ(Vaxo::GetGCHandleTarget(pin), survivor);

    // The destroy call drops the pin: nothing native holds the wrapper any more, so the collector
    // may reclaim it (whether it does at once depends on what its conservative scan still sees).
    survivor->Dispose();
    EXPECT_FALSE(Vaxo::IsGCHandleInUse(pin));
    EXPECT_EQ(survivor->m_NativePtr, nullptr);
    // This handle was made by the test, and disposing the wrapper does not free it.
    Vaxo::FreeGCHandle(weak);
}
}
