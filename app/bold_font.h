#pragma once

#include "framework/framework.h"

// The large bold face of the Password field and of the About box's title:
// 20 units high, bold, Arial, ANSI character set. False when the system made
// no font.
BOOL CreateBoldArialFont(CFont& font);
