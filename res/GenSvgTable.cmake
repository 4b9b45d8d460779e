# Wraps each ${DIR}/<number>-<name>.svg in a table entry {number, raw string}:
# the toolbar drawings are numbered by their command, the cursors by their
# resource.
file(GLOB _drawings "${DIR}/*.svg")
list(SORT _drawings)
set(_out "")
foreach(_drawing ${_drawings})
  get_filename_component(_name "${_drawing}" NAME_WE)
  string(REGEX MATCH "^[0-9]+" _id "${_name}")
  if(_id STREQUAL "")
    message(FATAL_ERROR "drawing ${_drawing} does not start with its number")
  endif()
  file(READ "${_drawing}" _svg)
  string(APPEND _out "{${_id}, R\"PELMAR_SVG(${_svg})PELMAR_SVG\"},\n")
endforeach()
file(WRITE "${OUT}" "${_out}")
