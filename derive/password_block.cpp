#include "derive/password_block.h"

#include "derive/block_spelling.h"
#include "derive/block_text.h"
#include "derive/hash_bytes.h"

#include <array>
#include <memory>

namespace {

// Room for the block text: on the stack for ordinary lengths, on the heap for
// longer texts.
class BlockTextBuffer {
public:
    explicit BlockTextBuffer(std::size_t capacity)
        : m_heap(capacity > m_inline.size() ? std::make_unique<unsigned char[]>(capacity) : nullptr)
    {
    }
    BlockTextBuffer(const BlockTextBuffer&) = delete;
    BlockTextBuffer& operator=(const BlockTextBuffer&) = delete;

    unsigned char* data() { return m_heap ? m_heap.get() : m_inline.data(); }

private:
    std::array<unsigned char, 256> m_inline;
    std::unique_ptr<unsigned char[]> m_heap;
};

} // namespace

void WritePasswordBlock(const PasswordInputs& inputs, int blockNumber, const CaseTable& caseTable, char* out)
{
    BlockTextBuffer buffer(BlockTextCapacity(inputs, blockNumber));
    unsigned char* text = buffer.data();
    const std::size_t length = WriteBlockText(inputs, blockNumber, caseTable, text);
    const std::uint32_t hash = HashBytes(text, static_cast<std::uint32_t>(length), 0);
    SpellBlock(hash, SumBlockBytes(text, length), inputs.bAllowDigits != 0, out);
}

std::string MakePasswordBlock(const PasswordInputs& inputs, int blockNumber, const CaseTable& caseTable)
{
    std::string block(kBlockLength, '\0');
    WritePasswordBlock(inputs, blockNumber, caseTable, block.data());
    return block;
}
