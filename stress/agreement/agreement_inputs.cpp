#include "stress/agreement/agreement_inputs.h"

#include "stress/common/seeded_random.h"

#include <climits>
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

Alphabet AlphabetOf(int codePage)
{
    Alphabet alphabet;
    alphabet.Add(kAscii);
    if (codePage == 1252)
        alphabet.Add(kWestern);
    else if (codePage == 1251)
        alphabet.Add(kCyrillic);
    else if (codePage == 932)
        alphabet.Add(kJapanese);
    return alphabet;
}

// Mostly short texts, now and then an empty or a long one.
std::string DrawText(const Alphabet& alphabet, SeededRandom& random, int usualLength)
{
    int length = random.Between(1, usualLength);
    if (random.Percent(10))
        length = 0;
    else if (random.Percent(5))
        length = random.Between(60, 250);
    std::string text;
    for (int i = 0; i < length; ++i)
        text += alphabet.Draw(random);
    return text;
}

int DrawMaxChars(SeededRandom& random)
{
    static constexpr int kOutside[] = {INT_MIN, -100, -1, 18, 40, INT_MAX};
    if (random.Percent(8))
        return random.Pick(std::span<const int>(kOutside));
    return random.Between(0, 17);
}

} // namespace

bool HasAgreementCharacters(int codePage)
{
    return codePage == 1252 || codePage == 1251 || codePage == 932;
}

std::vector<AgreementInput> GenerateAgreementInputs(int codePage, std::uint64_t seed, int count)
{
    const Alphabet alphabet = AlphabetOf(codePage);
    SeededRandom random(seed);
    std::vector<AgreementInput> inputs;
    for (int i = 0; i < count; ++i) {
        AgreementInput input;
        input.otherInfo = DrawText(alphabet, random, 30);
        input.keyPhrase = DrawText(alphabet, random, 40);
        input.login = DrawText(alphabet, random, 12);
        input.maxChars = DrawMaxChars(random);
        input.allowDigits = random.Percent(50);
        inputs.push_back(std::move(input));
    }
    return inputs;
}
