// mirrowin-page-vectors CODE-PAGE... > vectors.tsv
//
// The frozen vectors a user can type, for the web page's tests: each vector
// in its own code page, and the ASCII-only ones in every CODE-PAGE given,
// whenever the code page's converter reads its texts as characters that
// mirrowin-cli converts back to exactly the same bytes. Written in the
// vector file's format with the texts in UTF-8, each line after a comment
// naming the vector's line; the count of vectors left out goes to stderr.
#include "codepages/code_page_codec.h"
#include "codepages/code_pages.h"
#include "codepages/iconv_conversion.h"
#include "codepages/text_conversion.h"
#include "testing/text/byte_text.h"
#include "testing/vectors/password_vectors.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// The text as UTF-8 when typing it gives back exactly its bytes.
std::optional<std::string> TypedText(const std::string& bytes, const CodePageInfo& codePage,
                                     const CodePageCodec& codec)
{
    const IconvConversion toUtf8("UTF-8", codePage.iconvName);
    std::optional<std::string> utf8 = toUtf8.Convert(bytes);
    if (!utf8 || ConvertUtf8ToCodePage(*utf8, codec).bytes != bytes)
        return std::nullopt;
    return utf8;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<const CodePageInfo*> codePages;
    for (int i = 1; i < argc; ++i) {
        const CodePageInfo* info = FindCodePage(std::atoi(argv[i]));
        if (!info) {
            std::fprintf(stderr, "mirrowin-page-vectors: no code page %s (supported: %s)\n", argv[i],
                         ListSupportedCodePages().c_str());
            return 2;
        }
        codePages.push_back(info);
    }

    std::string out;
    int written = 0;
    int leftOut = 0;
    for (const PasswordVector& vector : FrozenPasswordVectors()) {
        for (const CodePageInfo* codePage : codePages) {
            if (codePage->number != vector.codePage && !IsAsciiOnly(vector))
                continue;
            const CodePageCodec codec(*codePage);
            const auto otherInfo = TypedText(vector.inputs.strOtherInfo, *codePage, codec);
            const auto keyPhrase = TypedText(vector.inputs.strKeyPhrase, *codePage, codec);
            const auto login = TypedText(vector.inputs.strLogin, *codePage, codec);
            if (!otherInfo || !keyPhrase || !login) {
                ++leftOut;
                continue;
            }
            ++written;
            const PasswordInputs typed{*otherInfo, *keyPhrase, *login, vector.inputs.nMaxChars,
                                       vector.inputs.bAllowDigits};
            out += "# vector line " + std::to_string(vector.line) + "\n" +
                   FormatPasswordVectorLine(codePage->number, typed, QuoteBytes(vector.password)) + '\n';
        }
    }
    std::fputs(out.c_str(), stdout);
    std::fprintf(stderr, "mirrowin-page-vectors: %d vectors to type, %d with texts no one can type\n", written, leftOut);
    return written > 0 ? 0 : 1;
}
