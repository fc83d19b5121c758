#pragma once

#include "framework/framework.h"

// Where a minimised window draws its icon: centred in the client area,
// rounding as (client - icon + 1) / 2 does, towards zero.
CPoint IconTopLeft(const CRect& client, CSize icon);
