#include "site/normalization.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

// The Hangul syllables, composed of their leading consonant, vowel and
// trailing consonant by arithmetic (The Unicode Standard, 3.12).
constexpr char32_t kSyllableBase = 0xAC00;
constexpr char32_t kLeadingBase = 0x1100;
constexpr char32_t kVowelBase = 0x1161;
constexpr char32_t kTrailingBase = 0x11A7; // one before the first trailing consonant
constexpr char32_t kLeadingCount = 19;
constexpr char32_t kVowelCount = 21;
constexpr char32_t kTrailingCount = 28;
constexpr char32_t kSyllablesOfALeading = kVowelCount * kTrailingCount;
constexpr char32_t kSyllableCount = kLeadingCount * kSyllablesOfALeading;

bool IsSyllable(char32_t c)
{
    return c >= kSyllableBase && c < kSyllableBase + kSyllableCount;
}

void AppendDecomposed(char32_t c, const SiteTable& table, std::u32string& out)
{
    if (IsSyllable(c)) {
        const char32_t index = c - kSyllableBase;
        out += kLeadingBase + index / kSyllablesOfALeading;
        out += kVowelBase + index % kSyllablesOfALeading / kTrailingCount;
        if (index % kTrailingCount != 0)
            out += kTrailingBase + index % kTrailingCount;
        return;
    }
    const std::u32string_view to = table.DecompositionOf(c);
    if (to.empty()) {
        out += c;
        return;
    }
    for (const char32_t part : to)
        AppendDecomposed(part, table, out);
}

char32_t Composite(char32_t first, char32_t second, const SiteTable& table)
{
    if (first >= kLeadingBase && first < kLeadingBase + kLeadingCount && second >= kVowelBase &&
        second < kVowelBase + kVowelCount)
        return kSyllableBase + ((first - kLeadingBase) * kVowelCount + second - kVowelBase) * kTrailingCount;
    if (IsSyllable(first) && (first - kSyllableBase) % kTrailingCount == 0 && second > kTrailingBase &&
        second < kTrailingBase + kTrailingCount)
        return first + (second - kTrailingBase);
    return table.CompositeOf(first, second).value_or(0);
}

} // namespace

std::u32string ComposedForm(std::u32string_view text, const SiteTable& table)
{
    std::u32string decomposed;
    for (const char32_t c : text)
        AppendDecomposed(c, table, decomposed);

    // Each run of combining marks (class above 0) in the order of their
    // classes, marks of one class keeping theirs.
    std::vector<std::uint8_t> classes(decomposed.size());
    for (std::size_t i = 0; i < decomposed.size(); ++i)
        classes[i] = table.PropertiesOf(decomposed[i]).combiningClass;
    for (std::size_t start = 0; start < decomposed.size();) {
        if (classes[start] == 0) {
            ++start;
            continue;
        }
        std::size_t end = start;
        while (end < decomposed.size() && classes[end] != 0)
            ++end;
        std::vector<std::pair<std::uint8_t, char32_t>> marks;
        for (std::size_t i = start; i < end; ++i)
            marks.emplace_back(classes[i], decomposed[i]);
        std::stable_sort(marks.begin(), marks.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = start; i < end; ++i)
            std::tie(classes[i], decomposed[i]) = marks[i - start];
        start = end;
    }

    // Each character composed with the last starter before it where
    // nothing between blocks it: no mark of its class or a higher one, or,
    // right after the starter, no starter at all.
    std::u32string composed;
    std::vector<std::uint8_t> composedClasses;
    std::size_t starter = std::u32string::npos;
    for (std::size_t i = 0; i < decomposed.size(); ++i) {
        const char32_t c = decomposed[i];
        const std::uint8_t combiningClass = classes[i];
        if (starter != std::u32string::npos) {
            const std::uint8_t before = composedClasses.back();
            const bool adjacent = starter + 1 == composed.size();
            if ((adjacent || (before != 0 && before < combiningClass))) {
                if (const char32_t composite = Composite(composed[starter], c, table)) {
                    composed[starter] = composite;
                    continue;
                }
            }
        }
        if (combiningClass == 0)
            starter = composed.size();
        composed += c;
        composedClasses.push_back(combiningClass);
    }
    return composed;
}
