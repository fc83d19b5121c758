#pragma once

#include "codepages/code_pages.h"
#include "codepages/iconv_conversion.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Single characters between a Windows code page and Unicode, through the
// system's converter.
class CodePageCodec {
public:
    explicit CodePageCodec(const CodePageInfo& codePage);

    bool IsOpen() const { return m_decoder.IsOpen() && m_encoder.IsOpen(); }

    // The character that `bytes` stand for, when they are exactly one.
    std::optional<char32_t> DecodeCharacter(std::string_view bytes) const;

    // The bytes of `character` in the code page, only when the code page holds
    // it exactly as one of its own characters: the bytes convert back to the
    // same character, and no shorter start of them is a character. One-way
    // best fits (a character the converter writes as a look-alike) give
    // nothing, and so do the characters of DecomposedCharacter.
    std::optional<std::string> EncodeCharacter(char32_t character) const;

    // The characters of the code page, a letter and then combining marks,
    // that the converter writes for `character` when the code page holds it
    // only so (1258 and 1255 have such letters, which the converter composes
    // again when it reads them); nothing for any other character. The Windows
    // program cannot be given such a character whole: its fields read it as
    // '?'. Typed as these characters, as the system's keyboard sends them, it
    // has the same bytes in both.
    std::optional<std::u32string> DecomposedCharacter(char32_t character) const;

private:
    // The bytes the converter writes for `character` when they convert back
    // to it, and the characters they are made of, each the shortest start
    // of the bytes left that is one.
    struct Encoded {
        std::string bytes;
        std::u32string characters;
    };
    std::optional<Encoded> Encode(char32_t character) const;

    IconvConversion m_decoder;
    IconvConversion m_encoder;
};

// Which of the supported code pages (SupportedCodePages) hold a character
// exactly, with every code page's codec opened once.
class CodePageHolders {
public:
    CodePageHolders();

    // The numbers of the code pages whose codec holds `character` exactly
    // (EncodeCharacter), in the order of SupportedCodePages; one this system
    // cannot convert to holds nothing.
    std::vector<int> Holding(char32_t character) const;

private:
    std::vector<std::pair<int, std::unique_ptr<CodePageCodec>>> m_codecs;
};
