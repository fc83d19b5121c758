#include "link/label_geometry.h"

LabelRect FitLabelToText(LabelRect window, int textWidth, int textHeight, unsigned long style)
{
    LabelRect fitted = window;
    if ((style & kLabelCentreImage) != 0) {
        const int d = (window.bottom - window.top - textHeight) / 2;
        fitted.top += d;
        fitted.bottom -= d;
    } else {
        fitted.bottom = window.top + textHeight;
    }

    if ((style & kLabelCentre) != 0) {
        const int e = (window.right - window.left - textWidth) / 2;
        fitted.left += e;
        fitted.right -= e;
    } else if ((style & kLabelRight) != 0) {
        fitted.left = window.right - textWidth;
    } else {
        fitted.right = window.left + textWidth;
    }
    return fitted;
}
