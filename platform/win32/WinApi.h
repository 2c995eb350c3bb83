// The one way into the Win32 API: <windows.h> and the few extra headers the backend
// uses, with the macros removed whose names clash with the platform's own (its
// LoadLibrary, TextOut and RGB, its HKEY_* root keys, REG_* value types and the few
// message, hit-test, text-alignment and charset numbers it defines itself, all with the
// system's values). Only platform/win32/ (and the Windows tests) include this.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#undef LoadLibrary
#undef TextOut
#undef RGB
#undef GetObject
#undef DrawText
#undef MessageBox
#undef CreateWindow
#undef HKEY_CLASSES_ROOT
#undef HKEY_CURRENT_USER
#undef HKEY_LOCAL_MACHINE
#undef HKEY_USERS
#undef HKEY_PERFORMANCE_DATA
#undef HKEY_CURRENT_CONFIG
#undef HKEY_DYN_DATA
#undef REG_NONE
#undef REG_SZ
#undef REG_EXPAND_SZ
#undef REG_BINARY
#undef REG_DWORD
#undef REG_MULTI_SZ
#undef REG_QWORD
#undef WM_NCHITTEST
#undef HTCLIENT
#undef HTBOTTOMRIGHT
#undef TA_LEFT
#undef TA_RIGHT
#undef TA_CENTER
#undef TA_TOP
#undef ANSI_CHARSET
#undef DEFAULT_CHARSET
#undef interface
#undef small
