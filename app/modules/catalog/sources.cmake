target_sources(nivaro_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/cubit/catalog_list_cubit.h ${CMAKE_CURRENT_LIST_DIR}/cubit/catalog_list_cubit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cubit/section_list_cubit.h ${CMAKE_CURRENT_LIST_DIR}/cubit/section_list_cubit.cpp
)
