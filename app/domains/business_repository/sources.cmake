# The content repository.
target_sources(nivaro_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/business_repository.h ${CMAKE_CURRENT_LIST_DIR}/business_repository.cpp
)
