/*
 * Feeds pointer events with hand-picked times to a touch source and reads back what the views were
 * told. The source finds the view under a pointer when it goes down and keeps sending that
 * pointer's later events there. Each recording view turns a delivery into one line of text, with
 * positions in its own coordinates, so a whole gesture is compared as a list of strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/App/TouchEventSource.h"
#include "Platform/App/UIWindow.h"

namespace
{
// Writes one line per delivery: the handler, then per changed touch its phase, tap count and
// location in the view; and how many touches the event held.
class RecordingTouchView : public UIView
{
public:
    using UIView::UIView;

    void TouchesBegan(const UITouchSet& touches, const UITouchSet& all) override { Record("began", touches, all); }
    void TouchesMoved(const UITouchSet& touches, const UITouchSet& all) override { Record("moved", touches, all); }
    void TouchesEnded(const UITouchSet& touches, const UITouchSet& all) override { Record("ended", touches, all); }
    void TouchesCancelled(const UITouchSet& touches, const UITouchSet& all) override { Record("cancelled", touches, all); }

    std::vector<std::string> log;

private:
    void Record(const char* handler, const UITouchSet& touches, const UITouchSet& all)
    {
        std::string line = handler;
        for (const UITouchRef& touch : touches)
        {
            const CGPoint at = touch->LocationInView(this);
            line += " " + std::to_string(touch->GetTapCount()) + "@" + std::to_string(static_cast<int>(at.x)) + "," +
                    std::to_string(static_cast<int>(at.y));
        }
        log.push_back(line + " /" + std::to_string(all.size()));
    }
};

TEST(TouchEventSourceTest, PointersBecomeTouchesOfTheFrontmostViewUnderThem)
{
    UIWindow window(CGRect{{0, 0}, {320, 480}});
    RecordingTouchView back(CGRect{{0, 0}, {320, 480}});
    RecordingTouchView front(CGRect{{100, 100}, {50, 50}});
    window.AddSubview(&back);
    back.AddSubview(&front);
    TouchEventSource source;

    source.PointerDown(window, 7, 1, {110, 120}, 1.0);
    source.PointerDown(window, 7, 2, {10, 20}, 1.0);
    source.PointerMoved(7, 1, {300, 300}, 1.1); // a touch stays with the view it landed on
    source.PointerMoved(7, 9, {1, 1}, 1.1);     // an unknown pointer is ignored
    source.PointerUp(7, 1, {300, 300}, 1.2, false);
    // The front view starts at 100,100, so 110,120 in the window is 10,20 here and 300,300 is
    // 200,200. The last number is 2 once the second pointer is down, and the ending touch still
    // counts in it.
    EXPECT_EQ(front.log, (std::vector<std::string>{"began 1@10,20 /1", "moved 1@200,200 /2", "ended 1@200,200 /2"}));
    source.CancelAll(1.3);
    EXPECT_EQ(back.log, (std::vector<std::string>{"began 1@10,20 /2", "cancelled 1@10,20 /1"}));
    EXPECT_EQ(source.GetActiveCount(), 0u);
}

TEST(TouchEventSourceTest, QuickTapsAtOnePlaceCountUpAndFarOrLateOnesStartAgain)
{
    UIWindow window(CGRect{{0, 0}, {320, 480}});
    RecordingTouchView view(CGRect{{0, 0}, {320, 480}});
    window.AddSubview(&view);
    TouchEventSource source;
    const struct
    {
        // The first three taps are close in place and time and count 1, 2, 3. The fourth lands 145
        // points away and the fifth comes 1.5 seconds later, so each starts again at 1.
        CGPoint at;
        double time;
    } taps[] = {{{50, 50}, 0.0}, {{55, 52}, 0.2}, {{55, 52}, 0.4}, {{200, 52}, 0.5}, {{200, 52}, 2.0}};
    std::vector<int32_t> counts;
    for (const auto& tap : taps)
    {
        source.PointerDown(window, TouchEventSource::kMouseDevice, TouchEventSource::kMousePointer, tap.at, tap.time);
        // Drops the "began" line, so that entry 0 below is the "ended" one.
        view.log.clear();
        source.PointerUp(TouchEventSource::kMouseDevice, TouchEventSource::kMousePointer, tap.at, tap.time + 0.05, false);
        // "ended " takes six characters, so index 6 is the tap count, read as a single digit.
        counts.push_back(view.log.at(0)[6] - '0');
    }
    EXPECT_EQ(counts, (std::vector<int32_t>{1, 2, 3, 1, 1}));
}
}
