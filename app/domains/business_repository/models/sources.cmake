# Content and activity records, their strict JSON reader and the list model that shows them.
target_sources(nivaro_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/json_reader.h ${CMAKE_CURRENT_LIST_DIR}/json_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reference_records.h ${CMAKE_CURRENT_LIST_DIR}/reference_records.cpp
  ${CMAKE_CURRENT_LIST_DIR}/catalog_items.h ${CMAKE_CURRENT_LIST_DIR}/catalog_items.cpp
  ${CMAKE_CURRENT_LIST_DIR}/course_detail.h ${CMAKE_CURRENT_LIST_DIR}/course_detail.cpp
  ${CMAKE_CURRENT_LIST_DIR}/group_detail.h ${CMAKE_CURRENT_LIST_DIR}/group_detail.cpp
  ${CMAKE_CURRENT_LIST_DIR}/contents.h ${CMAKE_CURRENT_LIST_DIR}/contents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/activity_records.h ${CMAKE_CURRENT_LIST_DIR}/activity_records.cpp
  ${CMAKE_CURRENT_LIST_DIR}/record_list_model.h ${CMAKE_CURRENT_LIST_DIR}/record_list_model.cpp
)
