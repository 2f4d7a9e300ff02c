# qv_core holds all behaviour and must never depend on Qt: fail the configure
# step if anything links it in, and fail the build if a core source includes it.
get_target_property(_qv_core_libs qv_core LINK_LIBRARIES)
foreach(_lib IN LISTS _qv_core_libs)
  if(_lib MATCHES "Qt")
    message(FATAL_ERROR "qv_core must not link Qt (found ${_lib})")
  endif()
endforeach()
add_custom_target(qv_core_no_qt ALL
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/CheckNoQtIncludes.cmake
  COMMENT "Checking that app/ core sources include no Qt header")
add_dependencies(qv_core qv_core_no_qt)
