#pragma once

// Reads an extended dialog template (DLGTEMPLATEEX) as a resource holds it,
// so a test can compare a program's template with its table bit for bit.

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

struct TemplateItem {
    DWORD helpId = 0;
    DWORD exStyle = 0;
    DWORD style = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    DWORD id = 0;
    std::string className; // as written, or a predefined class's name for its atom
    std::string text;
    WORD extraBytes = 0;
};

struct DialogTemplateContent {
    DWORD helpId = 0;
    DWORD exStyle = 0;
    DWORD style = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    std::string menu;
    std::string windowClass;
    std::string caption;
    WORD pointSize = 0;
    WORD weight = 0;
    BYTE italic = 0;
    BYTE charSet = 0;
    std::string typeface;
    std::vector<TemplateItem> items;
};

// Nothing when the bytes are no complete extended template.
std::optional<DialogTemplateContent> ReadDialogTemplateEx(const void* data, std::size_t size);
