target_sources(nivaro_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/gender_type.h
  ${CMAKE_CURRENT_LIST_DIR}/user.h ${CMAKE_CURRENT_LIST_DIR}/user.cpp
  ${CMAKE_CURRENT_LIST_DIR}/access_token.h ${CMAKE_CURRENT_LIST_DIR}/access_token.cpp
)
