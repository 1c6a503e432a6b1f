/*
 * Checks the report printed when an allocation fails: when it appears, what it says, how it is cut
 * to a small buffer, and that a failure inside it starts no second one. Some tests make an
 * allocator fail through the router and capture stdout, while others format the report straight
 * into a buffer.
 */
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "Runtime/Core/Allocator/OutOfMemoryReport.h"
#include "RouterTestSupport.h"

namespace
{
const char* const kHeadline = "Could not allocate memory: System out of memory!";
}

TEST_F(ActiveRouterTest, AllocatorFailureReportsUnlessTheRequestMayFail)
{
    FailingAllocator failing;
    MemoryLabel label = router->AddCustomAllocator(&failing);

    testing::internal::CaptureStdout();
    // The may-fail option changes only the reporting: the result is null either way.
    EXPECT_EQ(nullptr, router->Allocate(100, 16, label, kAllocateOptionMayFail, "Quiet.cpp", 1));
    EXPECT_EQ("", testing::internal::GetCapturedStdout());

    testing::internal::CaptureStdout();
    EXPECT_EQ(nullptr, router->Allocate(100, 16, label, kAllocateOptionNone, "Loud.cpp", 7));
    std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(0u, output.find(kHeadline));
    EXPECT_NE(std::string::npos, output.find("Trying to allocate: 100B with 16 alignment. MemoryLabel: Custom\n"));
    EXPECT_NE(std::string::npos, output.find("Allocation happend at: Line:7 in Loud.cpp\n"));
    router->RemoveCustomAllocator(label);
}

TEST_F(ActiveRouterTest, ReportListsEveryRegisteredAllocator)
{
    char text[8192];
    size_t length = FormatOutOfMemoryReport(*router, text, sizeof(text), 1u << 20, 32, kMemTexture, 12, "Gfx.cpp");
    std::string report(text, length);
    // Allocator lines open with "[ ", so cutting at the first one leaves just the fixed header.
    // The size 1 << 20 prints as 1048576B.
    EXPECT_EQ(std::string(kHeadline) + "\n"
                  "Trying to allocate: 1048576B with 32 alignment. MemoryLabel: Texture\n"
                  "Allocation happend at: Line:12 in Gfx.cpp\n"
                  "Memory overview\n\n",
              report.substr(0, report.find("[ ")));
    // Exactly one line each: a missing allocator gives 0 and one listed twice gives 2.
    for (const char* name : { "ALLOC_DEFAULT", "ALLOC_TEMP_JOB", "IOS new_delete", "ALLOC_GAMEOBJECT", "ALLOC_GFX", "ALLOC_PROFILER", "ALLOC_TEMP_THREAD" })
        EXPECT_EQ(1, CountOccurrences(report, std::string("[ ") + name + " ] used: ")) << name;
    EXPECT_NE(std::string::npos, report.find("[ ALLOC_TEMP_JOB ] used: 0B | peak: 0B | reserved: 262144B \n"));
}

TEST_F(ActiveRouterTest, ReportIsCutToTheBufferAndTerminated)
{
    // The headline alone has 48 characters, so the cut falls inside it: 39 characters and the
    // terminator fill the buffer.
    char text[40];
    size_t length = FormatOutOfMemoryReport(*router, text, sizeof(text), 1, 16, kMemDefault, 1, "x");
    // The returned length counts the characters written, without the terminator, and not the
    // length the full text would have had.
    EXPECT_EQ(sizeof(text) - 1, length);
    EXPECT_EQ('\0', text[sizeof(text) - 1]);
}

namespace
{
// Fails every request and, while the report asks it for its figures, runs into another failure.
class ReenteringAllocator : public FailingAllocator
{
public:
    explicit ReenteringAllocator(AllocationRouter& router) : m_Router(router) {}
    size_t GetAllocatedMemorySize() const override
    {
        // Runs while the outer report is being put together. This request may not fail quietly, so
        // it would print a report of its own if nothing held it back.
        m_Router.Allocate(64, 16, m_Label, kAllocateOptionNone, "Inner.cpp", 2);
        return 0;
    }
    // Must be set to the allocator's own label once that is known; until then the inner request
    // would go to the default label and not fail here.
    MemoryLabel m_Label = kMemDefault;

private:
    AllocationRouter& m_Router;
};
}

TEST_F(ActiveRouterTest, AFailureDuringTheReportDoesNotStartASecondReport)
{
    // Registered allocators are destroyed in place by the router's shutdown, so it gets storage
    // that outlives the test body.
    alignas(ReenteringAllocator) static unsigned char storage[sizeof(ReenteringAllocator)];
    ReenteringAllocator& reentering = *new (storage) ReenteringAllocator(*router);
    reentering.m_Label = router->AddCustomAllocator(&reentering);
    // Adding the custom label routes requests here; registering puts the allocator among those the
    // report asks for figures.
    ASSERT_TRUE(router->RegisterAllocator(&reentering));

    testing::internal::CaptureStdout();
    EXPECT_EQ(nullptr, router->Allocate(64, 16, reentering.m_Label, kAllocateOptionNone, "Outer.cpp", 1));
    std::string output = testing::internal::GetCapturedStdout();
    // One report accounts for both headlines, so a nested report would raise the count above two.
    EXPECT_EQ(2, CountOccurrences(output, kHeadline)) << "printed once and logged once: " << output;
    EXPECT_EQ(std::string::npos, output.find("Inner.cpp"));
    router->RemoveCustomAllocator(reentering.m_Label);
}
