#include "link/browser_command.h"

#include <cstring>

namespace {

constexpr std::string_view kQuotedPlaceholder = "\"%1\"";
constexpr std::string_view kPlaceholder = "%1";

// The first place where `pattern` starts at a character boundary of `text`.
// A lead byte takes the byte after it along, whatever that byte is; a lead
// byte at the very end stands alone.
std::size_t FindAtCharacterStart(std::string_view text, std::string_view pattern, LeadByteTest isLeadByte)
{
    std::size_t at = 0;
    while (at < text.size()) {
        if (text.substr(at).starts_with(pattern))
            return at;
        const bool pair = isLeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size();
        at += pair ? 2 : 1;
    }
    return std::string_view::npos;
}

} // namespace

bool ComposeBrowserCommand(std::string_view registered, std::string_view address, LeadByteTest isLeadByte,
                           std::span<char> out)
{
    std::size_t kept = FindAtCharacterStart(registered, kQuotedPlaceholder, isLeadByte);
    if (kept == std::string_view::npos)
        kept = registered.find(kPlaceholder);
    if (kept == std::string_view::npos)
        kept = registered.size();

    // Kept command, blank, address, zero; each term is at most the size of
    // something in memory, so the sum cannot wrap.
    if (out.size() < 2 || kept > out.size() - 2 || address.size() > out.size() - 2 - kept)
        return false;

    char* end = out.data();
    if (kept > 0)
        std::memmove(end, registered.data(), kept);
    end += kept;
    *end++ = ' ';
    if (!address.empty())
        std::memcpy(end, address.data(), address.size());
    end += address.size();
    *end = '\0';
    return true;
}
