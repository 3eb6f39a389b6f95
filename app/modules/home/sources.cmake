target_sources(nivaro_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/cubit/home_cubit.h ${CMAKE_CURRENT_LIST_DIR}/cubit/home_cubit.cpp
)
