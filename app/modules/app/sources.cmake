target_sources(nivaro_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/screens.h ${CMAKE_CURRENT_LIST_DIR}/screens.cpp)
