target_sources(nivaro_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/user_repository.h ${CMAKE_CURRENT_LIST_DIR}/user_repository.cpp
)
