target_sources(nivaro_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/cubit/dashboard_cubit.h ${CMAKE_CURRENT_LIST_DIR}/cubit/dashboard_cubit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cubit/link_rules.h ${CMAKE_CURRENT_LIST_DIR}/cubit/link_rules.cpp
)
