target_sources(nivaro_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/formatter.h ${CMAKE_CURRENT_LIST_DIR}/formatter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/convertor.h ${CMAKE_CURRENT_LIST_DIR}/convertor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/formatter_bridge.h ${CMAKE_CURRENT_LIST_DIR}/formatter_bridge.cpp
)
