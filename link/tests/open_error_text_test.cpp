#include "link/open_error_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

const std::string kPrefix = "Unable to open hyperlink:\n\n";

struct Known {
    int code;
    const char* reason;
};

TEST(OpenErrorMessage, NamesTheReasonOfEachKnownCode)
{
    const Known known[] = {
        {0, "The operating system is out\nof memory or resources."},
        {2, "The specified file was not found."},
        {3, "The specified path was not found."},
        {5, "The operating system denied\naccess to the specified file."},
        {8, "There was not enough memory to complete the operation."},
        {11, "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image)."},
        {26, "A sharing violation occurred. "},
        {27, "The filename association is\nincomplete or invalid."},
        {28, "The DDE transaction could not\nbe completed because the request timed out."},
        {29, "The DDE transaction failed."},
        {30, "The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed."},
        {31, "There is no application associated\nwith the given filename extension."},
        {32, "The specified dynamic-link library was not found."},
    };
    for (const Known& k : known)
        EXPECT_EQ(OpenErrorMessage(k.code), kPrefix + k.reason) << "code " << k.code;
}

TEST(OpenErrorMessage, CallsEveryOtherCodeUnknownWithItsSignedValue)
{
    const Known unknown[] = {
        {1, "Unknown Error (1) occurred."},
        {4, "Unknown Error (4) occurred."},
        {6, "Unknown Error (6) occurred."},
        {7, "Unknown Error (7) occurred."},
        {9, "Unknown Error (9) occurred."},
        {10, "Unknown Error (10) occurred."},
        {12, "Unknown Error (12) occurred."},
        {25, "Unknown Error (25) occurred."},
        {33, "Unknown Error (33) occurred."},
        {-1, "Unknown Error (-1) occurred."},
        {INT_MIN, "Unknown Error (-2147483648) occurred."},
        {INT_MAX, "Unknown Error (2147483647) occurred."},
    };
    for (const Known& k : unknown)
        EXPECT_EQ(OpenErrorMessage(k.code), kPrefix + k.reason) << "code " << k.code;
}

} // namespace
