#pragma once

#include <iconv.h>

#include <optional>
#include <string>
#include <string_view>

// One direction of the system's character-set conversion (glibc iconv),
// owned: the descriptor is closed when the object goes.
class IconvConversion {
public:
    IconvConversion(const char* toCharset, const char* fromCharset);
    ~IconvConversion();
    IconvConversion(const IconvConversion&) = delete;
    IconvConversion& operator=(const IconvConversion&) = delete;

    // False when the system does not know one of the two character sets.
    bool IsOpen() const { return m_descriptor != kNotOpen; }

    // The whole of `input` converted, or nothing when any part of it cannot
    // be converted (invalid or incomplete input, no such character).
    std::optional<std::string> Convert(std::string_view input) const;

private:
    static inline const iconv_t kNotOpen = reinterpret_cast<iconv_t>(-1);
    iconv_t m_descriptor;
};
