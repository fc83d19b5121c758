#pragma once

#include "framework/cwnd.h"

// A static text control. Classes that turn one into something else derive
// from it and are bound with DDX_Control.
class CStatic : public CWnd {
};
