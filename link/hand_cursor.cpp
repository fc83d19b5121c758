#include "link/hand_cursor.h"

namespace {

constexpr WORD kHelpProgramHandCursor = 106;

ScopedCursor CopyHelpProgramCursor(LPCSTR helpProgram)
{
    if (helpProgram == nullptr || *helpProgram == '\0')
        return {};
    const ScopedModule module(::LoadLibraryA(helpProgram));
    if (!module)
        return {};
    const HCURSOR cursor = ::LoadCursorA(module.Get(), MAKEINTRESOURCEA(kHelpProgramHandCursor));
    return ScopedCursor(cursor != nullptr ? ::CopyIcon(cursor) : nullptr);
}

} // namespace

CString HelpProgramPath()
{
    char directory[MAX_PATH] = {};
    const UINT length = ::GetWindowsDirectoryA(directory, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return CString();
    return CString(directory) + "\\winhlp32.exe";
}

ScopedCursor CopyHandCursor(LPCSTR helpProgram)
{
    if (ScopedCursor cursor = CopyHelpProgramCursor(helpProgram))
        return cursor;
    const HCURSOR systemHand = ::LoadCursorA(nullptr, IDC_HAND);
    return ScopedCursor(systemHand != nullptr ? ::CopyIcon(systemHand) : nullptr);
}
