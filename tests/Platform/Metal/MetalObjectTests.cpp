/*
 * Exercises the reference counting, autorelease pools and strong references of the Metal objects,
 * then half-float conversion, the splitting of library source into sections, and a device's
 * errors, completion handlers and overridden answers. The object tests need no device: they count
 * destructor calls through an int on the test's stack, which must outlive the counted objects.
 * Tests that use a device take it, its queue and a surrounding pool from the MetalLayerTest
 * fixture.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "MetalTestDevice.h"
#include "Platform/Metal/MTLHalf.h"
#include "TestSupport/MetalLibraryValidation.h"

namespace
{
// Shows the moment the last reference goes, which a retain count cannot, since reading one needs a
// live object. The counter is borrowed, not owned.
class MetalCountedObject : public MTLObject
{
public:
    explicit MetalCountedObject(int* destroyed) : m_Destroyed(destroyed) {}
    ~MetalCountedObject() override { ++*m_Destroyed; }

private:
    int* m_Destroyed;
};

// Not an MTLObject itself: it only supplies a member function for RunInAutoreleasePool to call,
// and that function hands the object's sole reference to the pool around the call.
struct MetalPoolHolder
{
    void Autorelease(MTLObject* object) { object->autorelease(); }
};
}

TEST(MetalObjects, RetainReleaseAndPoolsDrainInnermostFirst)
{
    int destroyed = 0;
    auto* object = new MetalCountedObject(&destroyed);
    EXPECT_EQ(object->retainCount(), 1);
    object->retain();
    EXPECT_EQ(object->retainCount(), 2);
    // From here object holds 2, and autorelease leaves that count alone, only deferring one
    // release to the pool. Popping the inner pool destroys inner, whose sole reference it held,
    // and leaves object at 2; popping the outer one takes object to 1, and the last release
    // destroys it.
    MTLPushAutoreleasePool();
    object->autorelease();
    MTLPushAutoreleasePool();
    auto* inner = new MetalCountedObject(&destroyed);
    inner->autorelease();
    // The count spans the nested pools: one object waits in each.
    EXPECT_EQ(MTLAutoreleasedObjectCount(), 2);
    MTLPopAutoreleasePool();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(object->retainCount(), 2);
    MTLPopAutoreleasePool();
    EXPECT_EQ(object->retainCount(), 1);
    object->release();
    EXPECT_EQ(destroyed, 2);
}

TEST(MetalObjects, RunInAutoreleasePoolReleasesWhatTheCallAutoreleased)
{
    int destroyed = 0;
    MetalPoolHolder holder;
    RunInAutoreleasePool(&holder, &MetalPoolHolder::Autorelease, static_cast<MTLObject*>(new MetalCountedObject(&destroyed)));
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(MTLAutoreleasedObjectCount(), 0);
}

// The player's exit from inside a frame ends the main thread with the frame's pool pushed.
TEST(MetalObjects, AThreadThatEndsDrainsThePoolsItLeftPushed)
{
    int destroyed = 0;
    // Neither pool is popped, so the objects can only go as the thread ends. join returns after
    // that, so the plain int is read without a race.
    std::thread([&destroyed] {
        MTLPushAutoreleasePool();
        (new MetalCountedObject(&destroyed))->autorelease();
        MTLPushAutoreleasePool();
        (new MetalCountedObject(&destroyed))->autorelease();
    }).join();
    EXPECT_EQ(destroyed, 2);
}

TEST(MetalObjects, StrongReferencesRetainAndAdoptDoesNot)
{
    int destroyed = 0;
    // Adopt takes over the reference that new created, so the count stays 1. The copy raises it to
    // 2, the end of its scope brings it back to 1, and Reset drops the last one.
    MTLRef<MetalCountedObject> adopted = MTLRef<MetalCountedObject>::Adopt(new MetalCountedObject(&destroyed));
    {
        MTLRef<MetalCountedObject> second = adopted;
        EXPECT_EQ(adopted->retainCount(), 2);
    }
    EXPECT_EQ(adopted->retainCount(), 1);
    adopted.Reset();
    EXPECT_EQ(destroyed, 1);
}

TEST(MetalObjects, HalfConversionRoundsToNearest)
{
    // The exponent bias is 15, so 1.0 is 15 << 10 = 0x3C00, and -2.0 is 16 << 10 with the sign
    // bit, 0xC000. 65504 is the largest finite half; a million is beyond it and becomes infinity,
    // 0x7C00.
    EXPECT_EQ(MTLFloatToHalf(1.0f), 0x3C00);
    EXPECT_EQ(MTLFloatToHalf(-2.0f), 0xC000);
    EXPECT_EQ(MTLFloatToHalf(65504.0f), 0x7BFF);
    EXPECT_EQ(MTLFloatToHalf(1.0e6f), 0x7C00);
    EXPECT_EQ(MTLFloatToHalf(0.0f), 0x0000);
    EXPECT_FLOAT_EQ(MTLHalfToFloat(0x3555), 0.333251953125f);
    // 0.1 lies at 1638.4 steps of 1/16384, so it rounds to 1638/16384 = 0.0999755859375.
    EXPECT_FLOAT_EQ(MTLHalfToFloat(MTLFloatToHalf(0.1f)), 0.0999755859375f);
}

TEST(MetalLibrarySource, SectionsAndMalformedPragmas)
{
    std::vector<MTLLibrarySection> sections;
    std::string message;
    ASSERT_TRUE(MTLSplitLibrarySource(MetalSolidColorLibrary(), sections, message));
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].name, "vertexMain");
    EXPECT_EQ(sections[0].type, MTLFunctionTypeVertex);
    EXPECT_EQ(sections[1].type, MTLFunctionTypeFragment);
    EXPECT_EQ(sections[1].firstLine, 6);
    EXPECT_EQ(sections[1].source.rfind("#version 300 es\n", 0), 0u);

    const struct
    {
        const char* source;
        const char* message;
    } bad[] = {
        {"#pragma function a compute\n", "line 1"},
        {"#pragma function a\n", "line 1"},
        {"#pragma function a vertex\nx\n#pragma function a fragment\n", "defined twice"},
    };
    for (const auto& c : bad)
    {
        EXPECT_FALSE(MTLSplitLibrarySource(c.source, sections, message)) << c.source;
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

TEST_F(MetalLayerTest, LibraryErrorsCarryTheDriverLogAndMissingNamesGiveNull)
{
    MTLError* error = nullptr;
    MTLLibrary* broken = device->newLibraryWithSource("#pragma function broken fragment\n#version 300 es\nvoid main() { oops; }\n",
                                                      nullptr, &error);
    EXPECT_EQ(broken, nullptr);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->localizedDescription(), "Compilation failed");
    EXPECT_NE(error->localizedFailureReason().find("function 'broken'"), std::string::npos);
    EXPECT_NE(error->localizedFailureReason().find("oops"), std::string::npos) << error->localizedFailureReason();

    MTLRef<MTLLibrary> library = MTLRef<MTLLibrary>::Adopt(device->newLibraryWithSource(MetalSolidColorLibrary(), nullptr, &error));
    ASSERT_TRUE(library);
    // error still held the failure from above, so this also checks that a successful call sets it
    // back to null.
    EXPECT_EQ(error, nullptr);
    EXPECT_EQ(library->newFunctionWithName("missing"), nullptr);
    MTLRef<MTLFunction> vertex = Function(library.get(), "vertexMain");
    ASSERT_TRUE(vertex);
    EXPECT_EQ(vertex->functionType(), MTLFunctionTypeVertex);
}

TEST_F(MetalLayerTest, CompletedHandlersRunInCommitOrderOnTheCompletionThread)
{
    std::mutex mutex;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    MTLCommandBuffer* last = nullptr;
    for (int i = 0; i < 4; ++i)
    {
        MTLCommandBuffer* buffer = queue->commandBuffer();
        // i is captured by value because each handler may run after the loop has moved on; the
        // rest is shared with the completion thread, hence the mutex.
        buffer->addCompletedHandler([&, i](MTLCommandBuffer*) {
            std::lock_guard<std::mutex> lock(mutex);
            order.push_back(i);
            threads.push_back(std::this_thread::get_id());
        });
        EXPECT_EQ(buffer->status(), MTLCommandBufferStatusNotEnqueued);
        buffer->commit();
        last = buffer;
    }
    // Waiting for the last buffer is enough for all four, as handlers run in commit order and
    // before the wait returns.
    last->waitUntilCompleted();
    EXPECT_EQ(last->status(), MTLCommandBufferStatusCompleted);
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
    for (const std::thread::id& id : threads)
        EXPECT_NE(id, std::this_thread::get_id());
}

TEST_F(MetalLayerTest, DeviceNameAndAnswersFollowTheOverrides)
{
    EXPECT_EQ(device->name().rfind("Metal on ", 0), 0u);
    EXPECT_TRUE(device->respondsToSelector("supportsTextureSampleCount:"));
    EXPECT_TRUE(device->supportsTextureSampleCount(4));
    EXPECT_FALSE(device->supportsTextureSampleCount(8));
    device->OverrideName("Apple A7 GPU");
    device->OverrideFeatureSetSupport(MTLFeatureSet_iOS_GPUFamily2_v1, false);
    device->OverrideRespondsToSelector("supportsTextureSampleCount:", false);
    EXPECT_EQ(device->name(), "Apple A7 GPU");
    EXPECT_FALSE(device->supportsFeatureSet(MTLFeatureSet_iOS_GPUFamily2_v1));
    EXPECT_FALSE(device->respondsToSelector("supportsTextureSampleCount:"));
    ASSERT_NE(MTLFrameworkBundle()->classNamed("MTLTextureDescriptor"), nullptr);
    EXPECT_EQ(MTLFrameworkBundle()->classNamed("MTLNothing"), nullptr);
    MTLRef<MTLObject> made = MTLRef<MTLObject>::Adopt(MTLFrameworkBundle()->classNamed("MTLSamplerDescriptor")->alloc());
    EXPECT_NE(dynamic_cast<MTLSamplerDescriptor*>(made.get()), nullptr);
}

// Every section of the test library passes the reference compiler as GLSL ES 3.00.
TEST(MetalLibrarySource, TestLibrarySectionsPassTheReferenceCompiler)
{
    ExpectMetalLibraryPassesReferenceCompiler(MetalSolidColorLibrary());
}
