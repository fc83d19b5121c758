// The JSON reader of the data files the build reads: what the files hold read back, and what no
// such file may hold refused.
#include "site/tools/json_value.h"

#include <gtest/gtest.h>

namespace {

TEST(JsonValue, ReadsObjectsArraysStringsAndBooleans)
{
    std::string error;
    const std::optional<JsonValue> value =
        ParseJson(" {\"a.com\": {\"password-rules\": \"minlength: 8;\", \"x\": true},\n"
                  " \"n\": [0, 1114111, -7], \"list\": [\"\\u00e9\\ud83d\\ude00\\\"\\\\\\/\\n\", false, null], \"empty\": {}, \"none\": []} ",
                  error);
    ASSERT_TRUE(value) << error;
    ASSERT_EQ(value->kind, JsonValue::Kind::Object);
    ASSERT_EQ(value->object.size(), 5u);
    const JsonValue& numbers = *value->Member("n");
    ASSERT_EQ(numbers.array.size(), 3u);
    EXPECT_EQ(numbers.array[0].number, 0);
    EXPECT_EQ(numbers.array[1].number, 1114111);
    EXPECT_EQ(numbers.array[2].number, -7);
    EXPECT_EQ(value->object[0].key, "a.com");
    EXPECT_EQ(value->Member("a.com")->Member("password-rules")->string, "minlength: 8;");
    EXPECT_TRUE(value->Member("a.com")->Member("x")->boolean);
    const JsonValue& list = *value->Member("list");
    ASSERT_EQ(list.array.size(), 3u);
    EXPECT_EQ(list.array[0].string, "\xC3\xA9\xF0\x9F\x98\x80\"\\/\n");
    EXPECT_EQ(list.array[1].kind, JsonValue::Kind::Boolean);
    EXPECT_FALSE(list.array[1].boolean);
    EXPECT_EQ(list.array[2].kind, JsonValue::Kind::Null);
    EXPECT_TRUE(value->Member("empty")->object.empty());
    EXPECT_TRUE(value->Member("none")->array.empty());
    EXPECT_EQ(value->Member("missing"), nullptr);
}

TEST(JsonValue, RefusesWhatNoSuchFileHolds)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "the text ends where a value should be at byte 0"},
        {"{\"a\": 1.5}", "a number with a fraction or an exponent at byte 7"},
        {"[1e3]", "a number with a fraction or an exponent at byte 2"},
        {"[0123]", "a number this reader does not take at byte 5"},
        {"[-]", "no JSON value at byte 2"},
        {"[#]", "no JSON value at byte 1"},
        {"{\"a\": true, \"a\": false}", "a key given twice at byte 15"},
        {"[\"\\ud800\"]", "a lone high surrogate at byte 8"},
        {"[\"\\udc00\"]", "a lone low surrogate at byte 8"},
        {"[\"\\ud800\\u0041\"]", "a lone high surrogate at byte 14"},
        {"[\"\\x\"]", "an unknown escape in a string at byte 4"},
        {"[\"\\u12\"]", "a \\u escape without four hex digits at byte 6"},
        {"[\"a\tb\"]", "a control character in a string at byte 4"},
        {"[\"\xC3\"]", "a string that is no UTF-8 at byte 4"},
        {"[\"abc", "a string without its closing quote at byte 5"},
        {"[true false]", "no ',' or closing bracket after a value at byte 6"},
        {"{\"a\" true}", "no ':' after a key at byte 5"},
        {"{true: 1}", "no key where one should be at byte 1"},
        {"[tru]", "an unknown word at byte 1"},
        {"[] []", "text after the value at byte 3"},
        {"[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]", "values nested too deep at byte 17"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseJson(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

} // namespace
