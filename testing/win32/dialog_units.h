#pragma once

// Control geometry in the dialog units of the dialog's own font, as a
// template states it. Read in the dialog's own process (MapDialogRect does
// not work across processes).

#include <windows.h>

struct DialogUnitRect {
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
};

// Pixels per 4 horizontal and per 8 vertical dialog units of `dialog`.
SIZE DialogBaseUnits(HWND dialog);

// A rectangle in the dialog's client coordinates, in dialog units: the units
// that map exactly to these pixels, else the nearest.
DialogUnitRect PixelsToDialogUnits(HWND dialog, const RECT& pixels);

// Where control `id` sits in the dialog's client area, in dialog units.
DialogUnitRect ControlDialogUnits(HWND dialog, int id);
