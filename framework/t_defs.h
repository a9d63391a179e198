// Basic types and numbers shared by every part of the framework and by the
// programs written on it: message and command numbers, button states, message
// box flags, geometry and colours. Nothing here depends on the toolkit.
#pragma once

#include <cstdint>

namespace framework {

// A message's result and its two parameters. The first parameter is wide
// enough to carry a pointer, as the erase-background message's does.
using TResult = std::intptr_t;
using TParam1 = std::uintptr_t;
using TParam2 = std::intptr_t;
using TMsgId = unsigned;
using TResId = int;

// Messages the framework itself sends. A program's private messages start at
// WM_USER.
inline constexpr TMsgId WM_DESTROY = 0x0002;
inline constexpr TMsgId WM_CLOSE = 0x0010;
inline constexpr TMsgId WM_ERASEBKGND = 0x0014;
inline constexpr TMsgId WM_KEYDOWN = 0x0100;
inline constexpr TMsgId WM_USER = 0x0400;

// Dialog results and the commands of the standard buttons.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// The standard exit command; the application object answers it by closing
// its main window.
inline constexpr int CM_EXIT = 24310;

// Check states of check boxes and radio buttons, as a transfer buffer holds them.
inline constexpr std::uint32_t BF_UNCHECKED = 0;
inline constexpr std::uint32_t BF_CHECKED = 1;

// Message box flags: the buttons (one of the first three) and the icon
// beside the text (one of the last three, or none).
inline constexpr unsigned MB_OK = 0x00;
inline constexpr unsigned MB_YESNOCANCEL = 0x03;
inline constexpr unsigned MB_YESNO = 0x04;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x30;
inline constexpr unsigned MB_ICONINFORMATION = 0x40;

// Virtual key codes that WM_KEYDOWN carries.
inline constexpr unsigned VK_DELETE = 0x2E;

// The ShowWindow command.
inline constexpr int SW_SHOW = 5;

// ExtTextOut option: fill the rectangle with the background colour first.
inline constexpr unsigned ETO_OPAQUE = 0x0002;

// Which way a transfer goes: from the controls into the buffer, or back.
enum TTransferDirection { tdGetData, tdSetData };

// right and bottom lie just outside the rectangle.
struct TRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
};

struct TColor {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
};

}  // namespace framework
