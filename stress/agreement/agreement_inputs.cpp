#include "stress/agreement/agreement_inputs.h"

#include "codepages/code_page_codec.h"
#include "codepages/code_pages.h"
#include "stress/common/seeded_random.h"
#include "testing/text/utf8_text.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>

namespace {

// A set of characters, written as one UTF-8 text, and how often the
// generator draws from it.
struct CharacterPool {
    std::string_view characters;
    int weight;
};

// Every code page holds these.
constexpr CharacterPool kAscii[] = {
    {"abcdefghijklmnopqrstuvwxyz", 8},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 4},
    {"0123456789", 2},
    {" .,", 4},
    {"\t", 1},
    {"!\"#$%&'()*+-/:;<=>?@[\\]^_`{|}~", 2},
};

// Johab writes its won sign where ASCII has the backslash.
constexpr CharacterPool kAsciiJohab[] = {
    {"abcdefghijklmnopqrstuvwxyz", 8},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 4},
    {"0123456789", 2},
    {" .,", 4},
    {"\t", 1},
    {"!\"#$%&'()*+-/:;<=>?@[]^_`{|}~", 2},
};

constexpr CharacterPool kWestern[] = {
    {"àáâãäåæçèéêëìíîïðñòóôõöøùúûüýþÿšžœ", 6},
    {"ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞŸŠŽŒ", 3},
    // no single capital, or no capital in the code page
    {"ßµªºƒ", 1},
    {"€‚„…†‡ˆ‰‹›‘’“”•–—˜™¡¢£¤¥¦§¨©«¬®¯°±²³´¶·¸¹»¼½¾¿×÷\u00A0\u00AD", 2},
};

constexpr CharacterPool kCyrillic[] = {
    {"абвгдеёжзийклмнопрстуфхцчшщъыьэюя", 6},
    {"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", 3},
    {"ђѓєѕіїјљњћќўџґЂЃЄЅІЇЈЉЊЋЌЎЏҐ", 2},
    {"№€‚„…†‡‰‹›‘’“”•–—™«»§©®°±µ¶·¤¦\u00A0\u00AD", 2},
};

constexpr CharacterPool kJapanese[] = {
    {"ぁあぃいぅうぇえぉおかがきぎくぐけげこごさざしじすずせぜそぞただちぢっつづてでとどなにぬねのはばぱひびぴふぶぷへべぺほぼぽまみむめもゃやゅゆょよらりるれろゎわゐゑをん", 3},
    {"ァアィイゥウェエォオカガキギクグケゲコゴサザシジスズセゼソゾタダチヂッツヅテデトドナニヌネノハバパヒビピフブプヘベペホボポマミムメモャヤュユョヨラリルレロヮワヰヱヲンヴヵヶー", 3},
    {"日本語漢字東京大阪名古屋札幌福岡横浜神戸京都山川田中森林花鳥風月雪雨春夏秋冬愛心力学生先年時間人口会社電話番号暗証鍵", 3},
    {"ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜｦﾝｧｨｩｪｫｬｭｮｯｰﾞﾟ｡｢｣､･", 2},
    {"ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ", 2},
    {"ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ", 1},
    {"０１２３４５６７８９！＃＄％＆（）＊＋，－．／：；＜＝＞？＠［＼］＾＿｀｛｜｝～￠￡￢　", 1},
    {"αβγδεζηθικλμνξοπρστυφχψω", 1},
    {"ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ", 1},
    {"абвгдеёжзийклмнопрстуфхцчшщъыьэюя", 1},
    {"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", 1},
    // symbols, roman numerals and the characters the code page holds twice
    {"、。・「」『』【】※→←↑↓○●◎△▲□■◇◆★☆♪〒∵≒≡∫√⊥∠∩∪∥№℡㈱ⅰⅱⅲⅳⅴⅠⅡⅢⅣⅤ髙﨑", 2},
};

constexpr CharacterPool kThai[] = {
    {"กขฃคฅฆงจฉชซฌญฎฏฐฑฒณดตถทธนบปผฝพฟภมยรฤลฦวศษสหฬอฮ", 6},
    {"ฯะัาำิีึืฺุูเแโใไๅๆ็่้๊๋์ํ๎๏๚๛", 3},
    {"๐๑๒๓๔๕๖๗๘๙฿€…‘’“”•–—\u00A0", 2},
};

constexpr CharacterPool kSimplifiedChinese[] = {
    {"中文简体汉字北京上海广州深圳密码钥匙登录网站用户名电话号码学习工作朋友家庭爱心龙马鸟鱼门开关书写", 6},
    {"āáǎàēéěèīíǐìōóǒòūúǔùǖǘǚǜüêɑńňɡ", 2},
    {"ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ", 2},
    {"αβγδεζηθικλμνξοπρστυφχψωΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ", 1},
    {"абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", 1},
    {"、。·ˉˇ¨〃々—～‖…‘’“”〔〕〈〉《》「」『』【】±×÷∶∧∨∑∏∪∩∈∷√⊥∥∠⌒⊙∫∮≡≌≈∽∝≠≮≯≤≥∞∵∴♂♀°′″℃＄¤￠￡‰§№☆★○●◎◇◆□■△▲※→←↑↓〓€　", 2},
};

constexpr CharacterPool kKorean[] = {
    {"가나다라마바사아자차카타파하한국어비밀번호사용자로그인웹사이트서울부산대한민국사랑하늘바다", 6},
    {"똠햏쌰꽹뛟뷁샾", 1},
    {"ㄱㄴㄷㄹㅁㅂㅅㅇㅈㅊㅋㅌㅍㅎㅏㅑㅓㅕㅗㅛㅜㅠㅡㅣ", 2},
    {"韓國語漢字大學校金李朴", 2},
    {"ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ", 2},
    {"αβγδεζηθικλμνξοπρστυφχψωΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ", 1},
    {"абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", 1},
    {"ⅰⅱⅲⅳⅴⅠⅡⅢⅣⅤ、。·‥…¨〃―∥＼∼‘’“”〔〕〈〉《》「」『』【】±×÷≠≤≥∞∴°′″℃￠￡￥♂♀∠⊥⌒∂∇≡≒§※☆★○●◎◇◆□■△▲▽▼→←↑↓↔〓　", 2},
};

constexpr CharacterPool kTraditionalChinese[] = {
    {"中文繁體漢字台北香港密碼鑰匙登錄網站用戶名電話號碼學習工作朋友家庭愛心龍馬鳥魚門開關書寫", 6},
    {"ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ", 2},
    {"αβγδεζηθικλμνξοπρστυφχψωΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ", 1},
    {"ㄅㄆㄇㄈㄉㄊㄋㄌㄍㄎㄏㄐㄑㄒㄓㄔㄕㄖㄗㄘㄙㄚㄛㄜㄝㄞㄟㄠㄡㄢㄣㄤㄥㄦㄧㄨㄩ", 2},
    {"，、。．‧；：？！︰…‥﹐﹑﹒·﹔﹕﹖﹗｜–︱—︳╴︴﹏（）︵︶｛｝︷︸〔〕︹︺【】︻︼《》︽︾〈〉︿﹀「」﹁﹂『』﹃﹄﹙﹚﹛﹜﹝﹞‘’“”〝〞‵′＃＆＊※§〃○●△▲◎☆★◇◆□■▽▼㊣℅¯￣＿ˍ﹉﹊﹍﹎﹋﹌﹟﹠﹡＋－×÷±√＜＞＝≦≧≠∞≒≡€　", 2},
};

constexpr CharacterPool kCentralEuropean[] = {
    {"ąćęłńóśźżáäčďéěíľĺňôŕřšťúůýžăâîşţőű", 6},
    {"ĄĆĘŁŃÓŚŹŻÁÄČĎÉĚÍĽĹŇÔŔŘŠŤÚŮÝŽĂÂÎŞŢŐŰ", 3},
    {"ßđĐçÇëËüÜöÖ", 1},
    {"€‚„…†‡‰‹›‘’“”•–—™«»§©®°±µ¶·¤¦ˇ˘˛˝¨´¸×÷\u00A0\u00AD", 2},
};

constexpr CharacterPool kGreek[] = {
    {"αβγδεζηθικλμνξοπρσςτυφχψωάέήίόύώϊϋΐΰ", 6},
    {"ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩΆΈΉΊΌΎΏΪΫ", 3},
    {"µ€…‘’“”•–—΄΅«»§©®°±²³·½£¥¦¨¬―\u00A0\u00AD", 2},
};

constexpr CharacterPool kTurkish[] = {
    {"çğıöşüâîûàáäåæèéêëìíïñòóôõøùúÿ", 6},
    {"ÇĞİÖŞÜÂÎÛÀÁÄÅÆÈÉÊËÌÍÏÑÒÓÔÕØÙÚŸ", 3},
    {"ßµªºƒšŠœŒ", 1},
    {"€‚„…†‡ˆ‰‹›‘’“”•–—˜™¡¢£¤¥¦§¨©«¬®¯°±²³´¶·¸¹»¼½¾¿×÷\u00A0\u00AD", 2},
};

constexpr CharacterPool kHebrew[] = {
    {"אבגדהוזחטיךכלםמןנסעףפץצקרשת", 6},
    // held only as a letter and its points
    {"\uFB1D\uFB1F\uFB2A\uFB2B\uFB2C\uFB2D\uFB2E\uFB2F\uFB30\uFB31\uFB32\uFB33\uFB34\uFB35\uFB36\uFB38"
     "\uFB39\uFB3A\uFB3B\uFB3C\uFB3E\uFB40\uFB41\uFB43\uFB44\uFB46\uFB47\uFB48\uFB49\uFB4A\uFB4B\uFB4C"
     "\uFB4D\uFB4E", 2},
    {"\u05B0\u05B1\u05B2\u05B3\u05B4\u05B5\u05B6\u05B7\u05B8\u05B9\u05BB\u05BC\u05BD\u05BF\u05C1\u05C2\u05C3", 2},
    {"װױײ׳״", 1},
    {"₪€‚„…†‡‰‹›‘’“”•–—™¡¢£¥¦§¨©«¬®¯°±²³´µ¶·¸¹»¼½¾¿×÷\u00A0\u00AD", 2},
};

constexpr CharacterPool kArabic[] = {
    {"ءآأؤإئابةتثجحخدذرزسشصضطظعغفقكلمنهوىي", 6},
    {"\u064B\u064C\u064D\u064E\u064F\u0650\u0651\u0652پچژگکہھےٹڈڑں", 2},
    {"àâçèéêëîïôùûüœŒ", 2},
    {"،؛؟ـ€‚„…†‡ˆ‰‹›‘’“”•–—™«»§©®°±²³´µ¶·¸¹¼½¾×÷\u200C\u200D\u200E\u200F\u00A0\u00AD", 2},
};

constexpr CharacterPool kBaltic[] = {
    {"ąčęėįšųūžāēģīķļņōŗäöüõåæøéóśźżćłń", 6},
    {"ĄČĘĖĮŠŲŪŽĀĒĢĪĶĻŅŌŖÄÖÜÕÅÆØÉÓŚŹŻĆŁŃ", 3},
    {"ßµ", 1},
    {"€‚„…†‡‰‹›‘’“”•–—™«»§©®°±²³´¶·¸¹¼½¾×÷¨¯\u00A0\u00AD", 2},
};

constexpr CharacterPool kVietnamese[] = {
    {"àáâãèéêìíòóôõùúýăđơư", 5},
    // held only as a letter and a combining tone mark (as are ã ì ò õ ý above)
    {"ạảấầẩẫậắằẳẵặẹẻẽếềểễệỉịọỏốồổỗộớờởỡợụủứừửữựỳỵỷỹ", 4},
    {"ÀÁÂÃÈÉÊÌÍÒÓÔÕÙÚÝĂĐƠƯẠẢẤẦẨẪẬẮẰẲẴẶẸẺẼẾỀỂỄỆỈỊỌỎỐỒỔỖỘỚỜỞỠỢỤỦỨỪỬỮỰỲỴỶỸ", 2},
    {"\u0300\u0301\u0303\u0309\u0323", 1},
    {"₫€‚„…†‡ˆ‰‹›‘’“”•–—˜™¡¢£¤¥¦§¨©«¬®¯°±²³´µ¶·¸¹»¼½¾¿×÷ßæœ\u00A0\u00AD", 2},
};

// Characters some code pages hold and others do not, or none does: the
// mixed inputs draw from them to make a front end refuse text.
constexpr CharacterPool kForeign[] = {
    {"éßøŁőżČěŢĞİşΩλжЯєґ", 3},
    {"אשعمกข", 2},
    {"日本中文简體韓한국ア゙ｱ", 2},
    {"ạếự\u0301\u0323", 1},
    {"€…™•–—", 1},
    {"😀𝔸𠀋ℕ⅓∮\u200B\uFEFF\uFFFD", 2},
};

// The characters of a UTF-8 text, each as its own UTF-8 text.
std::vector<std::string> SplitCharacters(std::string_view utf8)
{
    std::vector<std::string> characters;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        characters.emplace_back(utf8.substr(i, length));
        i += length;
    }
    return characters;
}

struct Alphabet {
    std::vector<std::vector<std::string>> pools;
    std::vector<int> weights;
    int totalWeight = 0;

    void Add(std::span<const CharacterPool> pools)
    {
        for (const CharacterPool& pool : pools) {
            this->pools.push_back(SplitCharacters(pool.characters));
            weights.push_back(pool.weight);
            totalWeight += pool.weight;
        }
    }

    const std::string& Draw(SeededRandom& random) const
    {
        int pick = static_cast<int>(random.Below(static_cast<std::uint32_t>(totalWeight)));
        std::size_t pool = 0;
        while (pick >= weights[pool])
            pick -= weights[pool++];
        return pools[pool][random.Below(static_cast<std::uint32_t>(pools[pool].size()))];
    }
};

// The characters of each code page beyond ASCII.
struct CodePageCharacters {
    int codePage;
    std::span<const CharacterPool> pools;
};

constexpr CodePageCharacters kCodePageCharacters[] = {
    {874, kThai},       {932, kJapanese},         {936, kSimplifiedChinese}, {949, kKorean},
    {950, kTraditionalChinese}, {1250, kCentralEuropean}, {1251, kCyrillic}, {1252, kWestern},
    {1253, kGreek},     {1254, kTurkish},         {1255, kHebrew},           {1256, kArabic},
    {1257, kBaltic},    {1258, kVietnamese},      {1361, kKorean},
};

const CodePageCharacters* CharactersOf(int codePage)
{
    const auto found = std::find_if(std::begin(kCodePageCharacters), std::end(kCodePageCharacters),
                                    [codePage](const CodePageCharacters& c) { return c.codePage == codePage; });
    return found != std::end(kCodePageCharacters) ? found : nullptr;
}

Alphabet AlphabetOf(int codePage)
{
    Alphabet alphabet;
    alphabet.Add(codePage == 1361 ? std::span<const CharacterPool>(kAsciiJohab) : std::span<const CharacterPool>(kAscii));
    if (const CodePageCharacters* characters = CharactersOf(codePage))
        alphabet.Add(characters->pools);
    return alphabet;
}

// A character of the alphabet as the user types it.
class Typist {
public:
    Typist(int codePage, Typing typing) : m_codec(*FindCodePage(codePage)), m_typing(typing) {}

    std::string Type(const std::string& character) const
    {
        if (m_typing == Typing::AsOneCharacter)
            return character;
        const std::u32string one = CodePoints(character);
        const std::optional<std::u32string> keys = m_codec.DecomposedCharacter(one.front());
        return keys ? Utf8(*keys) : character;
    }

private:
    CodePageCodec m_codec;
    Typing m_typing;
};

// Mostly short texts, now and then an empty or a long one.
std::string DrawText(const Alphabet& alphabet, const Typist& typist, SeededRandom& random, int usualLength)
{
    int length = random.Between(1, usualLength);
    if (random.Percent(10))
        length = 0;
    else if (random.Percent(5))
        length = random.Between(60, 250);
    std::string text;
    for (int i = 0; i < length; ++i)
        text += typist.Type(alphabet.Draw(random));
    return text;
}

int DrawMaxChars(SeededRandom& random)
{
    static constexpr int kOutside[] = {INT_MIN, -100, -1, 18, 40, INT_MAX};
    if (random.Percent(8))
        return random.Pick(std::span<const int>(kOutside));
    // mirrowin-cli refuses Max Chars 0 and 1 (no password), the dialog takes
    // them: the frozen vectors hold what the dialog gives.
    return random.Between(2, 17);
}

} // namespace

bool HasAgreementCharacters(int codePage)
{
    return CharactersOf(codePage) != nullptr;
}

std::vector<AgreementInput> GenerateAgreementInputs(int codePage, std::uint64_t seed, int count, Typing typing)
{
    const Alphabet alphabet = AlphabetOf(codePage);
    const Typist typist(codePage, typing);
    SeededRandom random(seed);
    std::vector<AgreementInput> inputs;
    for (int i = 0; i < count; ++i) {
        AgreementInput input;
        input.otherInfo = DrawText(alphabet, typist, random, 30);
        input.keyPhrase = DrawText(alphabet, typist, random, 40);
        input.login = DrawText(alphabet, typist, random, 12);
        input.maxChars = DrawMaxChars(random);
        input.allowDigits = random.Percent(50);
        inputs.push_back(std::move(input));
    }
    return inputs;
}

std::vector<AgreementInput> GenerateMixedAgreementInputs(int codePage, std::uint64_t seed, int count)
{
    std::vector<AgreementInput> inputs = GenerateAgreementInputs(codePage, seed, count);
    Alphabet foreign;
    foreign.Add(kForeign);
    // A sequence of its own, so the inputs stay those of GenerateAgreementInputs where nothing is added.
    SeededRandom random(seed ^ 0x5EED0F0E1B5ull);
    for (AgreementInput& input : inputs) {
        for (std::string* text : {&input.otherInfo, &input.keyPhrase, &input.login}) {
            if (!random.Percent(8))
                continue;
            // Between two characters, never inside one.
            const std::vector<std::string> characters = SplitCharacters(*text);
            const auto at = random.Below(static_cast<std::uint32_t>(characters.size() + 1));
            std::string mixed;
            for (std::size_t i = 0; i <= characters.size(); ++i) {
                if (i == at)
                    mixed += foreign.Draw(random);
                if (i < characters.size())
                    mixed += characters[i];
            }
            *text = std::move(mixed);
        }
    }
    return inputs;
}
