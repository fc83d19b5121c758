#include "link/browser_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

bool NoLeadBytes(unsigned char)
{
    return false;
}

// Lead bytes of code page 932. The cases below also pair them with bytes
// that are no trail bytes there ('"', '%'): the search must treat whatever
// follows a lead byte as part of its character, as the system's does.
bool LeadBytesOf932(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Composes into a heap buffer of exactly `size` bytes, so that AddressSanitizer
// sees any byte written past it; nullopt when the composer refused, after
// checking that it left the buffer alone.
std::optional<std::string> Compose(std::string_view registered, std::string_view address,
                                   LeadByteTest isLeadByte = NoLeadBytes, std::size_t size = kBrowserCommandSize)
{
    std::vector<char> buffer(size, '#');
    if (!ComposeBrowserCommand(registered, address, isLeadByte, buffer)) {
        EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](char c) { return c == '#'; }))
            << "a refused command must leave the buffer as it was";
        return std::nullopt;
    }
    const auto end = std::find(buffer.begin(), buffer.end(), '\0');
    EXPECT_NE(end, buffer.end()) << "no terminating zero inside the buffer";
    return std::string(buffer.begin(), end);
}

struct CommandCase {
    const char* what;
    std::string registered;
    std::string expected;
};

void PrintTo(const CommandCase& c, std::ostream* out)
{
    *out << c.what;
}

constexpr const char* kAddress = "http://www.example.com/index.html";

class RegisteredCommands : public ::testing::TestWithParam<CommandCase> {};

TEST_P(RegisteredCommands, AreCutAtThePlaceholderAndGetTheAddressAfterOneBlank)
{
    const CommandCase& c = GetParam();
    const auto composed = Compose(c.registered, kAddress);
    ASSERT_TRUE(composed.has_value());
    EXPECT_EQ(*composed, c.expected + kAddress) << c.what << ": got \"" << *composed << "\", expected \""
                                                << c.expected + kAddress << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    SingleByte, RegisteredCommands,
    ::testing::Values(
        CommandCase{"quoted placeholder: cut at its opening quote",
                    "\"C:\\Program Files\\Browser\\browser.exe\" \"%1\"",
                    "\"C:\\Program Files\\Browser\\browser.exe\"  "},
        CommandCase{"bare placeholder: cut at the percent sign", "C:\\Browser\\browser.exe -url %1",
                    "C:\\Browser\\browser.exe -url  "},
        CommandCase{"no placeholder: kept whole", "C:\\Browser\\browser.exe -new-window",
                    "C:\\Browser\\browser.exe -new-window "},
        CommandCase{"switches after the placeholder are dropped", "browser.exe -a \"%1\" -b -c", "browser.exe -a  "},
        CommandCase{"quoted form wins over an earlier bare one, which stays", "browser.exe %1 -x \"%1\" -y",
                    "browser.exe %1 -x  "},
        CommandCase{"only the first quoted placeholder counts", "browser.exe \"%1\" -x \"%1\"", "browser.exe  "},
        CommandCase{"placeholder first", "\"%1\" browser.exe", " "},
        CommandCase{"empty command", "", " "},
        CommandCase{"a percent sign without 1 is no placeholder", "browser.exe %2 100%", "browser.exe %2 100% "},
        CommandCase{"a quote and %1 apart are the bare form", "browser.exe \" %1\"", "browser.exe \"  "}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

struct DoubleByteCase {
    const char* what;
    std::string registered;
    std::string expected;
};

void PrintTo(const DoubleByteCase& c, std::ostream* out)
{
    *out << c.what;
}

class DoubleByteCommands : public ::testing::TestWithParam<DoubleByteCase> {};

TEST_P(DoubleByteCommands, FindTheQuotedPlaceholderOnlyAtCharacterBoundaries)
{
    const DoubleByteCase& c = GetParam();
    const auto composed = Compose(c.registered, "a", LeadBytesOf932);
    ASSERT_TRUE(composed.has_value());
    EXPECT_EQ(*composed, c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    CodePage932, DoubleByteCommands,
    ::testing::Values(
        // A byte search would take the quote after the lead byte for the
        // placeholder's and cut before it.
        DoubleByteCase{"quote as second byte of a character", "b.exe \x81\"%1\"", "b.exe \x81\" a"},
        DoubleByteCase{"the real placeholder after a swallowed quote", "b.exe \x81\"%1\" \"%1\" -x",
                       "b.exe \x81\"%1\"  a"},
        DoubleByteCase{"valid characters before the placeholder, one with a trail byte '\\'",
                       "\"C:\\\x83\x76\x83\x8D\\\x95\x5C.exe\" \"%1\"", "\"C:\\\x83\x76\x83\x8D\\\x95\x5C.exe\"  a"},
        DoubleByteCase{"a trail byte equal to '\"' right before %1\"", "b.exe \xE0\"%1\" \xE0\"%1\"",
                       "b.exe \xE0\" a"},
        // The bare form is looked for byte by byte.
        DoubleByteCase{"bare placeholder is found after any byte", "b.exe \x82%1", "b.exe \x82 a"},
        DoubleByteCase{"lead byte last stands alone", "b.exe \x81", "b.exe \x81 a"},
        DoubleByteCase{"lead byte right before the placeholder takes its quote", "\x81\"%1\"", "\x81\" a"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(BrowserCommand, WithoutLeadBytesTheQuoteAfterAHighByteIsThePlaceholders)
{
    // The same bytes as the first double-byte case, in a single-byte code
    // page: 0x81 is a character of its own there.
    EXPECT_EQ(Compose("b.exe \x81\"%1\"", "a", NoLeadBytes), "b.exe \x81 a");
}

TEST(BrowserCommand, FillsTheBufferToTheLastByteAndNotOneMore)
{
    // Kept command + blank + address + zero.
    const std::string command(300, 'c');
    const std::string fits(kBrowserCommandSize - command.size() - 2, 'a');
    const auto composed = Compose(command, fits);
    ASSERT_TRUE(composed.has_value());
    EXPECT_EQ(composed->size(), kBrowserCommandSize - 1);
    EXPECT_EQ(*composed, command + " " + fits);

    EXPECT_FALSE(Compose(command, fits + "a").has_value());
}

TEST(BrowserCommand, AnyAddressOfUpTo259CharactersFitsAfterARegisteredCommand)
{
    // Registered values come through a buffer of 260 bytes: 259 characters.
    const std::string longest(259, 'c');
    EXPECT_TRUE(Compose(longest, std::string(259, 'a')).has_value());
    EXPECT_FALSE(Compose(longest, std::string(260, 'a')).has_value());
}

TEST(BrowserCommand, OnlyTheKeptPartOfTheCommandCountsTowardsTheBound)
{
    const std::string command = "\"b.exe\" \"%1\"" + std::string(400, 's');
    const std::string address(kBrowserCommandSize - 10, 'a');
    EXPECT_EQ(Compose(command, address), "\"b.exe\"  " + address);
}

TEST(BrowserCommand, RefusesWhatDoesNotFit)
{
    struct Case {
        std::string registered;
        std::string address;
        std::size_t size;
    };
    const Case cases[] = {
        {"browser.exe", std::string(100000, 'a'), kBrowserCommandSize},
        {std::string(kBrowserCommandSize, 'c'), "a", kBrowserCommandSize},
        {std::string(kBrowserCommandSize - 1, 'c'), "", kBrowserCommandSize},
        {"", "", 1},
        {"", "", 0},
        {"x", "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("command of " + std::to_string(c.registered.size()) + ", address of " +
                     std::to_string(c.address.size()) + ", buffer of " + std::to_string(c.size));
        EXPECT_FALSE(Compose(c.registered, c.address, NoLeadBytes, c.size).has_value());
    }
    EXPECT_EQ(Compose("", "", NoLeadBytes, 2), " ") << "a blank and the zero fit in two bytes";
}

TEST(BrowserCommand, BuildsInPlaceOverTheRegisteredCommand)
{
    struct Case {
        std::string registered;
        std::string expected;
    };
    const Case cases[] = {
        {"\"C:\\b.exe\" \"%1\" -x", "\"C:\\b.exe\"  http://a.example/"},
        {"\"%1\" -x", " http://a.example/"},
        {"C:\\b.exe", "C:\\b.exe http://a.example/"},
    };
    for (const Case& c : cases) {
        std::vector<char> buffer(kBrowserCommandSize, '#');
        std::copy(c.registered.begin(), c.registered.end(), buffer.begin());
        buffer[c.registered.size()] = '\0';
        ASSERT_TRUE(ComposeBrowserCommand(std::string_view(buffer.data(), c.registered.size()), "http://a.example/",
                                          NoLeadBytes, buffer));
        EXPECT_STREQ(buffer.data(), c.expected.c_str());
    }
}

} // namespace
