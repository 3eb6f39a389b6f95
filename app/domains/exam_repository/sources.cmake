# The online exam's repository.
target_sources(nivaro_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/exam_repository.h ${CMAKE_CURRENT_LIST_DIR}/exam_repository.cpp
)
