# cc_add_layer(<target> <folder> <public deps...>)
# One static library per layer; every .cpp below the folder belongs to it.
function(cc_add_layer target folder deps)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${folder}/*.cpp")
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${folder}/*.h")
  add_library(${target} STATIC ${sources} ${headers})
  add_library(CommonControls::${target} ALIAS ${target})
  target_include_directories(${target} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
    $<INSTALL_INTERFACE:include>)
  target_link_libraries(${target} PUBLIC ${deps} ${ARGN})
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON EXPORT_NAME ${target})
  # Internal/ folders are private to their layer (the toolkit's include Qt) and are not installed.
  install(DIRECTORY "${PROJECT_SOURCE_DIR}/${folder}" DESTINATION include FILES_MATCHING PATTERN "*.h"
          PATTERN "Internal" EXCLUDE)
endfunction()
