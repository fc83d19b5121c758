#pragma once

#include <optional>
#include <string>
#include <string_view>

// Writing into profile text: the text after `key` in `section` is set to
// `value`. Every other line stays exactly as it was.
// - The key's entry becomes "<key as the file spells it>=<value>"; when it
//   already holds `value`, the text comes back unchanged.
// - A missing key is added after the last line of its section that is not
//   blank; a missing section is added at the end of the text.
// - Added lines end like the first line of the text that has a line break,
//   or with "\n" when none has.
// Nothing comes back for text that is not 8-bit profile text (UTF-16), which
// is left alone.
std::optional<std::string> WriteProfileValue(std::string_view text, std::string_view section,
                                             std::string_view key, std::string_view value);
