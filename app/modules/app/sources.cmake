target_sources(nivaro_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/screens.h ${CMAKE_CURRENT_LIST_DIR}/screens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cubit/app_cubit.h ${CMAKE_CURRENT_LIST_DIR}/cubit/app_cubit.cpp
)
