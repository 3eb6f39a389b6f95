# The web-service client, the response envelope and the endpoint table.
target_sources(nivaro_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/business_response.h ${CMAKE_CURRENT_LIST_DIR}/business_response.cpp
  ${CMAKE_CURRENT_LIST_DIR}/business_servers.h
  ${CMAKE_CURRENT_LIST_DIR}/business_urls.h ${CMAKE_CURRENT_LIST_DIR}/business_urls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/http_interceptor.h
  ${CMAKE_CURRENT_LIST_DIR}/http_interceptors.h ${CMAKE_CURRENT_LIST_DIR}/http_interceptors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/business_http_client.h ${CMAKE_CURRENT_LIST_DIR}/business_http_client.cpp
  ${CMAKE_CURRENT_LIST_DIR}/business_ws.h ${CMAKE_CURRENT_LIST_DIR}/business_ws.cpp)
