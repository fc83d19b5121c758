// Prints the case table that this system builds for a Windows code page, in
// the line format of DescribeCaseTable, for comparing with other builders.
#include "codepages/code_pages.h"
#include "codepages/linux_case_table.h"
#include "derive/case_table_text.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mirrowin-casetable-dump CODE-PAGE\n");
        return 2;
    }
    char* end = nullptr;
    const long codePage = std::strtol(argv[1], &end, 10);
    const std::optional<CaseTable> table =
        *end == '\0' ? BuildLinuxCaseTable(static_cast<int>(codePage)) : std::nullopt;
    if (!table) {
        std::fprintf(stderr, "mirrowin-casetable-dump: no case table for code page %s (supported: %s)\n", argv[1],
                     ListSupportedCodePages().c_str());
        return 1;
    }
    std::printf("codepage %ld\n%s", codePage, DescribeCaseTable(*table).c_str());
    return 0;
}
