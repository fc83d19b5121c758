#include "site/international_label.h"

#include <algorithm>

namespace {

constexpr char32_t kZeroWidthNonJoiner = 0x200C;
constexpr char32_t kZeroWidthJoiner = 0x200D;

JoiningType JoiningOf(char32_t c, const SiteTable& table)
{
    return table.PropertiesOf(c).joining;
}

// RFC 5892, Appendix A.1: a zero-width non-joiner between letters that join
// it, on its left one that joins to the left or both ways, on its right one
// that joins to the right or both ways, transparent characters between.
bool NonJoinerBetweenJoiningLetters(std::u32string_view label, std::size_t at, const SiteTable& table)
{
    std::size_t before = at;
    while (before > 0 && JoiningOf(label[before - 1], table) == JoiningType::T)
        --before;
    if (before == 0)
        return false;
    const JoiningType left = JoiningOf(label[before - 1], table);
    std::size_t after = at + 1;
    while (after < label.size() && JoiningOf(label[after], table) == JoiningType::T)
        ++after;
    if (after == label.size())
        return false;
    const JoiningType right = JoiningOf(label[after], table);
    return (left == JoiningType::L || left == JoiningType::D) && (right == JoiningType::R || right == JoiningType::D);
}

bool JoinerAllowed(std::u32string_view label, std::size_t at, const SiteTable& table)
{
    if (at > 0 && table.IsVirama(label[at - 1]))
        return true;
    return label[at] == kZeroWidthNonJoiner && NonJoinerBetweenJoiningLetters(label, at, table);
}

bool IsRightToLeft(BidiClass bidi)
{
    return bidi == BidiClass::R || bidi == BidiClass::AL || bidi == BidiClass::AN;
}

bool KeepsBidiRule(std::u32string_view label, const SiteTable& table)
{
    std::vector<BidiClass> classes;
    for (const char32_t c : label)
        classes.push_back(table.PropertiesOf(c).bidi);
    const auto allowed = [&classes](std::initializer_list<BidiClass> set) {
        return std::all_of(classes.begin(), classes.end(),
                           [&set](BidiClass b) { return std::find(set.begin(), set.end(), b) != set.end(); });
    };
    // The last character that is no non-spacing mark.
    const auto last = std::find_if(classes.rbegin(), classes.rend(), [](BidiClass b) { return b != BidiClass::NSM; });
    if (last == classes.rend())
        return false;
    using B = BidiClass;
    // 1. It starts with a letter of either direction.
    if (classes.front() == B::R || classes.front() == B::AL) {
        // 2 to 4: right to left.
        const bool european = std::count(classes.begin(), classes.end(), B::EN) > 0;
        const bool arabic = std::count(classes.begin(), classes.end(), B::AN) > 0;
        return allowed({B::R, B::AL, B::AN, B::EN, B::ES, B::CS, B::ET, B::ON, B::BN, B::NSM}) &&
               (*last == B::R || *last == B::AL || *last == B::EN || *last == B::AN) && !(european && arabic);
    }
    if (classes.front() == B::L) {
        // 5 and 6: left to right.
        return allowed({B::L, B::EN, B::ES, B::CS, B::ET, B::ON, B::BN, B::NSM}) && (*last == B::L || *last == B::EN);
    }
    return false;
}

} // namespace

SiteTextError LabelError(std::u32string_view label, const SiteTable& table)
{
    if (!label.empty() && table.PropertiesOf(label.front()).mark)
        return SiteTextError::LeadingMark;
    for (std::size_t i = 0; i < label.size(); ++i) {
        if (label[i] == kZeroWidthNonJoiner || label[i] == kZeroWidthJoiner) {
            if (!JoinerAllowed(label, i, table))
                return SiteTextError::BadJoiner;
        } else if (!table.IsValid(label[i])) {
            return SiteTextError::BadHost;
        }
    }
    return SiteTextError::None;
}

bool KeepsBidiRule(const std::vector<std::u32string>& labels, const SiteTable& table)
{
    const bool rightToLeft = std::any_of(labels.begin(), labels.end(), [&table](const std::u32string& label) {
        return std::any_of(label.begin(), label.end(), [&table](char32_t c) { return IsRightToLeft(table.PropertiesOf(c).bidi); });
    });
    return !rightToLeft ||
           std::all_of(labels.begin(), labels.end(), [&table](const std::u32string& label) { return KeepsBidiRule(label, table); });
}
