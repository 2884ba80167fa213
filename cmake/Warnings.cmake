# Our own targets build with strict warnings as errors; system libraries are included as SYSTEM.
function(chestguard_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
endfunction()

# Adds every .cpp below the given folders to a target. New files are picked up at the next build.
function(chestguard_sources target)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    target_sources(${target} PRIVATE ${found})
  endforeach()
endfunction()
