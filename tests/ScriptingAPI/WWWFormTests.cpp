/*
 * Checks the form bodies that scripts post, from the escaping of single characters up to whole
 * requests. Expected bytes are written out for small cases. Larger bodies are handed to
 * independent parsers, Python's standard library and the loopback HTTP server, and the parts or
 * pairs they find are compared with what was put in. The last tests drive the managed WWW object
 * through a get, a post and its release.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "Platform/Vaxo/VaxoList.h"
#include "Runtime/Network/WebRequest/UploadHandler.h"
#include "Runtime/Network/WebRequest/WWW.h"
#include "ScriptingAPI/Networking/FormSections.h"
#include "ScriptingAPI/WWW.h"
#include "ScriptingAPI/WWWPostForm.h"
#include "RaisedException.h"
#include "ScriptingTestWorld.h"
#include "TestSupport/LoopbackHttpServer.h"
#include "WebRequestScriptSupport.h"

namespace scriptingtests
{
namespace
{
using QuorlEngine::WWWEscaper;
using QuorlEngine::WWWPostForm;
using QuorlEngine::Networking::MultipartFormSection;

// One part of a multipart body as a parser saw it.
struct ParsedPart
{
    std::string name;
    std::string fileName;
    std::string type;
    std::string data;

    // Compares the four strings in full, so binary data must match byte for byte.
    bool operator==(const ParsedPart&) const = default;
};

// Used by the test framework when a comparison fails. Data is shown as a size because it may hold
// zeros and control bytes.
std::ostream& operator<<(std::ostream& out, const ParsedPart& part)
{
    return out << "{" << part.name << ", " << part.fileName << ", " << part.type << ", " << part.data.size() << " bytes}";
}

// Runs the program with the input's path as its argument and returns what it printed. The program
// stands between single quotes in a shell command, so it must not contain one. If the file or the
// pipe can't be opened the result is empty, which then fails the caller's comparison.
std::string RunPython(const std::string& program, const std::string& input)
{
    // A file of its own: the suite's tests run in parallel processes.
    std::string inputPath = testing::TempDir() + "www_form_input_XXXXXX";
    // Creates the file and writes its unique name over the XXXXXX in place.
    const int descriptor = mkstemp(inputPath.data());
    if (descriptor < 0)
        return {};
    // Only the name is needed from here on; the stream below opens the file again.
    close(descriptor);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // Python reads the file.
    std::ofstream(inputPath, std::ios::binary) << input;
    const std::string command = "python3 -c '" + program + "' " + inputPath;
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        char buffer[4096];
        size_t read;
        while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, read);
        pclose(pipe);
    }
    std::remove(inputPath.c_str());
    return output;
}

// Python's e-mail parser on the body under its content type: one line per part, the four values
// separated by "|" with the data in hexadecimal.
std::vector<ParsedPart> PartsSeenByPython(const std::string& contentType, const std::string& body)
{
    const std::string program =
        "import sys, email.parser\n"
        "raw = open(sys.argv[1], \"rb\").read()\n"
        "message = email.parser.BytesParser().parsebytes(raw)\n"
        "for part in message.get_payload():\n"
        "    data = part.get_payload(decode=True) or b\"\"\n"
        "    print(\"|\".join([part.get_param(\"name\", header=\"content-disposition\") or \"\", part.get_filename() or \"\",\n"
        "                    part.get(\"content-type\", \"\"), data.hex()]))\n";
    // The parser needs the content type to learn the boundary, so it is put before the body as a
    // header with a blank line after it.
    const std::string output = RunPython(program, "Content-Type: " + contentType + "\r\n\r\n" + body);
    std::vector<ParsedPart> parts;
    size_t start = 0;
    while (start < output.size())
    {
        const size_t end = output.find('\n', start);
        const std::string line = output.substr(start, end - start);
        start = end == std::string::npos ? output.size() : end + 1;
        std::vector<std::string> fields;
        size_t from = 0;
        // Collects the fields that end in a bar. The last field has none and is added after the
        // loop, so three bars give four fields.
        for (size_t bar; (bar = line.find('|', from)) != std::string::npos; from = bar + 1)
            fields.push_back(line.substr(from, bar - from));
        fields.push_back(line.substr(from));
        // Lines of another shape are skipped, and the part then shows up as missing in the
        // comparison.
        if (fields.size() != 4)
            continue;
        std::string data;
        // Two hex digits make one byte: "0d0a" becomes a carriage return and a line feed. Hex
        // keeps such bytes from breaking the line format.
        for (size_t i = 0; i + 1 < fields[3].size(); i += 2)
            data += static_cast<char>(std::stoi(fields[3].substr(i, 2), nullptr, 16));
        parts.push_back({ fields[0], fields[1], fields[2], data });
    }
    return parts;
}

// The parts cpp-httplib's multipart parser found in a body posted to the loopback server.
void PartsSeenByServer(QuorlWebRequest* request, LoopbackHttpServer& server, std::vector<ParsedPart>& parsed)
{
    // The handler writes to the caller's vector, which is read after the request has finished. The
    // server keeps parts in a map sorted by field name, so expected lists must be in that order
    // too, as "player" before "save".
    server.Server().Post("/form", [&parsed](const httplib::Request& posted, httplib::Response& response) {
        for (const auto& [key, file] : posted.files)
            parsed.push_back({ file.name, file.filename, file.content_type, file.content });
        response.set_content("ok", "text/plain");
    });
    request->Send();
    EXPECT_TRUE(RunWebRequestUntilDone(request));
}

std::string ContentTypeOf(QuorlWebRequest* request)
{
    // Reads the type from the native handler behind the managed one.
    return static_cast<::UploadHandler*>(request->get_uploadHandler()->m_NativePtr)->GetContentType();
}
}

class WWWFormTest : public ScriptWebRequestTest
{
};

TEST_F(WWWFormTest, EscapingTurnsSpacesAndHighBytesIntoEachForm)
{
    // A space becomes "+", the byte E9 becomes "%e9" with lower-case digits, the slash is escaped
    // and "~" stays.
    EXPECT_EQ(BytesOf(WWWEscaper::URLEncode(ManagedBytes("a b\xE9/~"))), "a+b%e9%2f~");
    // Here a space becomes "_", so a real underscore has to be written as "=5F" to stay distinct.
    // The two UTF-8 bytes of the accented letter are escaped one by one.
    EXPECT_EQ(TextOf(WWWEscaper::QPEncode(ManagedText("caf\xC3\xA9 au_lait"))), "caf=C3=A9_au=5Flait");
    EXPECT_EQ(BytesOf(WWWEscaper::Encode(ManagedBytes("\xE9 "), '=', '_', ManagedBytes(""), true)), "=E9_");
    // The fourth argument lists further characters to escape, which turns "a" into "%61". The
    // space is in that list as well but still becomes "+", so its replacement takes precedence.
    EXPECT_EQ(BytesOf(WWWEscaper::Encode(ManagedBytes("a b"), '%', '+', ManagedBytes(" a"), false)), "%61+b");
    EXPECT_TRUE(WWWEscaper::SevenBitClean(ManagedText("plain name")));
    EXPECT_FALSE(WWWEscaper::SevenBitClean(ManagedText("tab\t")));
    // The digit table decides the case of the result.
    EXPECT_EQ(BytesOf(WWWEscaper::Byte2Hex(0xE9, ManagedBytes("0123456789abcdef"))), "e9");
}

TEST_F(WWWFormTest, FormBodiesForNoEntries)
{
    WWWPostForm* form = WWWPostForm::New();
    EXPECT_EQ(BytesOf(form->get_data()), "");
    EXPECT_EQ(TextOf(form->get_headers()->get_Item(ManagedText("Content-Type"))), "application/x-www-form-urlencoded");
    // The flag alone switches the form to multipart, even with no entries. The body is then just
    // the closing delimiter.
    form->containsFiles = true;
    const std::string boundary = BytesOf(form->boundary);
    EXPECT_EQ(BytesOf(form->get_data()), "\r\n--" + boundary + "--\r\n");
    EXPECT_EQ(TextOf(form->get_headers()->get_Item(ManagedText("Content-Type"))), "multipart/form-data; boundary=\"" + boundary + "\"");
}

TEST_F(WWWFormTest, NamesOutsidePlainAsciiBecomeEncodedWords)
{
    WWWPostForm* form = WWWPostForm::New();
    form->AddField(ManagedText("plain"), ManagedText("1"));
    form->AddField(ManagedText("n\xC3\xA9"), ManagedText("2"));
    // This name is plain ASCII, but "=?" is how an encoded word begins, so it must be encoded as
    // well. Adding binary data also makes the form multipart, which is why names appear as
    // name="..." in the body.
    form->AddBinaryData(ManagedText("odd=?name"), ManagedBytes("3"), ManagedText("f\xC3\xBC.txt"), nullptr);
    const std::string body = BytesOf(form->get_data());
    EXPECT_NE(body.find("name=\"plain\""), std::string::npos);
    EXPECT_NE(body.find("name=\"=?utf-8?Q?n=C3=A9?=\""), std::string::npos);
    EXPECT_NE(body.find("name=\"=?utf-8?Q?odd=3D=3Fname?=\""), std::string::npos);
    EXPECT_NE(body.find("filename=\"=?utf-8?Q?f=C3=BC=2Etxt?=\""), std::string::npos);
}

TEST_F(WWWFormTest, MultipartFormsParseAliveOnTheServerAndInPython)
{
    WWWPostForm* form = WWWPostForm::New();
    form->AddField(ManagedText("player"), ManagedText("Ann"));
    // The length keeps the leading zero byte. The line break with two dashes looks like the start
    // of a delimiter but must stay part of the data.
    const std::string binary("\x00\x01\r\n--\xFF", 7);
    form->AddBinaryData(ManagedText("save"), ManagedBytes(binary), ManagedText("slot1.dat"), ManagedText("application/octet-stream"));
    const std::vector<ParsedPart> expected = {
        { "player", "", "text/plain; charset=utf-8", "Ann" },
        { "save", "slot1.dat", "application/octet-stream", binary },
    };
    // Both the Python check and the request header are held to this value, since a parser can't
    // split the body without the right boundary.
    const std::string contentType = TextOf(form->get_headers()->get_Item(ManagedText("Content-Type")));
    EXPECT_EQ(PartsSeenByPython(contentType, BytesOf(form->get_data())), expected);

    LoopbackHttpServer server;
    QuorlWebRequest* request = QuorlWebRequest::NewPostRequest(ManagedText(server.URL("/form")), form);
    EXPECT_EQ(TextOf(request->GetRequestHeader(ManagedText("Content-Type"))), contentType);
    std::vector<ParsedPart> parsed;
    PartsSeenByServer(request, server, parsed);
    EXPECT_EQ(parsed, expected);
    request->Dispose();
}

TEST_F(WWWFormTest, SectionListsParseAliveOnTheServerAndInPython)
{
    auto* sections = Vaxo::NewList<VObject*>();
    sections->Add(MultipartFormSection::New(ManagedText("level"), ManagedBytes("7")));
    // The data ends in a line break of its own, directly before the one that belongs to the
    // delimiter. A parser must remove just the latter, leaving 6 bytes.
    sections->Add(MultipartFormSection::New(ManagedText("shot"), ManagedBytes(std::string("PNG\0\r\n", 6)), ManagedText("shot.png"), ManagedText("image/png")));
    // The first section was given no content type, so none is expected, unlike a text field of
    // WWWPostForm.
    const std::vector<ParsedPart> expected = {
        { "level", "", "", "7" },
        { "shot", "shot.png", "image/png", std::string("PNG\0\r\n", 6) },
    };
    // One boundary serves the encoded body, the content type and the request below; they would not
    // parse together if it differed.
    VArrayOf<uint8_t>* boundary = QuorlWebRequest::MakeFormBoundary();
    const std::string contentType = "multipart/form-data; boundary=" + BytesOf(boundary);
    std::vector<ParsedPart> seenByPython = PartsSeenByPython(contentType, BytesOf(QuorlWebRequest::EncodeMultipartSections(sections, boundary)));
    ASSERT_EQ(seenByPython.size(), 2u);
    EXPECT_EQ(seenByPython, expected);

    LoopbackHttpServer server;
    QuorlWebRequest* request = QuorlWebRequest::NewPostRequest(ManagedText(server.URL("/form")), sections, boundary);
    // For section lists the type is checked on the upload handler, not in the request headers.
    EXPECT_EQ(ContentTypeOf(request), contentType);
    std::vector<ParsedPart> parsed;
    PartsSeenByServer(request, server, parsed);
    EXPECT_EQ(parsed, expected);
    request->Dispose();
}

TEST_F(WWWFormTest, UrlEncodedFormsDecodeToTheOriginalPairs)
{
    WWWPostForm* form = WWWPostForm::New();
    form->AddField(ManagedText("name"), ManagedText("J\xC3\xA9r\xC3\xB4me & co"));
    // The value holds characters with a meaning in this format: an unescaped "+" would decode to a
    // space, and "=" or "%" could be misread.
    form->AddField(ManagedText("math"), ManagedText("1+1=2; 50%"));
    const std::string program =
        "import sys, urllib.parse\n"
        "for key, value in urllib.parse.parse_qsl(open(sys.argv[1]).read(), keep_blank_values=True):\n"
        "    print(key + \"=\" + value)\n";
    EXPECT_EQ(RunPython(program, BytesOf(form->get_data())), "name=J\xC3\xA9r\xC3\xB4me & co\nmath=1+1=2; 50%\n");
}

TEST_F(WWWFormTest, AManagedWWWGetsAndPostsForms)
{
    LoopbackHttpServer server;
    server.Server().Get("/hello", [](const httplib::Request&, httplib::Response& response) { response.set_content("hello", "text/plain"); });
    server.Server().Post("/echo", [](const httplib::Request& posted, httplib::Response& response) {
        // Sends back the type and body it received, so the client side can check what was posted.
        response.set_content(posted.get_header_value("Content-Type") + "|" + posted.body, "text/plain");
    });
    WWWPostForm* form = WWWPostForm::New();
    form->AddField(ManagedText("score"), ManagedText("12"));
    QuorlEngine::WWW* get = QuorlEngine::WWW::New(ManagedText(server.URL("/hello")));
    QuorlEngine::WWW* post = QuorlEngine::WWW::New(ManagedText(server.URL("/echo")), form);
    // A deadline keeps a stuck transfer from hanging the run; the assertion after the loop then
    // reports it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!(get->get_isDone() && post->get_isDone()) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_TRUE(get->get_isDone() && post->get_isDone());
    EXPECT_EQ(TextOf(get->get_text()), "hello");
    EXPECT_EQ(get->get_error(), nullptr);
    EXPECT_EQ(TextOf(post->get_text()), "application/x-www-form-urlencoded|score=12");
    EXPECT_EQ(TextOf(post->get_url()), server.URL("/echo"));
    get->Dispose();
    post->Dispose();
    // After Dispose the object has no native transfer to ask.
    EXPECT_EQ(Raised([&] { get->get_isDone(); }).first, "NullReferenceException");
}

TEST_F(WWWFormTest, DisposingAManagedWWWTwiceReleasesOnce)
{
    ::WWW* native = ::WWW::Create("file:///nonexistent-quorl-test-file", nullptr, 0, {});
    // A second reference, held by the test, keeps the native object alive after the managed one
    // gives up its own.
    native->Retain();
    auto* www = static_cast<QuorlEngine::WWW*>(Vaxo::NewObject(VClassOf<QuorlEngine::WWW>::Get()));
    // Setting the pointer by hand makes the managed object the holder of the reference that Create
    // returned.
    www->m_Ptr = native;
    www->Dispose();
    EXPECT_EQ(www->m_Ptr, nullptr);
    // The pointer is null by now, so neither this call nor Finalize may release again. An extra
    // release would use up the test's reference and leave the last line with a freed object.
    www->Dispose();
    www->Finalize();
    native->Release();   // the test's own reference is the last
}
}
