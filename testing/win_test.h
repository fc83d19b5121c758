#pragma once

// The harness for tests on real windows under Wine (see README.md).

#include "child_process.h"
#include "dialog_template.h"
#include "dialog_units.h"
#include "message_box_catcher.h"
#include "modal_driver.h"
#include "test_app.h"
#include "window_test.h"
