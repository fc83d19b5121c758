#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// How long --copy leaves the password in the clipboard unless told.
inline constexpr std::int32_t kDefaultClearAfterSeconds = 45;

// The fewest characters a password may have: Max Chars 0 or 1 would give an
// empty password or one anyone could guess, so neither is taken. (A value
// below 0 gives the whole first block and a space, as in the Windows program.)
inline constexpr std::int32_t kFewestPasswordChars = 2;

// --rules known: the known sites' rule for the site of --site.
inline constexpr std::string_view kKnownRules = "known";

// What the command line asks for. Max chars and the digits option are only
// set when given, so that remembered values can fill in the rest.
struct CliOptions {
    std::string otherInfo; // UTF-8, as given
    std::optional<std::string> site; // the address of --site, which fills otherInfo
    std::string login;     // UTF-8, as given
    std::optional<std::int32_t> maxChars;
    std::optional<bool> allowDigits;
    int codePage = 1252;
    bool capital = false;              // --capital: the first letter upper-case
    char symbol = '\0';                // --symbol: appended; none when '\0'
    std::optional<std::string> rules;  // --rules: a rules text, or kKnownRules
    bool copy = false;                          // to the clipboard, not standard output
    std::optional<std::int32_t> clearAfter;     // seconds, 0 for never; only with copy
    bool showHelp = false;
    bool showVersion = false;
};

// Either the options, or the message of a usage error. The message names an
// argument it could not place only when it looks like an option (a short
// "-V", a lower-case "--name", "--"): anything else might be the key phrase,
// pasted by mistake, and is named by its place alone.
struct ParsedCommandLine {
    std::optional<CliOptions> options;
    std::string error;
};

// Parses the arguments after the program name.
ParsedCommandLine ParseCommandLine(std::span<const std::string_view> args);

// The text of --help.
std::string UsageText();
