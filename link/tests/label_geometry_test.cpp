#include "link/label_geometry.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

std::ostream& operator<<(std::ostream& out, const LabelRect& r)
{
    return out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

namespace {

struct FitCase {
    const char* what;
    LabelRect window;
    int textWidth;
    int textHeight;
    unsigned long style;
    LabelRect expected;
};

void PrintTo(const FitCase& c, std::ostream* out)
{
    *out << c.what;
}

class LabelFitting : public ::testing::TestWithParam<FitCase> {};

TEST_P(LabelFitting, MovesTheEdgesTheStyleAsksFor)
{
    const FitCase& c = GetParam();
    const LabelRect got = FitLabelToText(c.window, c.textWidth, c.textHeight, c.style);
    EXPECT_EQ(got, c.expected) << c.what << ": got " << got << ", expected " << c.expected;
}

constexpr unsigned long kLeft = 0;

INSTANTIATE_TEST_SUITE_P(
    Cases, LabelFitting,
    ::testing::Values(
        // Centred: both sides move by half the difference, truncated toward zero.
        FitCase{"centred, 100 wide, text 55: 22 off each side", {10, 20, 110, 36}, 55, 16, kLabelCentre,
                {32, 20, 88, 36}},
        FitCase{"centred, 100 wide, text 105: 2 added each side", {10, 20, 110, 36}, 105, 16, kLabelCentre,
                {8, 20, 112, 36}},
        FitCase{"centred, odd difference rounds toward the window", {0, 0, 101, 16}, 55, 16, kLabelCentre,
                {23, 0, 78, 16}},
        FitCase{"centred, text one wider", {0, 0, 100, 16}, 101, 16, kLabelCentre, {0, 0, 100, 16}},
        // Vertical with SS_CENTERIMAGE.
        FitCase{"centre image, 16 high, text 13: top down by 1, 14 high", {5, 40, 105, 56}, 100, 13,
                kLabelCentreImage, {5, 41, 105, 55}},
        FitCase{"centre image, 13 high, text 16: 1 added above and below", {5, 40, 105, 53}, 100, 16,
                kLabelCentreImage, {5, 39, 105, 54}},
        FitCase{"centre image, 20 high, text 13: 3 off each side", {0, 0, 100, 20}, 100, 13, kLabelCentreImage,
                {0, 3, 100, 17}},
        // Without it the top stays.
        FitCase{"top stays, label as tall as the text", {5, 40, 105, 56}, 100, 13, kLeft, {5, 40, 105, 53}},
        FitCase{"top stays, taller text grows the label", {5, 40, 105, 50}, 100, 13, kLeft, {5, 40, 105, 53}},
        // Left and right alignment.
        FitCase{"left keeps its left edge", {12, 7, 212, 20}, 57, 13, kLeft, {12, 7, 69, 20}},
        FitCase{"left grows to a wider text", {12, 7, 40, 20}, 57, 13, kLeft, {12, 7, 69, 20}},
        FitCase{"right keeps its right edge", {12, 7, 212, 20}, 57, 13, kLabelRight, {155, 7, 212, 20}},
        FitCase{"centre bit wins over the right bit", {0, 0, 100, 13}, 60, 13, kLabelCentre | kLabelRight,
                {20, 0, 80, 13}},
        FitCase{"centred in both directions", {30, 30, 130, 46}, 55, 13, kLabelCentre | kLabelCentreImage,
                {52, 31, 108, 45}},
        FitCase{"empty text", {12, 7, 212, 20}, 0, 0, kLeft, {12, 7, 12, 7}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

} // namespace
