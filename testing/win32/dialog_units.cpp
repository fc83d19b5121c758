#include "testing/win32/dialog_units.h"

#include <cstdlib>

namespace {

// The units d whose MulDiv(d, base, per) is closest to `pixels` (exact when
// there is one: MapDialogRect rounds, so the plain inverse can be one off).
int ToUnits(int pixels, int base, int per)
{
    const int guess = ::MulDiv(pixels, per, base);
    int best = guess;
    for (int d = guess - 2; d <= guess + 2; ++d) {
        if (std::abs(::MulDiv(d, base, per) - pixels) < std::abs(::MulDiv(best, base, per) - pixels))
            best = d;
    }
    return best;
}

} // namespace

SIZE DialogBaseUnits(HWND dialog)
{
    RECT base{0, 0, 4, 8};
    ::MapDialogRect(dialog, &base);
    return {base.right, base.bottom};
}

DialogUnitRect PixelsToDialogUnits(HWND dialog, const RECT& pixels)
{
    const SIZE base = DialogBaseUnits(dialog);
    // The system converts position and size each on its own.
    return {ToUnits(pixels.left, base.cx, 4), ToUnits(pixels.top, base.cy, 8),
            ToUnits(pixels.right - pixels.left, base.cx, 4), ToUnits(pixels.bottom - pixels.top, base.cy, 8)};
}

DialogUnitRect ControlDialogUnits(HWND dialog, int id)
{
    RECT rect{};
    ::GetWindowRect(::GetDlgItem(dialog, id), &rect);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<LPPOINT>(&rect), 2);
    return PixelsToDialogUnits(dialog, rect);
}
