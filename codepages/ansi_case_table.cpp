#include "codepages/ansi_case_table.h"

#include <windows.h>

namespace {

// The one UTF-16 character that `bytes` stand for in the ANSI code page.
bool DecodeCharacter(const char* bytes, int length, WCHAR& character)
{
    WCHAR wide[2];
    if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes, length, wide, 2) != 1)
        return false;
    character = wide[0];
    return true;
}

WCHAR UpperOfCharacter(WCHAR character)
{
    WCHAR upper = character;
    CharUpperBuffW(&upper, 1);
    return upper;
}

// The system's upper-casing of one character of `length` bytes, taken only
// when it is exactly one valid character of the same length whose code is the
// upper case of the original's: the system converts through UTF-16 and may
// write a substitute or other bytes for what does not come back.
bool UpperCaseCharacter(const char* bytes, int length, char* upper)
{
    WCHAR character;
    if (!DecodeCharacter(bytes, length, character))
        return false;
    CopyMemory(upper, bytes, length);
    CharUpperBuffA(upper, static_cast<DWORD>(length));
    WCHAR result;
    return DecodeCharacter(upper, length, result) && result == UpperOfCharacter(character) &&
           result != character;
}

bool SetLeadBytesOf(UINT codePage, CaseTable& table)
{
    const std::span<const LeadByteRange> fixed = FixedLeadByteRanges(static_cast<int>(codePage));
    if (!fixed.empty()) {
        table.SetLeadBytes(fixed);
        return true;
    }
    CPINFO info;
    if (!GetCPInfo(codePage, &info))
        return false;
    for (int i = 0; i + 1 < MAX_LEADBYTES && info.LeadByte[i] != 0; i += 2)
        table.SetLeadBytes(std::span<const LeadByteRange>{{{info.LeadByte[i], info.LeadByte[i + 1]}}});
    return true;
}

} // namespace

CaseTable BuildAnsiCaseTable()
{
    CaseTable table;
    if (!SetLeadBytesOf(GetACP(), table))
        return CaseTable{}; // nothing known: 'a'..'z' only

    for (int b = 1; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        if (table.IsLeadByte(byte))
            continue;
        const char single = static_cast<char>(byte);
        char upper = single;
        const bool isLower = IsCharLowerA(single) != FALSE;
        if (!isLower || !UpperCaseCharacter(&single, 1, &upper) || table.IsLeadByte(static_cast<unsigned char>(upper)))
            upper = single;
        table.SetSingleByte(byte, isLower, static_cast<unsigned char>(upper));
    }

    for (int lead = 1; lead < 256; ++lead) {
        if (!table.IsLeadByte(static_cast<unsigned char>(lead)))
            continue;
        for (int trail = 1; trail < 256; ++trail) {
            const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            char upper[2];
            if (UpperCaseCharacter(pair, 2, upper) && table.IsLeadByte(static_cast<unsigned char>(upper[0])))
                table.SetDoubleByteUpper(static_cast<std::uint16_t>(lead << 8 | trail),
                                         static_cast<std::uint16_t>(static_cast<unsigned char>(upper[0]) << 8 |
                                                                    static_cast<unsigned char>(upper[1])));
        }
    }
    return table;
}
