// win32_text: the game's strings are UTF-8 with '/' between folders; Win32 takes UTF-16. Every
// call into Win32 converts at the call, so a player's name or picture folder with letters
// beyond ASCII reaches the system as it was typed. Internal to platform/win32/.
#pragma once

#include <string>

std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);
// A path from Win32 as the game writes paths: UTF-8, '/' between folders.
std::string GamePath(const std::wstring& wide);

// Set by the window's message hook when a second copy asked for the window; taken by
// PlatTakeBringToFront.
void MarkBringToFront();
// The message a second copy posts to the first copy's window, and the window property that
// marks that window (SDL's class name is every SDL program's).
unsigned BringToFrontMessage();
extern const wchar_t* const kWindowProperty;
