#pragma once

// Everything the program's classes build on: include this one header.

#include <windows.h>

#include <commctrl.h>

#include "cbrush.h"
#include "ccmdtarget.h"
#include "ccombobox.h"
#include "cdc.h"
#include "cdialog.h"
#include "cedit.h"
#include "cfont.h"
#include "cmenu.h"
#include "cspinbuttonctrl.h"
#include "cstatic.h"
#include "cstring.h"
#include "ctooltipctrl.h"
#include "cwinapp.h"
#include "cwnd.h"
#include "ddx.h"
#include "geometry.h"
#include "help.h"
#include "message_box.h"
#include "message_map.h"
#include "message_map_entries.h"
#include "scoped_handle.h"
#include "window_text.h"
