/*
 * Asks the global handler for an ads id through a counting listener and checks that RequestAdsId
 * answers exactly once before it returns, with an empty id and tracking off, even when the request
 * comes from inside another answer.
 */
#include <gtest/gtest.h>

#include <string>

#include "Runtime/Objects/AdsIdHandler.h"

namespace
{
class CountingListener : public IAdsIdListener
{
public:
    void OnAdsIdReceived(const std::string& id, bool tracking, const std::string&) override
    {
        ++calls;
        lastId = id;
        lastTracking = tracking;
        if (nested)
        {
            // Cleared before the inner request, so that a second answer to this listener could not
            // start another one.
            IAdsIdListener* inner = nested;
            nested = nullptr;
            GetAdsIdHandler().RequestAdsId(inner);
        }
    }
    int calls = 0;
    std::string lastId = "unset";
    bool lastTracking = true;
    IAdsIdListener* nested = nullptr;
};

TEST(AdsIdHandler, EachRequestCallsItsListenerOnce)
{
    CountingListener first, second;
    EXPECT_TRUE(GetAdsIdHandler().RequestAdsId(&first));
    EXPECT_TRUE(GetAdsIdHandler().RequestAdsId(&second));
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(first.lastId, "");
    EXPECT_FALSE(first.lastTracking);
}

TEST(AdsIdHandler, ARequestFromInsideACallbackIsAnsweredOnce)
{
    CountingListener outer, inner;
    outer.nested = &inner;
    GetAdsIdHandler().RequestAdsId(&outer);
    EXPECT_EQ(outer.calls, 1);
    EXPECT_EQ(inner.calls, 1);
}
}
