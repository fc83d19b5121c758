// Prints the case table built for the system's ANSI code page, in the line
// format of DescribeCaseTable, for comparing with the Linux builder.
#include "codepages/ansi_case_table.h"
#include "derive/case_table_text.h"

#include <windows.h>

#include <cstdio>

int main()
{
    std::printf("codepage %u\n%s", GetACP(), DescribeCaseTable(BuildAnsiCaseTable()).c_str());
    return 0;
}
