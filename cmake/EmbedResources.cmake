# cc_embed_resources(<target> <folder> <c++ function>)
#
# Compiles every file under <folder> into <target> as byte arrays and defines
# `const Toolkit::EmbeddedResources& <c++ function>()` (a qualified name, e.g.
# CommonControls::Resources::Images) that finds them by their path relative to <folder>. The function
# must be declared in a header of the target. Adding a file to the folder is all it takes to embed it
# (the glob is checked at every build).
set(CC_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedResourcesGenerate.cmake)

function(cc_embed_resources target folder function)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS "${folder}/*")
  list(SORT files)
  string(REPLACE "::" "_" stem "${function}")
  set(out "${CMAKE_CURRENT_BINARY_DIR}/embedded/${stem}.cpp")
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/embedded/${stem}.files")
  string(REPLACE ";" "\n" file_lines "${files}")
  file(GENERATE OUTPUT "${list_file}" CONTENT "${file_lines}")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DROOT=${folder} -DFUNCTION=${function} -DLIST=${list_file}
            -P ${CC_EMBED_SCRIPT}
    DEPENDS ${files} ${CC_EMBED_SCRIPT} "${list_file}"
    COMMENT "Embedding ${folder}"
    VERBATIM)
  target_sources(${target} PRIVATE "${out}")
endfunction()
