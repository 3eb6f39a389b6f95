target_sources(nivaro_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/cubit/courses_cubit.h ${CMAKE_CURRENT_LIST_DIR}/cubit/courses_cubit.cpp
)
