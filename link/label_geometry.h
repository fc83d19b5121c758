#pragma once

// Where a link label goes when it is fitted to its text. Pure: no windows.h.

// A rectangle in the parent's client coordinates.
struct LabelRect {
    int left;
    int top;
    int right;
    int bottom;

    friend bool operator==(const LabelRect&, const LabelRect&) = default;
};

// The style bits of a static control that decide how it fits (SS_CENTER,
// SS_RIGHT, SS_CENTERIMAGE).
constexpr unsigned long kLabelCentre = 0x1;
constexpr unsigned long kLabelRight = 0x2;
constexpr unsigned long kLabelCentreImage = 0x200;

// `window` fitted to a text of `textWidth` by `textHeight` pixels.
// Vertically: with kLabelCentreImage the centre stays (both edges move by
// half the difference, truncated toward zero, so a taller text makes the
// label grow), else the top stays and the label is as tall as the text.
// Horizontally: centred labels keep their centre the same way, right-aligned
// ones their right edge, all others their left edge.
LabelRect FitLabelToText(LabelRect window, int textWidth, int textHeight, unsigned long style);
