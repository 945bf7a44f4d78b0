# Sources are picked up by folder, so adding a file needs no edit here.
# gh_collect(<var> <dir>...) : every .cpp below the given folders of the repository.
function(gh_collect out)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  list(SORT files)
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# gh_library(<name> <STATIC|SHARED> <dir>...) : a library of every .cpp below
# the folders. A folder that holds no code yet still gives a valid target.
function(gh_library name kind)
  gh_collect(files ${ARGN})
  if(NOT files)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    if(NOT EXISTS ${stub})
      file(WRITE ${stub} "// ${name} has no sources yet.\n")
    endif()
    set(files ${stub})
  endif()
  add_library(${name} ${kind} ${files})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
endfunction()
