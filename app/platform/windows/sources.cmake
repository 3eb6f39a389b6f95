# The Windows-only sources of the platform layer: plain C++ over Win32, no Qt, so that the
# cross-compiled test (tests/windows) builds and runs them under Wine as they are.
set(NIVARO_WIN32_SOURCES
  registry.h registry.cpp
  url_scheme.h url_scheme.cpp
  system_theme.h system_theme.cpp
  console.h console.cpp
  device_identity.h device_identity.cpp
  known_folders.h known_folders.cpp
  display_awake.h display_awake.cpp
  shell_open.h shell_open.cpp
)
list(TRANSFORM NIVARO_WIN32_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
set(NIVARO_WIN32_LIBS advapi32 shell32 shlwapi ole32 uuid dwmapi comdlg32 user32)
