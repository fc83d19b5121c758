// Resource ids shared by the resource script and the program.
#pragma once

#define IDD_ABOUTBOX            100
#define IDS_ABOUTBOX            101
#define IDD_GENERATOR_DIALOG    102
#define IDR_MAINFRAME           128

#define IDC_KEY_PHRASE          1002
#define IDC_OTHER_INFO          1003
#define IDC_CREATE_PASSWORD     1004
#define IDC_SAVED_PASSWORDS     1005
#define IDC_LOGIN               1007
#define IDC_PASSWORD            1008
#define IDC_MAX_CHARS           1009
#define IDC_MAX_CHARS_SPIN      1010
#define IDC_ALLOW_DIGITS        1011
#define IDC_HELP_BUTTON         1012
#define IDC_TITLE               1015
#define IDC_LINK                1016

// System-menu command of the About item; the low four bits of system
// commands belong to the system.
#define IDM_ABOUTBOX            0x0010

#ifndef IDC_STATIC
#define IDC_STATIC              (-1)
#endif
