target_sources(nivaro_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/box_cipher.h ${CMAKE_CURRENT_LIST_DIR}/box_cipher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/box_key_source.h ${CMAKE_CURRENT_LIST_DIR}/box_key_source.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hive_db.h ${CMAKE_CURRENT_LIST_DIR}/hive_db.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app_box.h ${CMAKE_CURRENT_LIST_DIR}/app_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/user_box.h ${CMAKE_CURRENT_LIST_DIR}/user_box.cpp
)
