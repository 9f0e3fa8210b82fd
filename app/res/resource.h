#pragma once

// Resource identifiers, shared by the resource scripts and the window.

#define IDI_IPTARNELO 1
#define IDB_LOGO 101
#define IDB_ILIP 102
#define IDD_INPUTBOX 201
#define IDC_INPUT_EDIT 100
#define IDC_INPUT_PROMPT 101
