#include "testing/e2e/template_reader.h"

#include <cstring>

namespace {

class Cursor {
public:
    Cursor(const BYTE* data, std::size_t size) : m_data(data), m_size(size) {}

    bool ok() const { return m_ok; }

    template <class T>
    T Read()
    {
        T value{};
        if (m_pos + sizeof(T) > m_size) {
            m_ok = false;
            return value;
        }
        std::memcpy(&value, m_data + m_pos, sizeof(T));
        m_pos += sizeof(T);
        return value;
    }

    // A zero-terminated UTF-16 string, as ASCII text (the templates hold no other).
    std::string ReadString()
    {
        std::string text;
        for (;;) {
            const WORD unit = Read<WORD>();
            if (!m_ok || unit == 0)
                return text;
            text += unit < 0x80 ? static_cast<char>(unit) : '?';
        }
    }

    // A name or an ordinal; an ordinal is written as "#n".
    std::string ReadNameOrOrdinal()
    {
        const WORD first = Read<WORD>();
        if (!m_ok || first == 0)
            return {};
        if (first == 0xFFFF)
            return "#" + std::to_string(Read<WORD>());
        m_pos -= sizeof(WORD);
        return ReadString();
    }

    void Skip(std::size_t bytes) { m_pos += bytes; m_ok = m_ok && m_pos <= m_size; }
    void AlignToDword() { m_pos = (m_pos + 3) & ~static_cast<std::size_t>(3); }

private:
    const BYTE* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
    bool m_ok = true;
};

std::string PredefinedClass(const std::string& name)
{
    const struct {
        const char* ordinal;
        const char* name;
    } atoms[] = {{"#128", "Button"},    {"#129", "Edit"},      {"#130", "Static"},
                 {"#131", "ListBox"},   {"#132", "ScrollBar"}, {"#133", "ComboBox"}};
    for (const auto& atom : atoms) {
        if (name == atom.ordinal)
            return atom.name;
    }
    return name;
}

} // namespace

std::optional<DialogTemplateContent> ReadDialogTemplateEx(const void* data, std::size_t size)
{
    Cursor in(static_cast<const BYTE*>(data), size);
    if (in.Read<WORD>() != 1 || in.Read<WORD>() != 0xFFFF)
        return std::nullopt;
    DialogTemplateContent t;
    t.helpId = in.Read<DWORD>();
    t.exStyle = in.Read<DWORD>();
    t.style = in.Read<DWORD>();
    const WORD count = in.Read<WORD>();
    t.x = in.Read<short>();
    t.y = in.Read<short>();
    t.cx = in.Read<short>();
    t.cy = in.Read<short>();
    t.menu = in.ReadNameOrOrdinal();
    t.windowClass = in.ReadNameOrOrdinal();
    t.caption = in.ReadString();
    if ((t.style & (DS_SETFONT | DS_SHELLFONT)) != 0) {
        t.pointSize = in.Read<WORD>();
        t.weight = in.Read<WORD>();
        t.italic = in.Read<BYTE>();
        t.charSet = in.Read<BYTE>();
        t.typeface = in.ReadString();
    }
    for (WORD i = 0; i < count && in.ok(); ++i) {
        in.AlignToDword();
        TemplateItem item;
        item.helpId = in.Read<DWORD>();
        item.exStyle = in.Read<DWORD>();
        item.style = in.Read<DWORD>();
        item.x = in.Read<short>();
        item.y = in.Read<short>();
        item.cx = in.Read<short>();
        item.cy = in.Read<short>();
        item.id = in.Read<DWORD>();
        item.className = PredefinedClass(in.ReadNameOrOrdinal());
        item.text = in.ReadNameOrOrdinal();
        item.extraBytes = in.Read<WORD>();
        in.Skip(item.extraBytes);
        t.items.push_back(item);
    }
    if (!in.ok())
        return std::nullopt;
    return t;
}
