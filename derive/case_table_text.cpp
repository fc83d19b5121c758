#include "derive/case_table_text.h"

#include <cstdio>

std::string DescribeCaseTable(const CaseTable& table)
{
    std::string text;
    char line[32];
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        if (table.IsLowerCase(byte)) {
            std::snprintf(line, sizeof line, "lower %02X %02X\n", b, table.UpperOfByte(byte));
            text += line;
        }
    }
    for (int b = 0; b < 256; ++b) {
        if (table.IsLeadByte(static_cast<unsigned char>(b))) {
            std::snprintf(line, sizeof line, "lead %02X\n", b);
            text += line;
        }
    }
    for (const auto& [character, upper] : table.DoubleByteUppers()) {
        std::snprintf(line, sizeof line, "pair %04X %04X\n", character, upper);
        text += line;
    }
    return text;
}
