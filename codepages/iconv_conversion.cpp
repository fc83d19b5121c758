#include "codepages/iconv_conversion.h"

#include <cerrno>

IconvConversion::IconvConversion(const char* toCharset, const char* fromCharset)
    : m_descriptor(iconv_open(toCharset, fromCharset))
{
}

IconvConversion::~IconvConversion()
{
    if (IsOpen())
        iconv_close(m_descriptor);
}

std::optional<std::string> IconvConversion::Convert(std::string_view input) const
{
    if (!IsOpen())
        return std::nullopt;
    iconv(m_descriptor, nullptr, nullptr, nullptr, nullptr); // back to the initial shift state

    std::string output(input.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    std::size_t produced = 0;
    for (;;) {
        char* out = output.data() + produced;
        std::size_t outLeft = output.size() - produced;
        const std::size_t result = iconv(m_descriptor, &in, &inLeft, &out, &outLeft);
        produced = output.size() - outLeft;
        if (result != static_cast<std::size_t>(-1)) {
            if (inLeft == 0)
                break;
            continue;
        }
        if (errno != E2BIG)
            return std::nullopt;
        output.resize(output.size() * 2);
    }
    // Flush any closing shift sequence.
    char* out = output.data() + produced;
    std::size_t outLeft = output.size() - produced;
    if (iconv(m_descriptor, nullptr, nullptr, &out, &outLeft) == static_cast<std::size_t>(-1))
        return std::nullopt;
    output.resize(output.size() - outLeft);
    return output;
}
