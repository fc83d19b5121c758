#include "testing/vectors/rule_vectors.h"

#include "testing/text/byte_text.h"
#include "testing/vectors/vector_lines.h"

#include <algorithm>
#include <charconv>

extern const std::string_view kSiteRuleVectorsTsv;
extern const std::string_view kChoiceVectorsTsv;

namespace {

constexpr std::string_view kSiteRuleFile = "site rule vectors";
constexpr std::string_view kChoiceFile = "choice vectors";
constexpr std::string_view kRefused = "refused:";

std::int32_t Int(std::string_view field, std::string_view file, int line)
{
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc{} || end != field.data() + field.size())
        MalformedVectorLine(file, line, "not a 32-bit integer");
    return value;
}

bool Flag(std::string_view field, std::string_view file, int line)
{
    if (field != "0" && field != "1")
        MalformedVectorLine(file, line, "a flag is 0 or 1");
    return field == "1";
}

std::string AsciiText(std::string_view field, std::string_view file, int line)
{
    std::string text = UnquoteVectorText(field, file, line);
    if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        MalformedVectorLine(file, line, "the texts are ASCII");
    return text;
}

std::string Symbol(std::string_view field, std::string_view file, int line)
{
    std::string symbol = UnquoteVectorText(field, file, line);
    if (symbol.size() > 1)
        MalformedVectorLine(file, line, "a symbol is one byte or none");
    return symbol;
}

// The texts, Max Chars and digits from `fields[first]` on.
PasswordInputs Inputs(const std::vector<std::string_view>& fields, std::size_t first, std::string_view file, int line)
{
    PasswordInputs inputs;
    inputs.strOtherInfo = AsciiText(fields[first], file, line);
    inputs.strKeyPhrase = AsciiText(fields[first + 1], file, line);
    inputs.strLogin = AsciiText(fields[first + 2], file, line);
    inputs.nMaxChars = Int(fields[first + 3], file, line);
    inputs.bAllowDigits = Int(fields[first + 4], file, line);
    return inputs;
}

// "refused:" and a name, or a quoted password.
void Answer(std::string_view field, std::string& password, std::string& refused, std::string_view file, int line)
{
    if (field.substr(0, kRefused.size()) == kRefused) {
        refused = field.substr(kRefused.size());
        if (refused.empty())
            MalformedVectorLine(file, line, "\"refused:\" without a reason");
    } else {
        password = UnquoteVectorText(field, file, line);
    }
}

} // namespace

std::vector<SiteRuleVector> ParseSiteRuleVectors(std::string_view text)
{
    std::vector<SiteRuleVector> vectors;
    for (const VectorLine& line : VectorLines(text)) {
        if (line.fields.size() != 8)
            MalformedVectorLine(kSiteRuleFile, line.number, "expected 8 fields");
        SiteRuleVector v{Inputs(line.fields, 0, kSiteRuleFile, line.number),
                         Flag(line.fields[5], kSiteRuleFile, line.number),
                         Symbol(line.fields[6], kSiteRuleFile, line.number),
                         {},
                         {},
                         std::string(line.note),
                         line.number};
        Answer(line.fields[7], v.password, v.refused, kSiteRuleFile, line.number);
        vectors.push_back(std::move(v));
    }
    return vectors;
}

std::vector<ChoiceVector> ParseChoiceVectors(std::string_view text)
{
    std::vector<ChoiceVector> vectors;
    for (const VectorLine& line : VectorLines(text)) {
        const std::vector<std::string_view>& fields = line.fields;
        const bool refused = fields.size() == 7 && fields[6].substr(0, kRefused.size()) == kRefused;
        if (!refused && fields.size() != 11)
            MalformedVectorLine(kChoiceFile, line.number, "expected 11 fields, or 7 of a refusal");
        ChoiceVector v;
        v.rules = UnquoteVectorText(fields[0], kChoiceFile, line.number);
        v.inputs = Inputs(fields, 1, kChoiceFile, line.number);
        if (refused) {
            Answer(fields[6], v.password, v.refused, kChoiceFile, line.number);
        } else {
            v.maxChars = Int(fields[6], kChoiceFile, line.number);
            v.allowDigits = Int(fields[7], kChoiceFile, line.number);
            v.capital = Flag(fields[8], kChoiceFile, line.number);
            v.symbol = Symbol(fields[9], kChoiceFile, line.number);
            v.password = UnquoteVectorText(fields[10], kChoiceFile, line.number);
        }
        v.note = line.note;
        v.line = line.number;
        vectors.push_back(std::move(v));
    }
    return vectors;
}

const std::vector<SiteRuleVector>& FrozenSiteRuleVectors()
{
    static const std::vector<SiteRuleVector> vectors = ParseSiteRuleVectors(kSiteRuleVectorsTsv);
    return vectors;
}

const std::vector<ChoiceVector>& FrozenChoiceVectors()
{
    static const std::vector<ChoiceVector> vectors = ParseChoiceVectors(kChoiceVectorsTsv);
    return vectors;
}

namespace {

std::string DescribeTexts(const PasswordInputs& inputs)
{
    return QuoteBytes(inputs.strOtherInfo) + " " + QuoteBytes(inputs.strKeyPhrase) + " " +
           QuoteBytes(inputs.strLogin) + ", max chars " + std::to_string(inputs.nMaxChars) + ", digits " +
           std::to_string(inputs.bAllowDigits);
}

} // namespace

std::string DescribeSiteRuleVector(const SiteRuleVector& vector)
{
    return "site rule vectors, line " + std::to_string(vector.line) + " (" + vector.note +
           "): " + DescribeTexts(vector.inputs) + ", capital " + std::to_string(vector.capital) + ", symbol " +
           QuoteBytes(vector.symbol);
}

std::string DescribeChoiceVector(const ChoiceVector& vector)
{
    return "choice vectors, line " + std::to_string(vector.line) + " (" + vector.note + "): rules " +
           QuoteBytes(vector.rules) + ", " + DescribeTexts(vector.inputs);
}
