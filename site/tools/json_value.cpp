#include "site/tools/json_value.h"

#include "site/utf8.h"

#include <set>

namespace {

class JsonParser {
public:
    explicit JsonParser(std::string_view text) : m_text(text) {}

    std::optional<JsonValue> Document(std::string& error)
    {
        JsonValue value;
        if (Value(value, 0)) {
            SkipSpace();
            if (m_at == m_text.size())
                return value;
            m_error = "text after the value";
        }
        error = m_error + " at byte " + std::to_string(m_at);
        return std::nullopt;
    }

private:
    // Deeper than any of the files: a deeper text is no such file.
    static constexpr int kMaxDepth = 16;

    void SkipSpace()
    {
        while (m_at < m_text.size() && std::string_view(" \t\r\n").find(m_text[m_at]) != std::string_view::npos)
            ++m_at;
    }

    bool Fail(const char* what)
    {
        m_error = what;
        return false;
    }

    bool Literal(std::string_view word)
    {
        if (m_text.substr(m_at, word.size()) != word)
            return Fail("an unknown word");
        m_at += word.size();
        return true;
    }

    bool Value(JsonValue& value, int depth)
    {
        if (depth > kMaxDepth)
            return Fail("values nested too deep");
        SkipSpace();
        if (m_at == m_text.size())
            return Fail("the text ends where a value should be");
        switch (m_text[m_at]) {
        case '{':
            value.kind = JsonValue::Kind::Object;
            return Object(value, depth);
        case '[':
            value.kind = JsonValue::Kind::Array;
            return Array(value, depth);
        case '"':
            value.kind = JsonValue::Kind::String;
            return String(value.string);
        case 't':
            value.kind = JsonValue::Kind::Boolean;
            value.boolean = true;
            return Literal("true");
        case 'f':
            value.kind = JsonValue::Kind::Boolean;
            return Literal("false");
        case 'n':
            return Literal("null");
        default:
            value.kind = JsonValue::Kind::Number;
            return Number(value.number);
        }
    }

    // A whole number, at most 15 digits (no file has a larger one).
    bool Number(long long& number)
    {
        const bool negative = m_text[m_at] == '-';
        const std::size_t start = m_at += negative;
        while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9' && m_at - start < 16)
            number = number * 10 + (m_text[m_at++] - '0');
        const std::size_t digits = m_at - start;
        if (digits == 0)
            return Fail("no JSON value");
        if (digits > 15 || (digits > 1 && m_text[start] == '0'))
            return Fail("a number this reader does not take");
        if (m_at < m_text.size() && std::string_view(".eE").find(m_text[m_at]) != std::string_view::npos)
            return Fail("a number with a fraction or an exponent");
        if (negative)
            number = -number;
        return true;
    }

    bool Object(JsonValue& value, int depth)
    {
        ++m_at;
        SkipSpace();
        if (m_at < m_text.size() && m_text[m_at] == '}')
            return ++m_at, true;
        std::set<std::string> keys;
        for (;;) {
            SkipSpace();
            std::string key;
            if (m_at == m_text.size() || m_text[m_at] != '"')
                return Fail("no key where one should be");
            if (!String(key))
                return false;
            if (!keys.insert(key).second)
                return Fail("a key given twice");
            SkipSpace();
            if (m_at == m_text.size() || m_text[m_at] != ':')
                return Fail("no ':' after a key");
            ++m_at;
            JsonValue member;
            if (!Value(member, depth + 1))
                return false;
            value.object.push_back({std::move(key), std::move(member)});
            if (!Next('}'))
                return false;
            if (m_text[m_at - 1] == '}')
                return true;
        }
    }

    bool Array(JsonValue& value, int depth)
    {
        ++m_at;
        SkipSpace();
        if (m_at < m_text.size() && m_text[m_at] == ']')
            return ++m_at, true;
        for (;;) {
            JsonValue item;
            if (!Value(item, depth + 1))
                return false;
            value.array.push_back(std::move(item));
            if (!Next(']'))
                return false;
            if (m_text[m_at - 1] == ']')
                return true;
        }
    }

    // After a member or an item: "," or the closing bracket, taken.
    bool Next(char close)
    {
        SkipSpace();
        if (m_at < m_text.size() && (m_text[m_at] == ',' || m_text[m_at] == close))
            return ++m_at, true;
        return Fail("no ',' or closing bracket after a value");
    }

    bool Hex4(std::uint32_t& unit)
    {
        unit = 0;
        for (int i = 0; i < 4; ++i, ++m_at) {
            const char c = m_at < m_text.size() ? m_text[m_at] : '\0';
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0)
                return Fail("a \\u escape without four hex digits");
            unit = unit << 4 | static_cast<std::uint32_t>(digit);
        }
        return true;
    }

    bool String(std::string& out)
    {
        ++m_at;
        std::string raw;
        for (;;) {
            if (m_at == m_text.size())
                return Fail("a string without its closing quote");
            const char c = m_text[m_at++];
            if (c == '"')
                break;
            if (static_cast<unsigned char>(c) < 0x20)
                return Fail("a control character in a string");
            if (c != '\\') {
                raw += c;
                continue;
            }
            if (m_at == m_text.size())
                return Fail("a string without its closing quote");
            const char escaped = m_text[m_at++];
            const std::string_view simple("\"\\/bfnrt"), meant("\"\\/\b\f\n\r\t");
            if (const std::size_t i = simple.find(escaped); i != std::string_view::npos) {
                raw += meant[i];
                continue;
            }
            if (escaped != 'u')
                return Fail("an unknown escape in a string");
            std::uint32_t unit = 0;
            if (!Hex4(unit))
                return false;
            if (unit >= 0xDC00 && unit <= 0xDFFF)
                return Fail("a lone low surrogate");
            if (unit >= 0xD800 && unit <= 0xDBFF) {
                std::uint32_t low = 0;
                if (m_text.substr(m_at, 2) != "\\u")
                    return Fail("a lone high surrogate");
                m_at += 2;
                if (!Hex4(low))
                    return false;
                if (low < 0xDC00 || low > 0xDFFF)
                    return Fail("a lone high surrogate");
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            }
            AppendUtf8(raw, unit);
        }
        if (!DecodeUtf8(raw))
            return Fail("a string that is no UTF-8");
        out = std::move(raw);
        return true;
    }

    std::string_view m_text;
    std::size_t m_at = 0;
    std::string m_error;
};

} // namespace

const JsonValue* JsonValue::Member(std::string_view key) const
{
    for (const auto& [name, value] : object)
        if (name == key)
            return &value;
    return nullptr;
}

std::optional<JsonValue> ParseJson(std::string_view text, std::string& error)
{
    return JsonParser(text).Document(error);
}
