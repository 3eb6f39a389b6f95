target_sources(nivaro_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ui_kit_enums.h
  ${CMAKE_CURRENT_LIST_DIR}/button_style.h ${CMAKE_CURRENT_LIST_DIR}/button_style.cpp
  ${CMAKE_CURRENT_LIST_DIR}/press_gate.h ${CMAKE_CURRENT_LIST_DIR}/press_gate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/search_state.h ${CMAKE_CURRENT_LIST_DIR}/search_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/select_box_rules.h ${CMAKE_CURRENT_LIST_DIR}/select_box_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/snack_bar.h ${CMAKE_CURRENT_LIST_DIR}/snack_bar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/network_images.h ${CMAKE_CURRENT_LIST_DIR}/network_images.cpp
  ${CMAKE_CURRENT_LIST_DIR}/navigation_rail_rules.h ${CMAKE_CURRENT_LIST_DIR}/navigation_rail_rules.cpp
)
