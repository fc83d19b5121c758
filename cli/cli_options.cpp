#include "cli/cli_options.h"

#include "codepages/code_pages.h"
#include "derive/password.h"
#include "rules/site_rules.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr std::string_view kKeyPhraseHint =
    "the key phrase is never given on the command line: it is typed at the prompt or read from the first "
    "line of standard input";

std::optional<std::int32_t> ParseInt32(std::string_view text)
{
    std::int32_t value = 0;
    if (text.size() > 1 && text[0] == '+' && text[1] != '-')
        text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The name of an argument that looks like an option, to say which one is
// unknown: "--", a dash and one letter or digit ("-V"), or two dashes and
// what a long option is made of (lower-case letters, digits, inner dashes;
// no longer than kLongestNamed), without what follows an "=". Anything else
// may be a key phrase pasted by mistake, and is named by its place alone.
std::optional<std::string_view> OptionLikeName(std::string_view arg)
{
    constexpr std::size_t kLongestNamed = 20;
    const auto isLowerOrDigit = [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); };
    const auto isOptionCharacter = [&](char c) { return isLowerOrDigit(c) || c == '-'; };
    if (arg == "--")
        return arg;
    if (arg.size() == 2 && arg[0] == '-' && (isLowerOrDigit(arg[1]) || (arg[1] >= 'A' && arg[1] <= 'Z')))
        return arg;
    const std::string_view name = arg.substr(0, arg.find('='));
    if (name.size() < 3 || name.size() > kLongestNamed || name.rfind("--", 0) != 0 || name[2] == '-' ||
        name.back() == '-' || !std::all_of(name.begin(), name.end(), isOptionCharacter))
        return std::nullopt;
    return name;
}

// What the options read so far have made.
struct Parsing {
    CliOptions options;
    bool otherInfoGiven = false;
    std::string error;

    bool Fail(std::string message)
    {
        error = std::move(message);
        return false;
    }
};

bool TakeMaxChars(Parsing& parsing, std::string_view value)
{
    const std::string range = "from " + std::to_string(kFewestPasswordChars) + " to " +
                              std::to_string(Password::kMaxLength) + " (" + std::to_string(Password::kMaxLength) +
                              ": " + std::to_string(Password::kMaxLength - 1) + " and a trailing space)";
    const std::optional<std::int32_t> number = ParseInt32(value);
    if (!number)
        return parsing.Fail("--max-chars needs a whole number of characters " + range);
    if (*number >= 0 && *number < kFewestPasswordChars)
        return parsing.Fail("--max-chars " + std::to_string(*number) + " gives a password of fewer than " +
                            std::to_string(kFewestPasswordChars) + " characters, which is no password: give a number " +
                            range);
    parsing.options.maxChars = number;
    return true;
}

// --symbol: one character IsSiteSymbol takes.
bool TakeSymbol(Parsing& parsing, std::string_view value)
{
    if (value.size() != 1 || !IsSiteSymbol(value[0]))
        return parsing.Fail("--symbol needs one symbol: a printable ASCII character that is neither a letter, a digit "
                            "nor a blank, such as '!'");
    parsing.options.symbol = value[0];
    return true;
}

// An option: its names, and what it does with its value (flags get none).
struct Option {
    std::string_view name;
    std::string_view shortName; // "" when it has none
    bool takesValue;
    bool (*take)(Parsing& parsing, std::string_view value);
};

// What a flag does: sets its member of CliOptions to `value`.
template <auto member, bool value = true>
bool SetFlag(Parsing& parsing, std::string_view)
{
    parsing.options.*member = value;
    return true;
}

// What a text option does: keeps its value in its member of CliOptions.
template <auto member>
bool KeepText(Parsing& parsing, std::string_view value)
{
    parsing.options.*member = value;
    return true;
}

constexpr Option kOptions[] = {
    {"--help", "-h", false, SetFlag<&CliOptions::showHelp>},
    {"--version", "", false, SetFlag<&CliOptions::showVersion>},
    {"--digits", "", false, SetFlag<&CliOptions::allowDigits>},
    {"--no-digits", "", false, SetFlag<&CliOptions::allowDigits, false>},
    {"--capital", "", false, SetFlag<&CliOptions::capital>},
    {"--symbol", "", true, TakeSymbol},
    {"--rules", "", true, KeepText<&CliOptions::rules>},
    {"--copy", "-c", false, SetFlag<&CliOptions::copy>},
    {"--clear-after", "", true,
     [](Parsing& p, std::string_view v) {
         p.options.clearAfter = ParseInt32(v);
         return (p.options.clearAfter && *p.options.clearAfter >= 0) ||
                p.Fail("--clear-after needs a whole number of seconds from 0 (never) to 2147483647");
     }},
    {"--other-info", "", true,
     [](Parsing& p, std::string_view v) {
         p.otherInfoGiven = true;
         return KeepText<&CliOptions::otherInfo>(p, v);
     }},
    {"--site", "", true, KeepText<&CliOptions::site>},
    {"--login", "", true, KeepText<&CliOptions::login>},
    {"--max-chars", "", true, TakeMaxChars},
    {"--code-page", "", true,
     [](Parsing& p, std::string_view v) {
         const std::optional<std::int32_t> number = ParseInt32(v);
         if (!number || !FindCodePage(*number))
             return p.Fail("--code-page needs one of the supported code pages: " + ListSupportedCodePages());
         p.options.codePage = *number;
         return true;
     }},
};

class ArgumentParser {
public:
    explicit ArgumentParser(std::span<const std::string_view> args) : m_args(args) {}

    ParsedCommandLine Parse()
    {
        for (m_index = 0; m_index < m_args.size(); ++m_index) {
            if (!ParseOne())
                return {std::nullopt, m_parsing.error};
            if (m_parsing.options.showHelp || m_parsing.options.showVersion)
                return {m_parsing.options, {}};
        }
        if (m_parsing.options.site && m_parsing.otherInfoGiven)
            return {std::nullopt, "--site and --other-info cannot be given together: --site fills the other information"};
        if (m_parsing.options.clearAfter && !m_parsing.options.copy)
            return {std::nullopt, "--clear-after is for --copy: the password goes to standard output otherwise"};
        if (m_parsing.options.rules && (m_parsing.options.capital || m_parsing.options.symbol != '\0'))
            return {std::nullopt, "--rules chooses Capital and Symbol itself: give either --rules, or --capital and --symbol"};
        if (m_parsing.options.rules == kKnownRules && !m_parsing.options.site)
            return {std::nullopt, "--rules known needs --site: the known sites' list is looked up by the site's address"};
        return {m_parsing.options, {}};
    }

private:

    bool ParseOne()
    {
        const std::string_view arg = m_args[m_index];
        const std::size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, arg.rfind("--", 0) == 0 ? equals : std::string_view::npos);
        std::optional<std::string_view> inlineValue;
        if (name.size() != arg.size())
            inlineValue = arg.substr(equals + 1);

        for (const Option& option : kOptions) {
            if (name != option.name && name != option.shortName)
                continue;
            if (!option.takesValue) {
                if (inlineValue)
                    return Fail(std::string(option.name) + " takes no value");
                return option.take(m_parsing, {});
            }
            if (inlineValue)
                return option.take(m_parsing, *inlineValue);
            if (m_index + 1 >= m_args.size())
                return Fail(std::string(option.name) + " needs a value");
            return option.take(m_parsing, m_args[++m_index]);
        }
        if (const std::optional<std::string_view> named = OptionLikeName(arg))
            return Fail(Argument() + ", " + std::string(*named) + ", is not an option of this program" +
                        Suggestion(*named) + " (" + std::string(kKeyPhraseHint) + ")");
        if (arg.rfind("-", 0) == 0 && arg.size() > 1)
            return Fail(Argument() + " is not an option of this program (" + std::string(kKeyPhraseHint) + ")");
        return Fail("unexpected " + Argument() + ": " + std::string(kKeyPhraseHint));
    }

    // "argument 3": how a message names the argument being read.
    std::string Argument() const { return "argument " + std::to_string(m_index + 1); }

    // "; did you mean --max-chars?" when `name` starts only one option's name.
    static std::string Suggestion(std::string_view name)
    {
        const Option* only = nullptr;
        for (const Option& option : kOptions) {
            if (option.name.rfind(name, 0) != 0)
                continue;
            if (only)
                return {};
            only = &option;
        }
        return only ? "; did you mean " + std::string(only->name) + "?" : "";
    }

    bool Fail(std::string message) { return m_parsing.Fail(std::move(message)); }

    std::span<const std::string_view> m_args;
    std::size_t m_index = 0;
    Parsing m_parsing;
};

} // namespace

ParsedCommandLine ParseCommandLine(std::span<const std::string_view> args)
{
    return ArgumentParser(args).Parse();
}

std::string UsageText()
{
    return "Usage: mirrowin-cli [--other-info TEXT | --site URL] [--login TEXT] [--max-chars N]\n"
           "                    [--digits | --no-digits] [--capital] [--symbol C]\n"
           "                    [--rules TEXT | --rules known] [--code-page CP]\n"
           "                    [--copy [--clear-after SECONDS]] [--help | -h] [--version]\n"
           "\n"
           "Prints the password for a key phrase, the same one the Windows program gives for the\n"
           "same inputs.\n"
           "\n"
           "The key phrase is never an argument. On a terminal it is asked for with \"Key phrase: \"\n"
           "and not shown as you type; otherwise the first line of standard input is taken,\n"
           "without its line ending (LF or CR LF). An empty phrase (anyone can make its\n"
           "passwords), a phrase of more than 16 MiB, or one with a CR that is not part of its\n"
           "line ending, is refused. No message shows a character of it.\n"
           "\n"
           "  --other-info TEXT  other information, such as the site's address or title\n"
           "  --site URL         fill the other information with the site's text of an address,\n"
           "                     as the browser extension does: login.example.co.uk/x gives\n"
           "                     example.co.uk, me.github.io stays whole, an IP address or a\n"
           "                     name like localhost stays as it is, an international name is\n"
           "                     in its Unicode form; an address without a scheme is read as\n"
           "                     https; only http and https addresses have a site text\n"
           "  --login TEXT       the login name\n"
           "  --max-chars N      how many characters the password has, from 2 (first default\n"
           "                     8); 17 adds a trailing space, and a value below 0 or above\n"
           "                     17 gives the whole 9 or 17 characters (8 or 16 and a\n"
           "                     trailing space), as in the Windows program\n"
           "  --digits           let the password contain digits\n"
           "  --no-digits        letters only (the first default)\n"
           "  --capital          make the password's first letter a to z upper-case, for a\n"
           "                     site that asks for an upper-case letter\n"
           "  --symbol C         append the symbol C, a printable ASCII character that is\n"
           "                     neither a letter, a digit nor a blank, for a site that asks\n"
           "                     for one (not after Max Chars 17, which ends in a blank)\n"
           "  --rules TEXT       meet a site's password rules, written as a page's\n"
           "                     passwordrules attribute holds them (\"minlength: 10;\n"
           "                     required: upper; required: digit\"): the setting closest to\n"
           "                     yours (Max Chars 2 to 16, digits, Capital, one symbol) whose\n"
           "                     password meets them; standard error says what it changed\n"
           "                     and the options that give the same by hand\n"
           "  --rules known      with --site: the rules the list of known sites holds for\n"
           "                     the site, as the browser extension takes them; a site the\n"
           "                     list does not know gets its password unchanged\n"
           "  --code-page CP     the ANSI code page of the Windows system whose passwords you\n"
           "                     want (default 1252; 1251 Cyrillic, 932 Japanese...), one of\n"
           "                     " + ListSupportedCodePages() + "\n"
           "  --copy, -c         put the password in the clipboard instead of printing it\n"
           "                     (wl-copy on Wayland, else xclip or xsel on X11, from PATH)\n"
           "  --clear-after SECONDS\n"
           "                     with --copy: clear the clipboard after SECONDS (default " +
           std::to_string(kDefaultClearAfterSeconds) + ";\n"
           "                     0: never), unless something else was copied meanwhile\n"
           "  --help, -h         show this help\n"
           "  --version          show the version\n"
           "\n"
           "Like the Windows program, mirrowin-cli remembers Max Chars and the digits option:\n"
           "without --max-chars or --digits/--no-digits it uses the values of its last\n"
           "password, and it saves the values it used once each password is written (on a\n"
           "terminal it says which values it took; when they cannot be saved, it says so).\n"
           "Nothing else is ever stored: what --rules chooses is not saved, and neither are\n"
           "Capital and Symbol. The profile is $XDG_CONFIG_HOME/mirrowin/<program name>.INI\n"
           "(~/.config/mirrowin/ when XDG_CONFIG_HOME is not set).\n"
           "\n"
           "Texts are read as UTF-8 and converted to the code page. A character the code page\n"
           "does not hold exactly is refused, even one it could approximate by a look-alike,\n"
           "since the Windows program could not have been given it.\n"
           "\n"
           "Exit status: 0 with the password on standard output (or in the clipboard), 1 on an\n"
           "error (an output that cannot be written is one, and so is --copy without a desktop\n"
           "session or clipboard program, and rules that no setting meets), 2 on a usage error.\n";
}
