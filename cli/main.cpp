// mirrowin-cli: the password of the Windows program, on the command line.
#include "cli/cli_options.h"
#include "cli/clipboard.h"
#include "cli/clipboard_clearer.h"
#include "cli/clipboard_tool.h"
#include "cli/key_phrase_input.h"
#include "cli/rules_options.h"
#include "cli/site_warnings.h"
#include "codepages/code_page_codec.h"
#include "codepages/code_pages.h"
#include "codepages/linux_case_table.h"
#include "codepages/text_conversion.h"
#include "derive/derive_password.h"
#include "generated/version.h"
#include "knownsites/built_in_known_sites.h"
#include "posix/standard_streams.h"
#include "rules/rules_description.h"
#include "rules/setting_choice.h"
#include "settings/ini_file_profile.h"
#include "settings/settings_store.h"
#include "site/built_in_site_table.h"
#include "site/site_text.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kUsageError = 2;
constexpr int kError = 1;

int Fail(int status, const std::string& message)
{
    std::fprintf(stderr, "mirrowin-cli: %s\n", message.c_str());
    if (status == kUsageError)
        std::fprintf(stderr, "Try 'mirrowin-cli --help'.\n");
    return status;
}

// Writes `text` to standard output and flushes it: false with errno when not
// all of it got there (a full disk, a closed descriptor, a closed pipe).
bool WriteOut(std::string_view text)
{
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
}

int FailToWrite(const char* what)
{
    return Fail(kError, std::string("could not write ") + what + " to standard output: " + std::strerror(errno));
}

// Converts one field, or says why not (of the key phrase, only the rule).
bool ConvertField(std::string_view utf8, std::string_view field, RefusedText refusedText, const CodePageCodec& codec,
                  int codePage, std::string& bytes, std::string& error)
{
    // The dialog's fields hold one line.
    const std::size_t lineBreak = utf8.find_first_of("\r\n");
    if (lineBreak != std::string_view::npos) {
        error = "the " + std::string(field) + " holds a " +
                (utf8[lineBreak] == '\r' ? "carriage return (CR)" : "line feed (LF)") +
                ", which the Windows program's one-line field cannot hold";
        return false;
    }
    ConvertedText converted = ConvertUtf8ToCodePage(utf8, codec);
    if (converted.error != ConvertedText::Error::None) {
        error = DescribeConversionError(converted, field, codePage, refusedText);
        return false;
    }
    bytes = std::move(converted.bytes);
    return true;
}

// Puts the password in the clipboard, and has `clearer` (if any) take it
// out later: 0, or the exit status of a failure, after which the clipboard
// does not keep the password.
int CopyPassword(std::string_view password, const ClipboardTool& tool, ClipboardClearer* clearer)
{
    std::optional<std::string> hash;
    if (clearer && !(hash = PasswordHash(password)))
        return Fail(kError, "this system cannot hash the password (crypt), which the clearing of the clipboard needs");
    std::string error;
    if (!CopyToClipboard(tool, password, error))
        return Fail(kError, error);
    if (const int armError = clearer ? clearer->Arm(*hash) : 0; armError != 0) {
        ClearClipboard(tool);
        return Fail(kError, armError == EPIPE
                                ? "the process that was to clear the clipboard ended before it was given the "
                                  "password's hash; the clipboard is cleared"
                                : std::string("could not hand the password's hash to the process that clears the "
                                              "clipboard (") +
                                      std::strerror(armError) + "); the clipboard is cleared");
    }
    return 0;
}

// "Max Chars 12 and digits from the last password", for the values of
// `inputs` that came from the profile rather than the command line.
std::string RememberedValuesNote(const CliOptions& options, const PasswordInputs& inputs)
{
    std::string note;
    if (!options.maxChars)
        note = "Max Chars " + std::to_string(inputs.nMaxChars);
    if (!options.allowDigits)
        note += std::string(note.empty() ? "" : " and ") + (inputs.bAllowDigits ? "digits" : "no digits");
    note[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
    return note + " from the last password\n";
}

int Run(const CliOptions& options, IniFileSession& profile)
{
    // --site fills the other information by the site's rule; an address
    // without a site text is a bad value, refused before anything is read.
    std::string otherInfo = options.otherInfo;
    std::string siteHost;
    if (options.site) {
        SiteTextResult site = SiteText(*options.site, BuiltInSiteTable());
        if (site.error != SiteTextError::None)
            return Fail(kUsageError, "--site: " + std::string(DescribeSiteTextError(site.error)));
        for (const std::string& warning : SiteWarnings(site.text, BuiltInSiteTable(), BuiltInKnownSites()))
            std::fprintf(stderr, "mirrowin-cli: warning: %s\n", warning.c_str());
        otherInfo = std::move(site.text);
        siteHost = std::move(site.host);
    }
    const std::string_view otherInfoField = options.site ? "site's text" : "other information";

    // --rules known: the known sites' rule for the site, by its host and
    // then its site text as the extension looks it up; a site the list does
    // not know keeps its password.
    std::optional<std::string> rulesText = options.rules;
    std::string rulesSite = options.site ? otherInfo : "this site";
    std::string unknownSite;
    if (options.rules == kKnownRules) {
        rulesText.reset();
        if (std::optional<KnownRule> known = BuiltInKnownSites().RulesFor(siteHost, otherInfo)) {
            rulesText = std::move(known->rules);
            rulesSite = std::move(known->domain);
        } else {
            unknownSite = otherInfo;
        }
    }

    // Like the dialog: the remembered Max Chars and Allow Digits, unless the
    // command line gives them.
    const StoredSettings stored = LoadSettings(profile);
    const CodePageInfo* codePage = FindCodePage(options.codePage);
    const CodePageCodec codec(*codePage);
    const std::optional<CaseTable> caseTable = BuildLinuxCaseTable(options.codePage);
    if (!codec.IsOpen() || !caseTable)
        return Fail(kError, "this system cannot convert text to code page " + std::to_string(options.codePage) +
                                " (it needs glibc's iconv module for it and a UTF-8 locale)");

    PasswordInputs inputs;
    inputs.nMaxChars = options.maxChars.value_or(stored.nMaxChars);
    inputs.bAllowDigits = options.allowDigits ? (*options.allowDigits ? 1 : 0) : stored.bAllowDigits;
    // As --max-chars refuses them (a profile of an earlier version may hold them).
    if (inputs.nMaxChars >= 0 && inputs.nMaxChars < kFewestPasswordChars)
        return Fail(kError, "the remembered Max Chars is " + std::to_string(inputs.nMaxChars) +
                                ", which gives a password of fewer than " + std::to_string(kFewestPasswordChars) +
                                " characters: give --max-chars");
    std::string error;
    // The fields from the command line are checked before the key phrase is asked for.
    if (!ConvertField(otherInfo, otherInfoField, RefusedText::Shown, codec, options.codePage, inputs.strOtherInfo,
                      error) ||
        !ConvertField(options.login, "login", RefusedText::Shown, codec, options.codePage, inputs.strLogin, error))
        return Fail(kError, error);

    // The clipboard, before the key phrase is asked for: without one there
    // is nothing to type it for.
    std::optional<ClipboardTool> clipboard;
    if (options.copy) {
        ClipboardChoice choice = ChooseClipboardTool(ProcessClipboardEnvironment(), IsExecutableFile);
        if (!choice.tool)
            return Fail(kError, choice.error);
        clipboard = std::move(choice.tool);
    }
    const auto clearAfter = static_cast<unsigned>(options.clearAfter.value_or(kDefaultClearAfterSeconds));
    std::optional<ClipboardClearer> clearer;
    if (clipboard && clearAfter > 0 && !clearer.emplace(*clipboard, clearAfter).Started())
        return Fail(kError, std::string("could not start the process that clears the clipboard: ") +
                                std::strerror(clearer->StartError()));

    // A password that differs from the one expected explains itself: someone
    // at the terminal is told which values were remembered (every run saves
    // both, so a profile there holds the last password's).
    const bool remembered = (!options.maxChars || !options.allowDigits) && !profile.Path().empty() &&
                            std::filesystem::is_regular_file(profile.Path());
    if (remembered && isatty(STDERR_FILENO))
        std::fputs(RememberedValuesNote(options, inputs).c_str(), stderr);

    const KeyPhraseRead keyPhrase = ReadKeyPhrase();
    switch (keyPhrase.status) {
    case KeyPhraseRead::Status::Read:
        break;
    case KeyPhraseRead::Status::Missing:
        return Fail(kError, "no key phrase: standard input ended before its first line");
    case KeyPhraseRead::Status::TooLong:
        return Fail(kError, "the key phrase is longer than " + std::to_string(kMaxKeyPhraseBytes) + " bytes");
    case KeyPhraseRead::Status::Failed:
        return Fail(kError, std::string("could not read the key phrase: ") + std::strerror(keyPhrase.error) +
                                (keyPhrase.error == EBADF ? " (standard input is closed, or open only for writing)"
                                                          : ""));
    case KeyPhraseRead::Status::EchoStaysOn:
        return Fail(kError, std::string("could not turn off the terminal's echo (") + std::strerror(keyPhrase.error) +
                                "): the key phrase would show as it is typed, so none was read");
    }
    if (keyPhrase.text.empty())
        return Fail(kError, "the key phrase is empty: the password of an empty key phrase is one anyone can make");
    // The dialog's one-line field cannot hold a CR; taking the text before it
    // could give the password of a phrase cut short.
    if (keyPhrase.text.find('\r') != std::string::npos)
        return Fail(kError, "the key phrase holds a carriage return (CR), which the Windows program's field cannot "
                            "hold; end the line with LF or CR LF");
    if (!ConvertField(keyPhrase.text, "key phrase", RefusedText::Secret, codec, options.codePage, inputs.strKeyPhrase,
                      error))
        return Fail(kError, error);

    // The user's own setting with --capital and --symbol, or what --rules
    // chooses from it; the profile keeps the user's own either way.
    const SiteSetting own{inputs.nMaxChars, inputs.bAllowDigits, {options.capital, options.symbol}};
    std::string password;
    std::string choiceNote;
    if (rulesText) {
        const PasswordRules rules = ReadPasswordRules(*rulesText);
        SettingChoice choice = ChooseSetting(inputs, rules, *caseTable);
        if (choice.refusal != ChoiceRefusal::None)
            return Fail(kError, DescribeRefusal(choice, rules, rulesSite));
        choiceNote = DescribeChoice(choice, own, std::string(DerivePassword(inputs, *caseTable)), rules, rulesSite);
        password = std::move(choice.password);
    } else if (const SiteRulesError error = SettingPassword(inputs, own, *caseTable, password);
               error != SiteRulesError::None) {
        return Fail(kError, std::string(error == SiteRulesError::NoLetter ? "--capital: " : "--symbol: ") +
                                std::string(DescribeSiteRulesError(error)));
    }
    if (clipboard) {
        if (const int status = CopyPassword(password, *clipboard, clearer ? &*clearer : nullptr); status != 0)
            return status;
    } else if (!WriteOut(password + "\n"))
        return FailToWrite("the password");
    // The two values used, and never anything else, once the password is
    // out; both in one replacement of the file, so that runs at the same time
    // never leave the Max Chars of one with the digits option of another.
    // A failure is told when it matters: when the next run would not use them.
    SaveSettings(profile, inputs.nMaxChars, inputs.bAllowDigits);
    const bool alreadyStored = stored.nMaxChars == inputs.nMaxChars && stored.bAllowDigits == inputs.bAllowDigits;
    if (!profile.Save() && !alreadyStored)
        std::fprintf(stderr, "mirrowin-cli: %s; the next run uses what was remembered before\n",
                     profile.Path().empty()
                         ? "Max Chars and the digits option could not be saved: neither XDG_CONFIG_HOME nor HOME is set"
                         : ("Max Chars and the digits option could not be saved in " + profile.Path()).c_str());
    if (!choiceNote.empty())
        std::fprintf(stderr, "%s\n", choiceNote.c_str());
    if (!unknownSite.empty())
        std::fprintf(stderr, "%s is not in the known sites' list: its password is as without --rules\n",
                     unknownSite.c_str());
    if (clipboard && clearAfter > 0)
        std::fprintf(stderr, "The password is in the clipboard; it is cleared in %u seconds.\n", clearAfter);
    else if (clipboard)
        std::fprintf(stderr, "The password is in the clipboard; it is not cleared.\n");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Before anything is opened: no pipe or file may take the number of a
    // standard stream that was closed at the start.
    if (!OpenClosedStandardStreams())
        return kError;
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const ParsedCommandLine parsed = ParseCommandLine(args);
    if (!parsed.options)
        return Fail(kUsageError, parsed.error);
    if (parsed.options->showHelp)
        return WriteOut(UsageText()) ? 0 : FailToWrite("the help");
    if (parsed.options->showVersion)
        return WriteOut("mirrowin-cli " MIRROWIN_VERSION "\n") ? 0 : FailToWrite("the version");
    IniFileSession profile = IniFileSession::ForExecutable(argc > 0 ? argv[0] : "mirrowin-cli");
    return Run(*parsed.options, profile);
}
