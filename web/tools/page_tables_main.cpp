// mirrowin-page-tables OUT-DIR
//
// Writes the web page's table of every code page of mirrowin-cli
// --code-page (WritePageTable): cp<N>.bin for each, code-pages.txt listing
// the numbers in the CLI's order, and holders.bin, which of them hold each
// character (WriteCodePageHoldersTable).
#include "codepages/code_pages.h"
#include "web/tools/page_table_writer.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

bool WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file << bytes;
    return static_cast<bool>(file.flush());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mirrowin-page-tables OUT-DIR\n");
        return 2;
    }
    const std::string outDir = argv[1];
    std::string list;
    for (const CodePageInfo& info : SupportedCodePages()) {
        const std::optional<std::string> table = WritePageTable(info.number);
        if (!table) {
            std::fprintf(stderr,
                         "mirrowin-page-tables: this system cannot convert text to code page %d (it needs glibc's "
                         "iconv module for it and a UTF-8 locale)\n",
                         info.number);
            return 1;
        }
        const std::string path = outDir + "/cp" + std::to_string(info.number) + ".bin";
        if (!WriteFile(path, *table)) {
            std::fprintf(stderr, "mirrowin-page-tables: cannot write %s\n", path.c_str());
            return 1;
        }
        list += std::to_string(info.number) + "\n";
    }
    if (!WriteFile(outDir + "/holders.bin", WriteCodePageHoldersTable())) {
        std::fprintf(stderr, "mirrowin-page-tables: cannot write %s/holders.bin\n", outDir.c_str());
        return 1;
    }
    if (!WriteFile(outDir + "/code-pages.txt", list)) {
        std::fprintf(stderr, "mirrowin-page-tables: cannot write %s/code-pages.txt\n", outDir.c_str());
        return 1;
    }
    return 0;
}
