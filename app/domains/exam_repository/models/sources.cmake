# The online exam's records.
target_sources(nivaro_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/exam_records.h ${CMAKE_CURRENT_LIST_DIR}/exam_records.cpp
)
