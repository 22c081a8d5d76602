# Build speed: precompiled headers for what nearly every file of a target parses (Qt in the toolkit,
# GoogleTest in the tests, the standard library everywhere). Off with -DCC_PRECOMPILED_HEADERS=OFF,
# which also shows a file that forgot an include of its own.
option(CC_PRECOMPILED_HEADERS "Precompile the heavy headers shared by a target's files" ON)

set(CC_PCH_STD <algorithm> <cstdint> <functional> <map> <memory> <mutex> <optional> <string>
               <unordered_map> <vector>)

# cc_precompile(<target> <kind>): kind is TOOLKIT, LAYER or TEST.
function(cc_precompile target kind)
  if(NOT CC_PRECOMPILED_HEADERS)
    return()
  endif()
  set(headers ${CC_PCH_STD})
  if(kind STREQUAL "TOOLKIT")
    list(APPEND headers <QApplication> <QImage> <QPainter> <QString> <QWidget>)
  elseif(kind STREQUAL "TEST")
    list(APPEND headers <gtest/gtest.h> <filesystem> <chrono>
         "${PROJECT_SOURCE_DIR}/Toolkit/Bitmap.h" "${PROJECT_SOURCE_DIR}/Toolkit/Exceptions.h"
         "${PROJECT_SOURCE_DIR}/Toolkit/Graphics.h")
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# Linking the test programs with their debug information is a good part of a one-file change:
# lld (or gold, which comes with binutils) links several times faster than the default linker.
option(CC_FAST_LINKER "Link with lld or gold when available" ON)
if(CC_FAST_LINKER AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  find_program(CC_LLD_PROGRAM ld.lld)
  find_program(CC_GOLD_PROGRAM ld.gold)
  if(CC_LLD_PROGRAM)
    add_link_options(-fuse-ld=lld)
  elseif(CC_GOLD_PROGRAM)
    add_link_options(-fuse-ld=gold)
  endif()
endif()
