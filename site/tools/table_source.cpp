#include "site/tools/table_source.h"

#include <cstdio>
#include <fstream>

std::string TableSource(const std::string& bytes, const std::string& header, const std::string& name,
                        const std::string& origin)
{
    std::string source = "// Generated " + origin + "; do not edit.\n#include \"" + header +
                         "\"\n\nconst unsigned char " + name + "[] = {";
    char hex[8];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(hex, sizeof hex, "0x%02x,", static_cast<unsigned char>(bytes[i]));
        source += (i % 16 == 0 ? "\n" : "") + std::string(hex);
    }
    source += "\n};\nconst std::size_t " + name + "Size = sizeof " + name + ";\n";
    return source;
}

bool WriteBinaryFile(const std::string& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file << bytes;
    return static_cast<bool>(file.flush());
}
