#include "derive/derive_password.h"

#include "derive/block_spelling.h"
#include "derive/block_text.h"
#include "derive/password_block.h"
#include "derive/process_case_table.h"

std::string DerivePassword(const PasswordInputs& inputs, const CaseTable& caseTable)
{
    char composed[2 * kBlockLength + 1];
    std::size_t length = 0;
    BlockTexts texts(inputs, caseTable);
    const bool allowDigits = inputs.bAllowDigits != 0;
    WritePasswordBlock(texts.Block(0), allowDigits, composed);
    length += kBlockLength;
    if (inputs.nMaxChars > 8) {
        WritePasswordBlock(texts.Block(1), allowDigits, composed + length);
        length += kBlockLength;
    }
    composed[length++] = ' ';

    const bool cutInside = inputs.nMaxChars >= 0 && static_cast<std::size_t>(inputs.nMaxChars) <= length;
    return std::string(composed, cutInside ? static_cast<std::size_t>(inputs.nMaxChars) : length);
}

std::string DerivePassword(const PasswordInputs& inputs)
{
    return DerivePassword(inputs, ProcessCaseTable());
}
