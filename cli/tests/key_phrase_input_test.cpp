#include "cli/key_phrase_input.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(ReadFirstLine, TakesTheFirstLineWithoutItsLineEnding)
{
    const struct {
        std::string input;
        std::optional<std::string> expected;
    } cases[] = {
        {"phrase\n", "phrase"},
        {"phrase\r\n", "phrase"},
        {"phrase", "phrase"},
        {"first\nsecond\n", "first"},
        {"first\r\nsecond\r\n", "first"},
        {"\n", ""},
        {"\r\n", ""},
        {"  inner spaces and\ttabs  \n", "  inner spaces and\ttabs  "},
        {"a\rb\n", "a\rb"},           // only a CR right before the LF belongs to the line ending
        {"phrase\r", "phrase\r"},     // no LF: no line ending
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.input);
        EXPECT_EQ(ReadFirstLine(in), c.expected) << "input of " << c.input.size() << " bytes";
    }
}

} // namespace
