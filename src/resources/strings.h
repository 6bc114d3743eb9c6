// Texts of the program's string table that more than one window shows.
#pragma once

namespace mzrw::resources {

// Caption of every message box that has none of its own.
inline constexpr const char* kAppTitle = "RADOzorizevAZUV for Win16";
// Title of the main window.
inline constexpr const char* kMainWindowTitle = "Kotonami for Win16";
// The status bar's message pane when no prompt is shown.
inline constexpr const char* kIdleText = "がんばろう! REZI";

// Makes the icons and help pages compiled into this library reachable as
// ":/..." resources; call once before the first window is built.
void initResources();

}  // namespace mzrw::resources
