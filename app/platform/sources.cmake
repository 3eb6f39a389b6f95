target_sources(nivaro_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/platform_services.h ${CMAKE_CURRENT_LIST_DIR}/platform_services.cpp
  ${CMAKE_CURRENT_LIST_DIR}/platform_dialogs.h ${CMAKE_CURRENT_LIST_DIR}/platform_dialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/launcher.h ${CMAKE_CURRENT_LIST_DIR}/launcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file.h ${CMAKE_CURRENT_LIST_DIR}/file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utils.h ${CMAKE_CURRENT_LIST_DIR}/utils.cpp
)
# Windows code is built only on Windows; everything else sees the interfaces.
if(WIN32)
  target_sources(nivaro_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/windows/windows_platform.cpp)
  target_link_libraries(nivaro_core PRIVATE advapi32 shell32 shlwapi comdlg32)
else()
  target_sources(nivaro_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/linux/linux_platform.cpp)
endif()
