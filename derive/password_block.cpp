#include "derive/password_block.h"

#include "derive/block_spelling.h"
#include "derive/hash_bytes.h"

void WritePasswordBlock(const BlockText& text, bool allowDigits, char* out)
{
    SpellBlock(HashBytes(text.data, static_cast<std::uint32_t>(text.length), 0), text.sums, allowDigits, out);
}

std::string MakePasswordBlock(const PasswordInputs& inputs, int blockNumber, const CaseTable& caseTable)
{
    std::string block(kBlockLength, '\0');
    BlockTexts texts(inputs, caseTable);
    WritePasswordBlock(texts.Block(blockNumber), inputs.bAllowDigits != 0, block.data());
    return block;
}
