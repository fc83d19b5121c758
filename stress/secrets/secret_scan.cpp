#include "stress/secrets/secret_scan.h"

#include "codepages/iconv_conversion.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

namespace {

// Adds `text` converted, unless an encoding before gave the same bytes (an
// ASCII text is the same in UTF-8 and in a code page).
void AddConverted(std::vector<Needle>& needles, const std::string& name, const std::string& text, const char* to,
                  const char* from)
{
    const std::optional<std::string> bytes = IconvConversion(to, from).Convert(text);
    if (!bytes || bytes->empty())
        return;
    for (const Needle& needle : needles) {
        if (needle.bytes == *bytes)
            return;
    }
    needles.push_back({name, *bytes});
}

bool ReadWhole(const std::filesystem::path& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0)
        return false;
    bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(bytes.data(), size));
}

} // namespace

std::vector<Needle> EncodedNeedles(const std::string& what, const std::string& utf8)
{
    std::vector<Needle> needles{{what + " as UTF-8", utf8}};
    AddConverted(needles, what + " in code page 1252", utf8, "CP1252", "UTF-8");
    AddConverted(needles, what + " as UTF-16LE", utf8, "UTF-16LE", "UTF-8");
    AddConverted(needles, what + " as UTF-16BE", utf8, "UTF-16BE", "UTF-8");
    return needles;
}

std::vector<Needle> CodePageNeedles(const std::string& what, const std::string& bytes, const char* codePage)
{
    std::vector<Needle> needles{{what + " in code page " + std::string(codePage), bytes}};
    AddConverted(needles, what + " as UTF-8", bytes, "UTF-8", codePage);
    AddConverted(needles, what + " as UTF-16LE", bytes, "UTF-16LE", codePage);
    AddConverted(needles, what + " as UTF-16BE", bytes, "UTF-16BE", codePage);
    return needles;
}

void ScanTree(const std::string& root, const std::vector<Needle>& needles, ScanSummary& summary)
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error);
    std::string bytes;
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const fs::file_status status = it->symlink_status(error);
        if (error || !fs::is_regular_file(status))
            continue;
        const fs::path& path = it->path();
        if (!ReadWhole(path, bytes)) {
            summary.unreadable.push_back(path.string());
            continue;
        }
        ++summary.files;
        summary.bytes += bytes.size();
        for (const Needle& needle : needles) {
            const void* found = memmem(bytes.data(), bytes.size(), needle.bytes.data(), needle.bytes.size());
            if (found != nullptr)
                summary.hits.push_back({needle.name, path.string(),
                                        static_cast<std::uintmax_t>(static_cast<const char*>(found) - bytes.data())});
        }
    }
    if (error)
        summary.unreadable.push_back(root + ": " + error.message());
}

bool HoldsAny(std::string_view haystack, const std::vector<Needle>& needles)
{
    for (const Needle& needle : needles) {
        if (memmem(haystack.data(), haystack.size(), needle.bytes.data(), needle.bytes.size()) != nullptr)
            return true;
    }
    return false;
}
