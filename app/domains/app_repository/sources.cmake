target_sources(nivaro_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/app_update.h ${CMAKE_CURRENT_LIST_DIR}/app_update.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app_repository.h ${CMAKE_CURRENT_LIST_DIR}/app_repository.cpp
)
