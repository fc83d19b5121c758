#include "cli/cli_options.h"

#include "codepages/code_pages.h"
#include "rules/site_rules.h"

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

class ArgumentParser {
public:
    explicit ArgumentParser(std::span<const std::string_view> args) : m_args(args) {}

    ParsedCommandLine Parse()
    {
        for (m_index = 0; m_index < m_args.size(); ++m_index) {
            if (!ParseOne())
                return {std::nullopt, m_error};
            if (m_options.showHelp || m_options.showVersion)
                return {m_options, {}};
        }
        if (m_options.site && m_otherInfoGiven)
            return {std::nullopt, "--site and --other-info cannot be given together: --site fills the other information"};
        if (m_options.clearAfter && !m_options.copy)
            return {std::nullopt, "--clear-after is for --copy: the password goes to standard output otherwise"};
        if (m_options.rules && (m_options.capital || m_options.symbol != '\0'))
            return {std::nullopt, "--rules chooses Capital and Symbol itself: give either --rules, or --capital and --symbol"};
        if (m_options.rules == kKnownRules && !m_options.site)
            return {std::nullopt, "--rules known needs --site: the known sites' list is looked up by the site's address"};
        return {m_options, {}};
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

        if (name == "--help" || name == "-h")
            return Flag(inlineValue, m_options.showHelp);
        if (name == "--version")
            return Flag(inlineValue, m_options.showVersion);
        if (name == "--digits" || name == "--no-digits") {
            bool given = false;
            if (!Flag(inlineValue, given))
                return false;
            m_options.allowDigits = name == "--digits";
            return true;
        }
        if (name == "--capital")
            return Flag(inlineValue, m_options.capital);
        if (name == "--symbol")
            return Value(name, inlineValue, [this](std::string_view v) {
                if (v.size() != 1 || !IsSiteSymbol(v[0]))
                    return Fail("--symbol needs one symbol: a printable ASCII character that is neither a letter, a "
                                "digit nor a blank, such as '!'");
                m_options.symbol = v[0];
                return true;
            });
        if (name == "--rules")
            return Value(name, inlineValue, [this](std::string_view v) { m_options.rules = v; return true; });
        if (name == "--copy" || name == "-c")
            return Flag(inlineValue, m_options.copy);
        if (name == "--clear-after")
            return Value(name, inlineValue, [this](std::string_view v) {
                m_options.clearAfter = ParseInt32(v);
                return (m_options.clearAfter && *m_options.clearAfter >= 0) ||
                       Fail("--clear-after needs a whole number of seconds from 0 (never) to 2147483647");
            });
        if (name == "--other-info")
            return Value(name, inlineValue, [this](std::string_view v) {
                m_options.otherInfo = v;
                return m_otherInfoGiven = true;
            });
        if (name == "--site")
            return Value(name, inlineValue, [this](std::string_view v) { m_options.site = v; return true; });
        if (name == "--login")
            return Value(name, inlineValue, [this](std::string_view v) { m_options.login = v; return true; });
        if (name == "--max-chars")
            return Value(name, inlineValue, [this](std::string_view v) {
                m_options.maxChars = ParseInt32(v);
                return m_options.maxChars.has_value() ||
                       Fail("--max-chars needs a whole number from -2147483648 to 2147483647");
            });
        if (name == "--code-page")
            return Value(name, inlineValue, [this](std::string_view v) {
                const std::optional<std::int32_t> number = ParseInt32(v);
                if (!number || !FindCodePage(*number))
                    return Fail("--code-page needs one of the supported code pages: " + ListSupportedCodePages());
                m_options.codePage = *number;
                return true;
            });
        if (arg.rfind("-", 0) == 0 && arg.size() > 1)
            return Fail("argument " + std::to_string(m_index + 1) + " is not an option of this program (" +
                        std::string(kKeyPhraseHint) + ")");
        return Fail("unexpected argument " + std::to_string(m_index + 1) + ": " + std::string(kKeyPhraseHint));
    }

    bool Flag(const std::optional<std::string_view>& inlineValue, bool& flag)
    {
        if (inlineValue)
            return Fail("argument " + std::to_string(m_index + 1) + " is an option that takes no value");
        flag = true;
        return true;
    }

    template <class Store>
    bool Value(std::string_view name, const std::optional<std::string_view>& inlineValue, Store store)
    {
        if (inlineValue)
            return store(*inlineValue);
        if (m_index + 1 >= m_args.size())
            return Fail(std::string(name) + " needs a value");
        return store(m_args[++m_index]);
    }

    bool Fail(std::string message)
    {
        m_error = std::move(message);
        return false;
    }

    std::span<const std::string_view> m_args;
    std::size_t m_index = 0;
    CliOptions m_options;
    bool m_otherInfoGiven = false;
    std::string m_error;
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
           "                    [--copy [--clear-after SECONDS]] [--help] [--version]\n"
           "\n"
           "Prints the password for a key phrase, the same one the Windows program gives for the\n"
           "same inputs.\n"
           "\n"
           "The key phrase is never an argument. On a terminal it is asked for with \"Key phrase: \"\n"
           "and not shown as you type; otherwise the first line of standard input is taken,\n"
           "without its line ending (LF or CR LF). A phrase of more than 16 MiB, or with a CR\n"
           "that is not part of its line ending, is refused.\n"
           "\n"
           "  --other-info TEXT  other information, such as the site's address or title\n"
           "  --site URL         fill the other information with the site's text of an address,\n"
           "                     as the browser extension does: login.example.co.uk/x gives\n"
           "                     example.co.uk, me.github.io stays whole, an IP address or a\n"
           "                     name like localhost stays as it is, an international name is\n"
           "                     in its Unicode form; an address without a scheme is read as\n"
           "                     https; only http and https addresses have a site text\n"
           "  --login TEXT       the login name\n"
           "  --max-chars N      how many characters the password has (first default 8); 17\n"
           "                     adds a trailing space, and a value below 0 or above 17 gives\n"
           "                     the whole 9 or 17 characters (8 or 16 and a trailing space)\n"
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
           "  --help             show this help\n"
           "  --version          show the version\n"
           "\n"
           "Like the Windows program, mirrowin-cli remembers Max Chars and the digits option:\n"
           "without --max-chars or --digits/--no-digits it uses the values of its last\n"
           "password, and it saves the values it used once each password is written. Nothing\n"
           "else is ever stored: what --rules chooses is not saved, and neither are Capital and\n"
           "Symbol. The profile is $XDG_CONFIG_HOME/mirrowin/<program name>.INI\n"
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
