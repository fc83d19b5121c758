#pragma once

// Dialog templates built in memory (the extended layout), so a test makes
// exactly the dialog it needs without a resource script.

#include <windows.h>

#include <string>
#include <vector>

struct DialogItem {
    WORD classAtom = 0;         // 0x80 button, 0x81 edit, 0x82 static, 0x85 combo box; 0 to use className
    std::string className;      // a registered class such as "msctls_updown32"
    std::string text;
    int id = -1;
    DWORD style = 0;            // WS_CHILD | WS_VISIBLE are always added
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
};

class DialogTemplate {
public:
    // A popup with a caption and system menu, DS_MODALFRAME, at 0,0, in
    // 8-point "MS Sans Serif"; sizes in dialog units.
    DialogTemplate(std::string caption, short cx, short cy);

    DialogTemplate& Style(DWORD style);     // replaces the window style (DS_SETFONT is kept)
    DialogTemplate& ExStyle(DWORD exStyle);
    DialogTemplate& At(short x, short y);
    DialogTemplate& Add(DialogItem item);

    DialogTemplate& Button(int id, std::string text, short x, short y, short cx, short cy, DWORD style = BS_PUSHBUTTON | WS_TABSTOP);
    DialogTemplate& Edit(int id, short x, short y, short cx, short cy, DWORD style = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP);
    DialogTemplate& Static(int id, std::string text, short x, short y, short cx, short cy, DWORD style = SS_LEFT);
    DialogTemplate& Combo(int id, short x, short y, short cx, short cy, DWORD style = CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP);
    DialogTemplate& Check(int id, std::string text, short x, short y, short cx, short cy, DWORD style = BS_AUTOCHECKBOX | WS_TABSTOP);

    // The template; valid until the builder changes or goes away.
    const DLGTEMPLATE* Get();

private:
    std::string m_caption;
    DWORD m_style;
    DWORD m_exStyle = 0;
    short m_x = 0, m_y = 0, m_cx, m_cy;
    std::vector<DialogItem> m_items;
    std::vector<WORD> m_words;
};
