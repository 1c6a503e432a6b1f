#include <gtest/gtest.h>
#include <string>

#include "CloudTestSupport.h"
#include "Runtime/Network/CloudServices/CloudFiles.h"
#include "Runtime/Network/CloudServices/RestDownloader.h"
#include "TestSupport/TemporaryHome.h"

using namespace QuorlEngine::CloudWebService;

namespace
{
class FileDownloaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.Server().Get("/tagged/(.*)", [](const httplib::Request& request, httplib::Response& response) {
            response.set_header("ETag", request.matches[1].str());
            response.set_content("new content", "text/plain");
        });
        server.Server().Get("/untagged", [](const httplib::Request&, httplib::Response& response) { response.set_content("x", "text/plain"); });
        server.Server().Get("/empty", [](const httplib::Request&, httplib::Response& response) { response.set_content("", "text/plain"); });
        server.Server().Get("/fail", [](const httplib::Request&, httplib::Response& response) {
            response.status = 500;
            response.set_header("ETag", "t1");
            response.set_content("error page", "text/plain");
        });
    }

    // Downloads into <folder>/<name>; returns the finished downloader's state through the out
    // parameters.
    void Download(const std::string& path, const char* ifNoneMatch, std::string& tag, bool& changed, bool& failed)
    {
        WWWFileDownloader downloader;
        downloader.GetClient().SetUrl(server.URL(path));
        downloader.GetClient().SetDownloader(&downloader);
        ASSERT_TRUE(downloader.PrepareFile(folder.Path() + "/service", "config"));
        EXPECT_EQ(downloader.GetName(), "config");
        if (ifNoneMatch != nullptr)
            downloader.GetClient().SetRequestHeader("If-None-Match", ifNoneMatch);
        ASSERT_TRUE(downloader.GetClient().Get());
        ASSERT_TRUE(cloudtest::PumpUntil([&] { downloader.GetClient().Poll(); }, [&] { return downloader.IsDone(); }));
        downloader.CheckETag();
        tag = downloader.GetEntityTag();
        changed = downloader.IsChanged();
        failed = downloader.IsFailed();
    }

    std::string FileContent()
    {
        std::string content;
        EXPECT_TRUE(ReadWholeFile(folder.Path() + "/service/config", content));
        return content;
    }

    TemporaryFolder folder;
    LoopbackHttpServer server;
};

TEST_F(FileDownloaderTest, EntityTagDecidesChanged)
{
    // The response's tag comes without its header line's carriage return; a request that sends
    // back exactly that tag counts as unchanged.
    struct Case
    {
        const char* path;
        const char* ifNoneMatch;
        bool changed;
    };
    const Case cases[] = {
        { "/tagged/abc", "abc", false },
        { "/tagged/abc", "abd", true },
        { "/tagged/abc", nullptr, true },
        { "/untagged", "abc", true },
    };
    for (const Case& c : cases)
    {
        std::string tag;
        bool changed = false, failed = true;
        Download(c.path, c.ifNoneMatch, tag, changed, failed);
        EXPECT_FALSE(failed) << c.path;
        EXPECT_EQ(changed, c.changed) << c.path << " " << (c.ifNoneMatch ? c.ifNoneMatch : "-");
    }
}

TEST_F(FileDownloaderTest, AFailedDownloadKeepsTheOldFileAndStillReportsItsTag)
{
    std::string tag;
    bool changed = false, failed = true;
    Download("/tagged/v1", nullptr, tag, changed, failed);
    ASSERT_EQ(FileContent(), "new content");

    Download("/fail", nullptr, tag, changed, failed);
    EXPECT_TRUE(failed);
    EXPECT_EQ(tag, "t1");
    EXPECT_TRUE(changed);
    EXPECT_EQ(FileContent(), "new content");
}

TEST_F(FileDownloaderTest, AnEmptyBodyLeavesAnEmptyFile)
{
    std::string tag;
    bool changed = false, failed = true;
    Download("/tagged/v1", nullptr, tag, changed, failed);
    Download("/empty", nullptr, tag, changed, failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(FileContent(), "");
}

TEST(RestDownloaderTest, WritesAreAcceptedWholeAndResetClearsTheState)
{
    RestDownloader downloader;
    EXPECT_EQ(downloader.Write(nullptr, 12345), 12345u);
    downloader.OnFailure();
    EXPECT_TRUE(downloader.IsDone());
    EXPECT_TRUE(downloader.IsFailed());
    downloader.Reset();
    EXPECT_FALSE(downloader.IsDone());
    EXPECT_FALSE(downloader.IsFailed());
}

TEST(RestFileDownloaderTest, AFolderAtThePathCannotBePrepared)
{
    TemporaryFolder folder;
    RestFileDownloader downloader;
    EXPECT_FALSE(downloader.SetFilePath(folder.Path()));
    EXPECT_TRUE(downloader.SetFilePath(folder.Path() + "/a/b/c"));
    std::string content = "untouched";
    EXPECT_TRUE(ReadWholeFile(folder.Path() + "/a/b/c", content));
    EXPECT_EQ(content, "");
}
} // namespace
