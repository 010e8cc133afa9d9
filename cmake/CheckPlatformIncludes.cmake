# Fails the configure step when code outside src/platform and src/app includes a platform header,
# and adds a build target that repeats the check so that new files are caught on every build.
set(_vorka_check_script ${CMAKE_CURRENT_LIST_DIR}/check_platform_includes.cmake)
execute_process(
  COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -P ${_vorka_check_script}
  RESULT_VARIABLE _vorka_check_result)
if(NOT _vorka_check_result EQUAL 0)
  message(FATAL_ERROR "platform headers included outside src/platform (see above)")
endif()
add_custom_target(check_platform_includes ALL
  COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -P ${_vorka_check_script}
  COMMENT "Checking that only src/platform includes platform headers")
