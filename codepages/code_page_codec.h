#pragma once

#include "codepages/code_pages.h"
#include "codepages/iconv_conversion.h"

#include <optional>
#include <string>
#include <string_view>

// Single characters between a Windows code page and Unicode, through the
// system's converter.
class CodePageCodec {
public:
    explicit CodePageCodec(const CodePageInfo& codePage);

    bool IsOpen() const { return m_decoder.IsOpen() && m_encoder.IsOpen(); }

    // The character that `bytes` stand for, when they are exactly one.
    std::optional<char32_t> DecodeCharacter(std::string_view bytes) const;

    // The bytes of `character` in the code page, only when the code page holds
    // it exactly: the bytes convert back to the same character. One-way best
    // fits (a character the converter writes as a look-alike) give nothing.
    std::optional<std::string> EncodeCharacter(char32_t character) const;

private:
    IconvConversion m_decoder;
    IconvConversion m_encoder;
};
