#pragma once

// Resource identifiers, shared by the resource scripts and the window.

#define IDI_IPTARNELO 1
#define IDB_LOGO 101
#define IDB_ILIP 102
// The same pictures drawn for 125, 150 and 200 %.
#define IDB_LOGO_125 103
#define IDB_LOGO_150 104
#define IDB_LOGO_200 105
#define IDB_ILIP_125 106
#define IDB_ILIP_150 107
#define IDB_ILIP_200 108
#define IDD_INPUTBOX 201
#define IDC_INPUT_EDIT 100
#define IDC_INPUT_PROMPT 101
