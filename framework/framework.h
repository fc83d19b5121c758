#pragma once

// Everything the program's classes build on: include this one header.

#include <windows.h>

#include <commctrl.h>

#include "framework/cbrush.h"
#include "framework/ccmdtarget.h"
#include "framework/ccombobox.h"
#include "framework/cdc.h"
#include "framework/cdialog.h"
#include "framework/cedit.h"
#include "framework/cfont.h"
#include "framework/cmenu.h"
#include "framework/cspinbuttonctrl.h"
#include "framework/cstatic.h"
#include "framework/cstring.h"
#include "framework/ctooltipctrl.h"
#include "framework/cwinapp.h"
#include "framework/cwnd.h"
#include "framework/ddx.h"
#include "framework/geometry.h"
#include "framework/help.h"
#include "framework/message_box.h"
#include "framework/message_map.h"
#include "framework/message_map_entries.h"
#include "framework/scoped_handle.h"
#include "framework/window_text.h"
