target_sources(nivaro_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/cubit/contact_info.h ${CMAKE_CURRENT_LIST_DIR}/cubit/contact_info.cpp
)
