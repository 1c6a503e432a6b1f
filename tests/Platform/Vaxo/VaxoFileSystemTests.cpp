/*
 * Exercises the managed file, directory, stream and path classes against real files. The fixture
 * builds a temporary root with a home, a bundle and an outside folder, and makes the first two the
 * application's folders. Tests act through the VSystem classes, then look at the disk with plain
 * POSIX and standard library helpers, so a wrong answer from the tested code cannot hide itself.
 * Raised turns the exception of a call into text for comparison. Memory stream and path text tests
 * need no folders and use the plain VaxoTest fixture.
 */
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "Platform/Vaxo/VaxoFileSystem.h"
#include "Platform/Vaxo/VaxoHeap.h"
#include "Platform/Vaxo/VaxoMemoryStream.h"
#include "Platform/Vaxo/VaxoPath.h"
#include "Platform/Vaxo/VaxoVirtual.h"
#include "Runtime/Core/Files/PlatformFolders.h"
#include "VaxoTestRuntime.h"

namespace
{
// A missing file reads as an empty string, the same as an empty file.
std::string ReadText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The temporary stream closes at the end of the statement, so the text is in the file on return.
// Existing contents are replaced.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

VArrayOf<uint8_t>* Bytes(const std::string& text)
{
    auto* bytes = Vaxo::NewArrayOf<uint8_t>(static_cast<int32_t>(text.size()));
    std::copy(text.begin(), text.end(), VArrayElements<uint8_t>(bytes));
    return bytes;
}

// count must not exceed the array's length; it is not checked here.
std::string TextOf(VArrayOf<uint8_t>* bytes, int32_t count) { return std::string(reinterpret_cast<const char*>(VArrayElements<uint8_t>(bytes)), static_cast<size_t>(count)); }

// Lists what the folder really holds, links and hidden names included, and leaves out only "." and
// "..". The order is whatever readdir gives, so callers compare lists of one name, emptiness or
// the size. A folder that cannot be opened gives an empty list.
std::vector<std::string> RawNames(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* directory = opendir(folder.c_str());
    while (const dirent* entry = directory != nullptr ? readdir(directory) : nullptr)
        if (entry->d_name[0] != '.' || (std::string(entry->d_name) != "." && std::string(entry->d_name) != ".."))
            names.push_back(entry->d_name);
    if (directory != nullptr)
        closedir(directory);
    return names;
}

std::vector<std::string> Strings(VArrayOf<VString*>* array)
{
    std::vector<std::string> texts;
    for (int32_t i = 0; i < array->length; ++i)
        texts.push_back(Vaxo::StringToUtf8(VArrayElements<VString*>(array)[i]));
    return texts;
}

// A home, a bundle and a folder outside both, all under one temporary folder.
class VaxoFileSystemTest : public VaxoTest
{
protected:
    void SetUp() override
    {
        VaxoTest::SetUp();
        // mkdtemp writes the generated name over the six X characters, so this must be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/vaxo-files-XXXXXX";
        m_Root = mkdtemp(pattern);
        m_Home = m_Root + "/home";
        m_Outside = m_Root + "/outside";
        mkdir(m_Home.c_str(), 0755);
        mkdir(m_Outside.c_str(), 0755);
        mkdir((m_Root + "/bundle").c_str(), 0755);
        WriteText(m_Outside + "/secret.txt", "secret");
        WriteText(m_Root + "/bundle/Info.txt", "CFBundleIdentifier: test");
        setenv("QUORL_HOME", m_Home.c_str(), 1);
        // Saved before the setter replaces it, since the bundle path outlives the test and
        // TearDown has to put it back.
        m_SavedBundle = GetApplicationBundlePath();
        SetApplicationBundlePath(m_Root + "/bundle");
        m_Documents = m_Home + "/Documents";
        mkdir(m_Documents.c_str(), 0755);
    }

    void TearDown() override
    {
        SetApplicationBundlePath(m_SavedBundle);
        unsetenv("QUORL_HOME");
        // rm -r removes links themselves and does not follow them, so the links the tests make do
        // no harm to their targets.
        std::system(("rm -rf " + m_Root).c_str());
    }

    VString* InDocuments(const char* name) { return Utf8((m_Documents + "/" + name).c_str()); }

    std::string m_Root, m_Home, m_Outside, m_Documents, m_SavedBundle;
};
}

TEST_F(VaxoFileSystemTest, FilesRoundTripThroughStreams)
{
    VString* path = InDocuments("save.dat");
    EXPECT_FALSE(VSystemFile::Exists(path));
    VSystemFileStream* writer = VSystemFile::CreateBuffered(path, 8192);
    Vaxo::Virtual<&VSystemStream::Write>::Call(writer, Bytes("hello world"), 0, 11);
    // The length already counts the 11 bytes, though no file can be seen at the path yet.
    EXPECT_EQ(writer->get_Length(), 11);
    EXPECT_FALSE(VSystemFile::Exists(path)) << "new contents appear only when the stream closes";
    Vaxo::Virtual<&VSystemStream::Close>::Call(writer);
    EXPECT_TRUE(VSystemFile::Exists(path));
    EXPECT_EQ(ReadText(m_Documents + "/save.dat"), "hello world");

    VSystemFileStream* reader = VSystemFile::OpenShared(path, VFileMode::Open, VFileAccess::ReadWrite, VFileShare::None);
    // The reader is still open with VFileShare::None, so a second open fails even though it only
    // wants to read.
    EXPECT_EQ(Raised([&] { VSystemFile::OpenShared(path, VFileMode::Open, VFileAccess::Read, VFileShare::Read); }), "System.IO.IOException: Sharing violation on path " + m_Documents + "/save.dat");
    auto* buffer = Vaxo::NewArrayOf<uint8_t>(32);
    // Position 6 skips "hello ", which leaves 5 bytes; the read asks for 32 and returns 5.
    EXPECT_EQ(Vaxo::Virtual<&VSystemStream::Seek>::Call(reader, 6, VSeekOrigin::Begin), 6);
    EXPECT_EQ(Vaxo::Virtual<&VSystemStream::Read>::Call(reader, buffer, 0, 32), 5);
    EXPECT_EQ(TextOf(buffer, 5), "world");
    Vaxo::Virtual<&VSystemStream::Dispose>::Call(reader);
    EXPECT_EQ(Raised([&] { reader->Read(buffer, 0, 1); }), "System.ObjectDisposedException: Cannot access a closed Stream.");

    // Append starts at the end of the existing 11 bytes, so one "!" makes "hello world!".
    VSystemFileStream* appender = VSystemFile::Open(path, VFileMode::Append);
    appender->Write(Bytes("!"), 0, 1);
    appender->Close();
    EXPECT_EQ(ReadText(m_Documents + "/save.dat"), "hello world!");

    VSystemFile::Delete(path);
    EXPECT_FALSE(VSystemFile::Exists(path));
    VSystemFile::Delete(path);   // missing: nothing to do
    EXPECT_EQ(Raised([&] { VSystemFile::Open(path, VFileMode::Open); }), "System.IO.FileNotFoundException: Could not find file \"" + m_Documents + "/save.dat\".");
    // A missing parent folder raises a different type from a missing file, the case above.
    EXPECT_EQ(Raised([&] { VSystemFile::Create(InDocuments("no/such/folder/x")); }), "System.IO.DirectoryNotFoundException: Could not find a part of the path \"" + m_Documents + "/no/such/folder/x\".");
    // Create has to write, so Read access is refused as a bad argument. The next line varies only
    // the access and the buffer size, and a size of 0 is refused too.
    EXPECT_EQ(Raised([&] { VSystemFileStream::New(path, VFileMode::Create, VFileAccess::Read, VFileShare::None, 4096); }), "System.ArgumentException: Combining FileMode: Create with FileAccess: Read is invalid.");
    EXPECT_THROW(VSystemFileStream::New(path, VFileMode::Create, VFileAccess::Write, VFileShare::None, 0), VaxoExceptionWrapper);
}

TEST_F(VaxoFileSystemTest, PathsOutsideTheApplicationFoldersAreRefused)
{
    // Both links lie inside Documents but point outside, so a check on the path text alone would
    // let them through.
    symlink(m_Outside.c_str(), (m_Documents + "/escape").c_str());
    symlink((m_Outside + "/secret.txt").c_str(), (m_Documents + "/secret-link").c_str());
    struct Case
    {
        std::string path;
        bool write;
    };
    // The two ".." steps climb from Documents to home and on to the root, so that path really
    // names outside/secret.txt. For escape/new.txt the file does not exist yet, so its folder must
    // be resolved to see where it would land. The bundle appears only as a write, because reading
    // it is allowed.
    const Case cases[] = {
        { m_Outside + "/secret.txt", false },
        { m_Outside + "/new.txt", true },
        { m_Documents + "/../../outside/secret.txt", false },
        { m_Documents + "/escape/secret.txt", false },
        { m_Documents + "/escape/new.txt", true },
        { m_Documents + "/secret-link", false },
        { m_Documents + "/secret-link", true },
        { m_Root + "/bundle/Info.txt", true },
        { "/etc/passwd", false },
        { "../../../../../../../etc/passwd", false },
    };
    for (const Case& c : cases)
    {
        VString* path = Utf8(c.path.c_str());
        std::string raised = Raised([&] {
            if (c.write)
                VSystemFile::Create(path)->Close();
            else
                VSystemFile::OpenWithAccess(path, VFileMode::Open, VFileAccess::Read)->Close();
        });
        // rfind with position 0 can match only at the start, so 0 means that the text begins with
        // this prefix.
        EXPECT_EQ(raised.rfind("System.UnauthorizedAccessException: Access to the path", 0), 0u) << c.path << ": " << raised;
        // Exists answers false for a refused path instead of raising. Info.txt is exempt because
        // it is readable and does exist.
        EXPECT_FALSE(VSystemFile::Exists(path) && c.path.find("bundle") == std::string::npos) << c.path;
    }
    // Had either write to new.txt gone through, a second name would show up here.
    EXPECT_EQ(RawNames(m_Outside), std::vector<std::string> { "secret.txt" });
    EXPECT_EQ(ReadText(m_Outside + "/secret.txt"), "secret");
    // The bundle reads; a link inside the home that stays inside is followed.
    VSystemFile::OpenWithAccess(Utf8((m_Root + "/bundle/Info.txt").c_str()), VFileMode::Open, VFileAccess::Read)->Close();
    WriteText(m_Documents + "/real.txt", "real");
    symlink((m_Documents + "/real.txt").c_str(), (m_Documents + "/inside-link").c_str());
    EXPECT_TRUE(VSystemFile::Exists(InDocuments("inside-link")));
    // "nothing" is what Raised returns when the call does not raise.
    EXPECT_EQ(Raised([] { VSystemFile::Exists(nullptr); }), "nothing");
    EXPECT_EQ(Raised([] { VSystemFile::Delete(Utf8("")); }), "System.ArgumentException: Empty path name is not legal.");
    // The length of 3 carries the zero character into the string; text ended by a zero would stop
    // after "a".
    EXPECT_EQ(Raised([&] { VSystemFile::Delete(Vaxo::NewString(u"a\0b", 3)); }), "System.ArgumentException: Illegal characters in path.");
}

TEST_F(VaxoFileSystemTest, DeletingFoldersRemovesLinksWithoutFollowingThem)
{
    const std::string tree = m_Documents + "/tree";
    mkdir(tree.c_str(), 0755);
    mkdir((tree + "/inner").c_str(), 0755);
    WriteText(tree + "/a.txt", "a");
    WriteText(tree + "/inner/b.txt", "b");
    symlink(m_Outside.c_str(), (tree + "/inner/out-folder").c_str());
    symlink((m_Outside + "/secret.txt").c_str(), (tree + "/out-file").c_str());
    symlink(m_Outside.c_str(), (m_Documents + "/top-link").c_str());

    // out-file is a link to a file and is listed under its own path. The comparison fixes the
    // order as well.
    EXPECT_EQ(Strings(VSystemDirectory::GetFiles(Utf8(tree.c_str()))), (std::vector<std::string> { tree + "/a.txt", tree + "/out-file" }));
    // out-folder is deeper down, in inner, and is not listed: the search covers one level.
    EXPECT_EQ(Strings(VSystemDirectory::GetDirectories(Utf8(tree.c_str()))), std::vector<std::string> { tree + "/inner" });
    // The pattern is matched against the link's own name, so out-file stays out although its
    // target is secret.txt.
    EXPECT_EQ(Strings(VSystemDirectory::GetFilesMatching(Utf8(tree.c_str()), Utf8("*.txt"))), std::vector<std::string> { tree + "/a.txt" });
    // Results keep the folder text as given, "/./" included, and the trailing slash is not
    // doubled.
    EXPECT_EQ(Strings(VSystemDirectory::GetFilesMatching(Utf8((m_Documents + "/./tree/").c_str()), Utf8("a.*"))), std::vector<std::string> { m_Documents + "/./tree/a.txt" });
    EXPECT_EQ(Raised([&] { VSystemDirectory::Delete(Utf8(tree.c_str())); }), "System.IO.IOException: The directory is not empty: \"" + tree + "\".");

    // The walk meets both links and must unlink them; going into out-folder would delete
    // secret.txt, which is checked below.
    VSystemDirectory::DeleteRecursive(Utf8(tree.c_str()), true);
    EXPECT_FALSE(VSystemDirectory::Exists(Utf8(tree.c_str())));
    VSystemDirectory::DeleteRecursive(InDocuments("top-link"), true);
    struct stat info;
    // lstat looks at the link itself, so a failure proves that the link is gone. Exists could not
    // show this, as it answers false for folders outside.
    EXPECT_NE(lstat((m_Documents + "/top-link").c_str(), &info), 0);
    EXPECT_EQ(ReadText(m_Outside + "/secret.txt"), "secret");
    EXPECT_EQ(RawNames(m_Outside), std::vector<std::string> { "secret.txt" });

    EXPECT_EQ(Raised([&] { VSystemDirectory::DeleteRecursive(Utf8(m_Outside.c_str()), true); }).rfind("System.UnauthorizedAccessException", 0), 0u);
    EXPECT_EQ(Raised([&] { VSystemDirectory::GetFiles(Utf8(m_Outside.c_str())); }).rfind("System.UnauthorizedAccessException", 0), 0u);
    // Creates the missing parents x and x/y along the way.
    VSystemDirectory::CreateDirectory(InDocuments("x/y/z"));
    EXPECT_TRUE(VSystemDirectory::Exists(InDocuments("x/y/z")));
    // The folder is there, but Exists reports false, where deleting or listing it raises.
    EXPECT_FALSE(VSystemDirectory::Exists(Utf8(m_Outside.c_str())));
}

TEST_F(VaxoFileSystemTest, ALinkThatLeadsNowhereIsListedAsAFileAndDeleted)
{
    // The target does not exist, so there is nothing to resolve; the link must still be listed and
    // deleted by its own name.
    symlink((m_Root + "/nowhere").c_str(), (m_Documents + "/broken").c_str());
    EXPECT_EQ(Strings(VSystemDirectory::GetFiles(Utf8(m_Documents.c_str()))), std::vector<std::string> { m_Documents + "/broken" });
    EXPECT_TRUE(Strings(VSystemDirectory::GetDirectories(Utf8(m_Documents.c_str()))).empty());
    VSystemFile::Delete(InDocuments("broken"));
    EXPECT_TRUE(RawNames(m_Documents).empty());
}

TEST_F(VaxoFileSystemTest, AWriteThatCannotCompleteKeepsTheOldFile)
{
    const std::string file = m_Documents + "/save.dat";
    WriteText(file, "old contents");
    VSystemFileStream* stream = VSystemFile::Create(Utf8(file.c_str()));
    // These 3 bytes are accepted before the limit drops, so the stream holds a partly written
    // replacement when the next write fails.
    stream->Write(Bytes("new"), 0, 3);

    // A file-size limit fails the write as a full disk does; the signal it sends is ignored.
    struct rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit limit = saved;
    // Only the soft limit is lowered, which lets the process raise it again later. The 4096-byte
    // write below goes past 1024.
    limit.rlim_cur = 1024;
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limit);
    auto* big = Vaxo::NewArrayOf<uint8_t>(4096);
    std::string raised = Raised([&] { stream->Write(big, 0, big->length); });
    // The limit covers the whole process, so it is lifted before any check runs.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(raised, "System.IO.IOException: Disk full. Path " + file);
    // One failed write spoils the stream: even a single byte is refused after the limit is lifted.
    // Close then raises nothing and drops the new contents.
    EXPECT_THROW(stream->Write(Bytes("x"), 0, 1), VaxoExceptionWrapper);
    stream->Close();
    EXPECT_EQ(ReadText(file), "old contents");
    EXPECT_EQ(RawNames(m_Documents), std::vector<std::string> { "save.dat" }) << "no half-written file stays behind";

    // A stream collected without being closed leaves the old contents too.
    VSystemFileStream* abandoned = VSystemFile::Create(Utf8(file.c_str()));
    abandoned->Write(Bytes("abandoned"), 0, 9);
    // Calls the finalizer directly instead of waiting for a collection; SuppressFinalize then
    // keeps it from being run a second time.
    abandoned->Finalize();
    Vaxo::SuppressFinalize(abandoned);
    EXPECT_EQ(ReadText(file), "old contents");
    EXPECT_EQ(RawNames(m_Documents).size(), 1u);
}

TEST_F(VaxoTest, MemoryStreamsGrowOrKeepTheirArray)
{
    VSystemMemoryStream* growing = VSystemMemoryStream::New();
    for (int32_t i = 0; i < 100; ++i)
        Vaxo::Virtual<&VSystemStream::Write>::Call(growing, Bytes("abcd"), 0, 4);
    EXPECT_EQ(growing->get_Length(), 400);
    // The 100 writes of 4 bytes make 400, and 2 back from the end is 398.
    EXPECT_EQ(Vaxo::Virtual<&VSystemStream::Seek>::Call(growing, -2, VSeekOrigin::End), 398);
    auto* buffer = Vaxo::NewArrayOf<uint8_t>(8);
    // Reading starts at index 1 of the buffer and only 2 bytes remain, so index 0 keeps its zero
    // and the buffer begins with "\0cd".
    EXPECT_EQ(Vaxo::Virtual<&VSystemStream::Read>::Call(growing, buffer, 1, 7), 2);
    EXPECT_EQ(TextOf(buffer, 3), std::string("\0cd", 3));
    // Moving past the end is allowed. The write at 402 makes the length 403, and the skipped bytes
    // 400 and 401 read as zero.
    growing->set_Position(402);
    growing->Write(Bytes("z"), 0, 1);
    EXPECT_EQ(TextOf(growing->ToArray(), 403).substr(398), std::string("cd\0\0z", 5));
    EXPECT_THROW(growing->Seek(-1, VSeekOrigin::Begin), VaxoExceptionWrapper);
    // Index 4 plus 5 bytes would end at 9 in an array of 8.
    EXPECT_THROW(growing->Read(buffer, 4, 5), VaxoExceptionWrapper);
    growing->Close();
    // ToArray still works on a closed stream, while get_Length raises.
    EXPECT_EQ(growing->ToArray()->length, 403);
    EXPECT_THROW(growing->get_Length(), VaxoExceptionWrapper);

    VSystemMemoryStream* readOnly = VSystemMemoryStream::NewOverWritable(Bytes("fixed"), false);
    EXPECT_FALSE(readOnly->get_CanWrite());
    EXPECT_EQ(readOnly->Read(buffer, 0, 8), 5);
    EXPECT_EQ(Raised([&] { readOnly->Write(Bytes("x"), 0, 1); }), "System.NotSupportedException: Stream does not support writing.");
    VSystemMemoryStream* fixedSize = VSystemMemoryStream::NewOver(Bytes("fixed"));
    fixedSize->Write(Bytes("F"), 0, 1);
    // The position is 1 after "F", so 6 more bytes would need 7 in an array of 5. The refused
    // write leaves the contents as they were.
    EXPECT_EQ(Raised([&] { fixedSize->Write(Bytes("123456"), 0, 6); }), "System.NotSupportedException: Memory stream is not expandable.");
    EXPECT_EQ(TextOf(fixedSize->ToArray(), 5), "Fixed");
}

TEST_F(VaxoTest, PathTextIsCombinedAndTakenApart)
{
    struct Case
    {
        const char* name;
        VString* got;
        const char* expected;
    };
    // A rooted second part replaces the first. An extension starts at the last dot of the file
    // name, so the dot in folder a.b does not count and "c.tar.gz" loses only ".gz".
    const Case cases[] = {
        { "Combine", VSystemPath::Combine(Utf8("/a/b"), Utf8("c.txt")), "/a/b/c.txt" },
        { "Combine slash", VSystemPath::Combine(Utf8("/a/b/"), Utf8("c.txt")), "/a/b/c.txt" },
        { "Combine rooted", VSystemPath::Combine(Utf8("/a"), Utf8("/etc")), "/etc" },
        { "Combine empty first", VSystemPath::Combine(Utf8(""), Utf8("c")), "c" },
        { "Combine empty second", VSystemPath::Combine(Utf8("a"), Utf8("")), "a" },
        { "Combine three", VSystemPath::Combine3(Utf8("a"), Utf8("b"), Utf8("c")), "a/b/c" },
        { "GetFileName", VSystemPath::GetFileName(Utf8("/a/b/save.dat")), "save.dat" },
        { "GetFileName bare", VSystemPath::GetFileName(Utf8("save.dat")), "save.dat" },
        { "GetFileName folder", VSystemPath::GetFileName(Utf8("/a/b/")), "" },
        { "GetExtension", VSystemPath::GetExtension(Utf8("/a.b/c.tar.gz")), ".gz" },
        { "GetExtension none", VSystemPath::GetExtension(Utf8("/a.b/c")), "" },
        { "Without extension", VSystemPath::GetFileNameWithoutExtension(Utf8("/a/c.tar.gz")), "c.tar" },
        { "GetDirectoryName", VSystemPath::GetDirectoryName(Utf8("/a/b/c")), "/a/b" },
        { "GetDirectoryName top", VSystemPath::GetDirectoryName(Utf8("/a")), "/" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Vaxo::StringToUtf8(c.got), c.expected) << c.name;
    EXPECT_EQ(VSystemPath::GetFileName(nullptr), nullptr);
    // The root has no parent, which gives null, whereas "/a" gives "/".
    EXPECT_EQ(VSystemPath::GetDirectoryName(Utf8("/")), nullptr);
    EXPECT_EQ(VSystemPath::DirectorySeparatorChar, u'/');
    // Combine raises on a null part, unlike GetFileName, which passes null through.
    EXPECT_THROW(VSystemPath::Combine(nullptr, Utf8("a")), VaxoExceptionWrapper);
}
