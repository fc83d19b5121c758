#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// JSON (RFC 8259) as the data files the build reads use it (the known
// sites' files, the international names' mapping table): objects, arrays,
// strings, whole numbers, true, false and null. A number with a fraction or
// an exponent is refused, as are duplicate keys, a lone surrogate, and
// anything after the value but white space.
struct JsonMember;

struct JsonValue {
    enum class Kind { Null, Boolean, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    long long number = 0;
    std::string string; // UTF-8
    std::vector<JsonValue> array;
    std::vector<JsonMember> object; // in the file's order

    const JsonValue* Member(std::string_view key) const;
};

struct JsonMember {
    std::string key;
    JsonValue value;
};

// The value of `text`, or nothing with `error` saying what and where.
std::optional<JsonValue> ParseJson(std::string_view text, std::string& error);
