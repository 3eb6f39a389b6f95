target_sources(nivaro_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/app_router.h ${CMAKE_CURRENT_LIST_DIR}/app_router.cpp
  ${CMAKE_CURRENT_LIST_DIR}/route_table.h ${CMAKE_CURRENT_LIST_DIR}/route_table.cpp
)
