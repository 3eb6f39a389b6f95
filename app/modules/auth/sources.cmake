target_sources(nivaro_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/cubit/auth_cubit.h ${CMAKE_CURRENT_LIST_DIR}/cubit/auth_cubit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cubit/auth_scope.h ${CMAKE_CURRENT_LIST_DIR}/cubit/auth_scope.cpp
)
