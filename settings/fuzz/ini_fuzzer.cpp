// Fuzzes the INI engine with random file contents and random writes: reading
// never crashes, and a write changes only the written key's line (or adds the
// key, and its section when missing) and reads back as written.
#include "settings/profile_lines.h"
#include "settings/profile_read.h"
#include "settings/profile_write.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kSections[] = {"Settings", "settings", "SETTINGS", "Other"};
constexpr std::string_view kKeys[] = {"Max Chars", "Digits", "max chars", "DIGITS"};

[[noreturn]] void Violation(const char* what)
{
    std::fprintf(stderr, "INI engine invariant broken: %s\n", what);
    std::abort();
}

bool SameLine(const ProfileLine& a, const ProfileLine& b)
{
    return a.text == b.text && a.lineBreak == b.lineBreak;
}

// Walks the old and new lines side by side. Allowed: the key's entry
// rewritten once, a line break added to the old last line, and the new
// entry and section header inserted.
void CheckOnlyTheKeyChanged(std::string_view before, std::string_view after, std::string_view section,
                            std::string_view key, std::string_view value)
{
    const ProfileText old = SplitProfileText(before);
    const ProfileText now = SplitProfileText(after);
    if (old.byteOrderMark != now.byteOrderMark)
        Violation("byte order mark changed");
    const std::string entry = std::string(key) + "=" + std::string(value);
    const std::string header = "[" + std::string(section) + "]";
    int replaced = 0;
    int inserted = 0;
    std::size_t i = 0;
    std::size_t j = 0;
    while (j < now.lines.size()) {
        const ProfileLine& next = now.lines[j];
        if (i < old.lines.size()) {
            const ProfileLine& line = old.lines[i];
            const bool lastGainsBreak = i + 1 == old.lines.size() && line.lineBreak.empty() && line.text == next.text;
            if (SameLine(line, next) || lastGainsBreak) {
                ++i, ++j;
                continue;
            }
            const ParsedProfileLine parsed = ParseProfileLine(line.text);
            if (parsed.kind == ProfileLineKind::Entry && ProfileNamesMatch(parsed.name, key)
                && next.text == std::string(parsed.name) + "=" + std::string(value) && next.lineBreak == line.lineBreak) {
                ++replaced, ++i, ++j;
                continue;
            }
        }
        if (next.text != entry && next.text != header)
            Violation("a line was lost or changed");
        ++inserted, ++j;
    }
    if (i != old.lines.size())
        Violation("lines at the end were lost");
    if (replaced > 1 || inserted > 2 || (replaced > 0 && inserted > 0))
        Violation("more than the key's line changed");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Up to three writes come first, five bytes each: names, then the value.
    if (size < 1)
        return 0;
    const std::size_t writes = data[0] % 4;
    const std::size_t header = 1 + writes * 5;
    if (size < header)
        return 0;
    std::string text(reinterpret_cast<const char*>(data + header), size - header);

    for (std::string_view section : kSections) {
        for (std::string_view key : kKeys)
            ReadProfileInt(text, section, key, 8);
    }

    for (std::size_t w = 0; w < writes; ++w) {
        const std::uint8_t* bytes = data + 1 + w * 5;
        const std::string_view section = kSections[bytes[0] & 3];
        const std::string_view key = kKeys[(bytes[0] >> 2) & 3];
        std::int32_t number;
        std::memcpy(&number, bytes + 1, sizeof number);
        const std::string value = std::to_string(number);

        const auto written = WriteProfileValue(text, section, key, value);
        if (!written) {
            if (!IsWideProfileText(text))
                Violation("a write into 8-bit text was refused");
            continue;
        }
        CheckOnlyTheKeyChanged(text, *written, section, key, value);
        if (FindProfileValue(*written, section, key) != std::string_view(value))
            Violation("the written value does not read back");
        if (ReadProfileInt(*written, section, key, 8) != number)
            Violation("the written number does not read back");
        text = *written;
    }
    return 0;
}
