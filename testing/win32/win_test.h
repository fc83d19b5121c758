#pragma once

// The harness for tests on real windows under Wine (see README.md).

#include "testing/win32/child_program.h"
#include "testing/win32/dialog_template.h"
#include "testing/win32/dialog_units.h"
#include "testing/win32/message_box_catcher.h"
#include "testing/win32/modal_driver.h"
#include "testing/win32/test_app.h"
#include "testing/win32/window_test.h"
