#include "site/ip_address.h"

#include "site/ascii.h"

#include <array>
#include <cstdint>
#include <vector>

namespace {

// One part of an IPv4 address; values past 2^32 are as bad as any, so the
// parse stops there.
std::optional<std::uint64_t> Ipv4Number(std::string_view part)
{
    if (part.empty())
        return std::nullopt;
    unsigned radix = 10;
    if (part.size() >= 2 && part[0] == '0' && (part[1] == 'x' || part[1] == 'X')) {
        radix = 16;
        part.remove_prefix(2);
    } else if (part.size() >= 2 && part[0] == '0') {
        radix = 8;
        part.remove_prefix(1);
    }
    std::uint64_t value = 0;
    for (const char c : part) {
        const std::optional<unsigned> digit = HexDigitValue(c);
        if (!digit || *digit >= radix)
            return std::nullopt;
        value = value * radix + *digit;
        if (value > 0xFFFFFFFFu)
            return value;
    }
    return value;
}

} // namespace

bool EndsInNumber(std::string_view lastLabel)
{
    if (lastLabel.empty())
        return false;
    bool digitsOnly = true;
    for (const char c : lastLabel)
        digitsOnly &= IsAsciiDigit(c);
    if (digitsOnly)
        return true;
    if (lastLabel.size() < 2 || lastLabel[0] != '0' || (lastLabel[1] != 'x' && lastLabel[1] != 'X'))
        return false;
    for (const char c : lastLabel.substr(2))
        if (!HexDigitValue(c))
            return false;
    return true;
}

std::optional<std::string> CanonicalIpv4(std::string_view host)
{
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t dot = host.find('.', start);
        parts.push_back(host.substr(start, dot - start));
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
        if (parts.size() > 4)
            return std::nullopt;
    }
    if (parts.size() > 1 && parts.back().empty())
        parts.pop_back();
    if (parts.size() > 4)
        return std::nullopt;
    std::uint64_t address = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::optional<std::uint64_t> number = Ipv4Number(parts[i]);
        if (!number)
            return std::nullopt;
        const bool last = i + 1 == parts.size();
        const std::uint64_t limit = last ? std::uint64_t{1} << 8 * (5 - parts.size()) : 256;
        if (*number >= limit)
            return std::nullopt;
        address = last ? address + *number : address + (*number << 8 * (3 - i));
    }
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8)
        text += std::to_string(address >> shift & 0xFF) + (shift ? "." : "");
    return text;
}

std::optional<std::string> CanonicalIpv6(std::string_view address)
{
    std::array<std::uint16_t, 8> pieces{};
    std::size_t pieceIndex = 0;
    int compress = -1;
    std::size_t at = 0;
    const auto current = [&]() { return at < address.size() ? address[at] : '\0'; };
    const auto ended = [&]() { return at >= address.size(); };

    if (current() == ':') {
        if (at + 1 >= address.size() || address[at + 1] != ':')
            return std::nullopt;
        at += 2;
        compress = static_cast<int>(++pieceIndex);
    }
    while (!ended()) {
        if (pieceIndex == 8)
            return std::nullopt;
        if (current() == ':') {
            if (compress != -1)
                return std::nullopt;
            ++at;
            compress = static_cast<int>(++pieceIndex);
            continue;
        }
        unsigned value = 0;
        std::size_t length = 0;
        while (length < 4 && !ended() && HexDigitValue(current())) {
            value = value * 16 + *HexDigitValue(current());
            ++at, ++length;
        }
        if (current() == '.') {
            if (length == 0 || pieceIndex > 6)
                return std::nullopt;
            at -= length;
            int numbersSeen = 0;
            while (!ended()) {
                if (numbersSeen > 0) {
                    if (current() != '.' || numbersSeen >= 4)
                        return std::nullopt;
                    ++at;
                }
                if (!IsAsciiDigit(current()))
                    return std::nullopt;
                int piece = -1;
                while (IsAsciiDigit(current())) {
                    const int digit = current() - '0';
                    if (piece == 0)
                        return std::nullopt;
                    piece = piece < 0 ? digit : piece * 10 + digit;
                    if (piece > 255)
                        return std::nullopt;
                    ++at;
                }
                pieces[pieceIndex] = static_cast<std::uint16_t>(pieces[pieceIndex] * 0x100 + piece);
                if (++numbersSeen == 2 || numbersSeen == 4)
                    ++pieceIndex;
            }
            if (numbersSeen != 4)
                return std::nullopt;
            break;
        }
        if (current() == ':') {
            ++at;
            if (ended())
                return std::nullopt;
        } else if (!ended()) {
            return std::nullopt;
        }
        pieces[pieceIndex++] = static_cast<std::uint16_t>(value);
    }
    if (compress != -1) {
        std::size_t swaps = pieceIndex - compress;
        for (std::size_t index = 7; index != 0 && swaps > 0; --index, --swaps)
            std::swap(pieces[index], pieces[compress + swaps - 1]);
    } else if (pieceIndex != 8) {
        return std::nullopt;
    }

    // The first longest run of two or more zero pieces is written "::".
    std::size_t runStart = 8, runLength = 1;
    for (std::size_t i = 0; i < 8;) {
        std::size_t end = i;
        while (end < 8 && pieces[end] == 0)
            ++end;
        if (end - i > runLength)
            runStart = i, runLength = end - i;
        i = end == i ? i + 1 : end;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < 8; ++i) {
        if (i == runStart) {
            text += i == 0 ? "::" : ":";
            i += runLength - 1;
            continue;
        }
        bool started = false;
        for (int shift = 12; shift >= 0; shift -= 4) {
            const unsigned digit = pieces[i] >> shift & 0xF;
            if (started || digit != 0 || shift == 0) {
                text += kHex[digit];
                started = true;
            }
        }
        if (i != 7)
            text += ':';
    }
    return text;
}
