#include "app/icon_position.h"

CPoint IconTopLeft(const CRect& client, CSize icon)
{
    return CPoint((client.Width() - icon.cx + 1) / 2, (client.Height() - icon.cy + 1) / 2);
}
