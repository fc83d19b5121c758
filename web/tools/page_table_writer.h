#pragma once

#include <optional>
#include <string>

// The web page's table of a code page (the format of
// web/engine/page_code_page.h), built as mirrowin-cli builds its own: the
// characters the code page's converter holds exactly and those it holds only
// decomposed (CodePageCodec), and the case table of BuildLinuxCaseTable. Nothing when the system cannot convert
// to the code page.
std::optional<std::string> WritePageTable(int codePage);

// The page's table of which code pages hold each character (the format of
// web/engine/page_code_page_holders.h), by the converters mirrowin-cli names
// the code pages by (CodePageHolders).
std::string WriteCodePageHoldersTable();
