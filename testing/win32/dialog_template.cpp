#include "testing/win32/dialog_template.h"

namespace {

class WordWriter {
public:
    explicit WordWriter(std::vector<WORD>& words) : m_words(words) { m_words.clear(); }

    void Word(WORD value) { m_words.push_back(value); }
    void Dword(DWORD value)
    {
        Word(LOWORD(value));
        Word(HIWORD(value));
    }
    void Short(short value) { Word(static_cast<WORD>(value)); }
    // Text of the ANSI code page, stored as the UTF-16 the template holds.
    void Text(const std::string& text)
    {
        if (!text.empty()) {
            const int units = ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
            std::vector<WCHAR> wide(static_cast<std::size_t>(units));
            ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), units);
            for (WCHAR c : wide)
                Word(static_cast<WORD>(c));
        }
        Word(0);
    }
    void AlignToDword()
    {
        if (m_words.size() % 2 != 0)
            Word(0);
    }

private:
    std::vector<WORD>& m_words;
};

} // namespace

DialogTemplate::DialogTemplate(std::string caption, short cx, short cy)
    : m_caption(std::move(caption)), m_style(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME), m_cx(cx), m_cy(cy)
{
}

DialogTemplate& DialogTemplate::Style(DWORD style)
{
    m_style = style;
    return *this;
}

DialogTemplate& DialogTemplate::ExStyle(DWORD exStyle)
{
    m_exStyle = exStyle;
    return *this;
}

DialogTemplate& DialogTemplate::At(short x, short y)
{
    m_x = x;
    m_y = y;
    return *this;
}

DialogTemplate& DialogTemplate::Add(DialogItem item)
{
    m_items.push_back(std::move(item));
    return *this;
}

DialogTemplate& DialogTemplate::Button(int id, std::string text, short x, short y, short cx, short cy, DWORD style)
{
    return Add({0x80, {}, std::move(text), id, style, 0, x, y, cx, cy});
}

DialogTemplate& DialogTemplate::Edit(int id, short x, short y, short cx, short cy, DWORD style)
{
    return Add({0x81, {}, {}, id, style, 0, x, y, cx, cy});
}

DialogTemplate& DialogTemplate::Static(int id, std::string text, short x, short y, short cx, short cy, DWORD style)
{
    return Add({0x82, {}, std::move(text), id, style, 0, x, y, cx, cy});
}

DialogTemplate& DialogTemplate::Combo(int id, short x, short y, short cx, short cy, DWORD style)
{
    return Add({0x85, {}, {}, id, style, 0, x, y, cx, cy});
}

DialogTemplate& DialogTemplate::Check(int id, std::string text, short x, short y, short cx, short cy, DWORD style)
{
    return Add({0x80, {}, std::move(text), id, style, 0, x, y, cx, cy});
}

const DLGTEMPLATE* DialogTemplate::Get()
{
    WordWriter out(m_words);
    out.Word(1);      // version
    out.Word(0xFFFF); // extended
    out.Dword(0);     // help id
    out.Dword(m_exStyle);
    out.Dword(m_style | DS_SETFONT);
    out.Word(static_cast<WORD>(m_items.size()));
    out.Short(m_x);
    out.Short(m_y);
    out.Short(m_cx);
    out.Short(m_cy);
    out.Word(0); // no menu
    out.Word(0); // the system's dialog class
    out.Text(m_caption);
    out.Word(8);  // point size
    out.Word(FW_NORMAL);
    out.Word(MAKEWORD(FALSE, DEFAULT_CHARSET)); // italic, character set
    out.Text("MS Sans Serif");

    for (const DialogItem& item : m_items) {
        out.AlignToDword();
        out.Dword(0); // help id
        out.Dword(item.exStyle);
        out.Dword(item.style | WS_CHILD | WS_VISIBLE);
        out.Short(item.x);
        out.Short(item.y);
        out.Short(item.cx);
        out.Short(item.cy);
        out.Dword(static_cast<DWORD>(item.id));
        if (item.classAtom != 0) {
            out.Word(0xFFFF);
            out.Word(item.classAtom);
        } else {
            out.Text(item.className);
        }
        out.Text(item.text);
        out.Word(0); // no creation data
    }
    return reinterpret_cast<const DLGTEMPLATE*>(m_words.data());
}
