#pragma once

// The monkey's events and how often each comes: weights out of their sum,
// so a change to one leaves the others' shares in proportion.

#include <windows.h>

#include <span>

#include "app/resource.h"
#include "stress/common/seeded_random.h"

enum class MonkeyEvent {
    Character,
    Key,
    Click,
    ClickField,
    SpinArrow,
    PointerOverLink,
    LinkClick,
    PasteText,
    AboutCommand,
    MinimiseOrRestore,
    HelpKey,
    CloseBox,
};

struct WeightedEvent {
    MonkeyEvent kind;
    int weight;
};

inline constexpr WeightedEvent kMonkeyEvents[] = {
    {MonkeyEvent::Character, 300},
    {MonkeyEvent::Key, 220},
    {MonkeyEvent::Click, 120},
    {MonkeyEvent::ClickField, 80},
    {MonkeyEvent::SpinArrow, 60},
    {MonkeyEvent::PointerOverLink, 50},
    {MonkeyEvent::LinkClick, 3},
    {MonkeyEvent::PasteText, 60},
    {MonkeyEvent::AboutCommand, 30},
    {MonkeyEvent::MinimiseOrRestore, 10},
    {MonkeyEvent::HelpKey, 4},
    {MonkeyEvent::CloseBox, 4},
};

struct MonkeyKey {
    UINT key;
    const char* name;
    int weight;
};

inline constexpr MonkeyKey kMonkeyKeys[] = {
    {VK_TAB, "Tab", 8},     {VK_RETURN, "Enter", 2},    {VK_ESCAPE, "Esc", 1},     {VK_SPACE, "Space", 2},
    {VK_BACK, "Backspace", 4}, {VK_DELETE, "Delete", 2}, {VK_LEFT, "Left", 2},     {VK_RIGHT, "Right", 2},
    {VK_HOME, "Home", 1},   {VK_END, "End", 1},         {VK_UP, "Up", 3},          {VK_DOWN, "Down", 3},
    {VK_PRIOR, "Page Up", 1}, {VK_NEXT, "Page Down", 1},
};

struct WeightedButton {
    int id;
    int weight;
};

inline constexpr WeightedButton kMainDialogButtons[] = {{IDC_CREATE_PASSWORD, 5}, {IDC_ALLOW_DIGITS, 4}, {IDOK, 1}};
inline constexpr int kMonkeyFields[] = {IDC_KEY_PHRASE, IDC_OTHER_INFO, IDC_LOGIN, IDC_PASSWORD, IDC_MAX_CHARS};
// Max Chars as pasted: numbers in and out of the arrows' range, and texts the
// exchange refuses.
inline const char* const kMaxCharsTexts[] = {
    "8", "16", "2", "0", "-5", "17", "  12  ", "+3", "1 2", "", "abc", "99999999999", "2147483647", "-2147483648",
    "1234567890123456789012345678901234567890",
};

// Typed and pasted characters: ASCII and a few of code page 1252.
inline const char kTypedCharacters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,-+!?@#$%&*()"
                                       "[]{};:'\"/\\|<>=_~`^\xE9\xFC\xDF\x80";

template <class T>
const T& PickWeighted(SeededRandom& random, std::span<const T> items)
{
    int total = 0;
    for (const T& item : items)
        total += item.weight;
    int pick = static_cast<int>(random.Below(static_cast<std::uint32_t>(total)));
    for (const T& item : items) {
        if (pick < item.weight)
            return item;
        pick -= item.weight;
    }
    return items.back();
}

