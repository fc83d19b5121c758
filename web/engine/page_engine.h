#pragma once

#include "derive/password_inputs.h"
#include "web/engine/page_code_page.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What the engine's exports share (page_engine.cpp holds it): the input
// buffer the script writes into, the output it reads, and the code page
// loaded last.

// `length` bytes of the input buffer from `offset`.
std::string_view PageInput(std::uint32_t offset, std::uint32_t length);
// Puts `text` in the output: its length.
std::int32_t PageOutput(std::string text);
const PageCodePage& PageCodePageInUse();

// The three texts as the browser holds them (UTF-16, in code units, one
// after another from the start of the input buffer: other information, key
// phrase, login) in the code page's bytes, with Max Chars and the digits
// option; nothing when a text cannot be converted (text_error tells why, for
// each).
std::optional<PasswordInputs> PageTextInputs(std::uint32_t otherInfoLength, std::uint32_t keyPhraseLength,
                                             std::uint32_t loginLength, std::int32_t maxChars,
                                             std::int32_t allowDigits);
