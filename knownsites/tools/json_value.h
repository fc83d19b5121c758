#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// JSON (RFC 8259) as the known sites' files use it: objects, arrays,
// strings, true, false and null. Numbers, which none of their schemas has,
// are refused, as are duplicate keys, a lone surrogate, and anything after
// the value but white space.
struct JsonValue {
    enum class Kind { Null, Boolean, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    std::string string; // UTF-8
    std::vector<JsonValue> array;
    std::vector<std::pair<std::string, JsonValue>> object; // in the file's order

    const JsonValue* Member(std::string_view key) const;
};

// The value of `text`, or nothing with `error` saying what and where.
std::optional<JsonValue> ParseJson(std::string_view text, std::string& error);
