# Headers are included by their path from the repository root
# ("raster/canvas.h"), yet each target exports only its own folder: the
# include directory a target hands on holds one link, named by the folder's
# path, to that folder alone. An include of a folder the target does not link
# to cannot be found.
function(orvenit_export_folder target)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${PROJECT_BINARY_DIR}/exports/${target})
  # Made afresh each time: a build folder made before a folder moved may hold
  # a link where a folder is now wanted (exports/unit1/Unit1 once linked to
  # Unit1/). Removing takes links away without following them.
  file(REMOVE_RECURSE ${root})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
  # Others link a library as orvenit::NAME: a name with :: that names no
  # target stops CMake, where a plain misspelt name becomes -lNAME.
  if(NOT type STREQUAL "EXECUTABLE")
    add_library(orvenit::${target} ALIAS ${target})
  endif()
endfunction()
