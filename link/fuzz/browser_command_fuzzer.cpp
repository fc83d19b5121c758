// Random registered commands, addresses, buffer sizes and lead-byte sets
// through the composer: it must never write outside its buffer (the
// sanitizers watch an exactly sized heap buffer) and, when it accepts, must
// produce a kept prefix of the command, one blank and the address.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "link/browser_command.h"

namespace {

// Which bytes lead a double-byte character, chosen by the input.
unsigned char g_leadFrom = 0;
unsigned char g_leadTo = 0;

bool InputLeadBytes(unsigned char byte)
{
    return byte >= g_leadFrom && byte <= g_leadTo;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    g_leadFrom = data[0];
    g_leadTo = data[1];
    const std::size_t bufferSize = data[2] % 4 == 0 ? kBrowserCommandSize : data[2] * 3u;
    const std::size_t split = std::min<std::size_t>(data[3], size - 4);
    const char* text = reinterpret_cast<const char*>(data + 4);
    const std::string_view registered(text, split);
    const std::string_view address(text + split, size - 4 - split);
    if (registered.find('\0') != std::string_view::npos || address.find('\0') != std::string_view::npos)
        return 0;

    std::vector<char> buffer(bufferSize, '#');
    if (!ComposeBrowserCommand(registered, address, InputLeadBytes, buffer))
        return 0;
    const std::size_t length = std::strlen(buffer.data());
    if (length < address.size() + 1)
        std::abort();
    const std::size_t kept = length - address.size() - 1;
    if (std::string_view(buffer.data(), kept) != registered.substr(0, kept) || buffer[kept] != ' ' ||
        std::string_view(buffer.data() + kept + 1) != address)
        std::abort();
    return 0;
}
