#include "framework/centring.h"

#include <gtest/gtest.h>

namespace {

struct CentreCase {
    const char* what;
    PlacementRect window;
    PlacementRect centre;
    PlacementPoint expected;
};

TEST(CentredTopLeft, CentresThenKeepsInsideTheWorkArea)
{
    const PlacementRect area{0, 0, 1024, 768};
    const CentreCase cases[] = {
        {"over the work area", {0, 0, 200, 100}, area, {412, 334}},
        {"over an owner", {0, 0, 100, 50}, {100, 100, 500, 300}, {250, 175}},
        {"odd spare width rounds towards the owner's left", {0, 0, 101, 51}, {0, 0, 200, 100}, {49, 24}},
        {"owner near the right edge", {0, 0, 300, 100}, {900, 100, 1000, 200}, {724, 100}},
        {"owner near the bottom edge", {0, 0, 100, 300}, {100, 700, 200, 760}, {100, 468}},
        {"owner off the top-left", {0, 0, 300, 200}, {-400, -300, -100, -100}, {0, 0}},
        {"larger than the work area", {0, 0, 1200, 900}, area, {0, 0}},
    };
    for (const auto& c : cases) {
        const PlacementPoint got = CentredTopLeft(c.window, c.centre, area);
        EXPECT_EQ(got.x, c.expected.x) << c.what;
        EXPECT_EQ(got.y, c.expected.y) << c.what;
    }
}

TEST(CentredTopLeft, AWorkAreaAwayFromTheOriginIsKept)
{
    const PlacementRect area{100, 50, 600, 450}; // e.g. a second monitor, or a taskbar on the left and top
    const PlacementPoint got = CentredTopLeft({0, 0, 200, 100}, {0, 0, 100, 100}, area);
    EXPECT_EQ(got.x, 100);
    EXPECT_EQ(got.y, 50);
}

} // namespace
