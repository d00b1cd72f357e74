# cmake -DINPUT=in.def -DOUTPUT=out.def -P undecorate_def.cmake
#
# The 64-bit form of a module definition: x64 symbols carry no stdcall decoration, so every
# "Name@N" loses its "@N"; ordinals, NONAME, "==" imports and comments stay. Written only when
# the result differs, so that what depends on it is not rebuilt for nothing.
if(NOT INPUT OR NOT OUTPUT)
  message(FATAL_ERROR "usage: cmake -DINPUT=in.def -DOUTPUT=out.def -P ${CMAKE_CURRENT_LIST_FILE}")
endif()
file(READ ${INPUT} text)
string(REGEX REPLACE "([A-Za-z_][A-Za-z_0-9]*)@[0-9]+([ \t])" "\\1\\2" text "${text}")
file(WRITE ${OUTPUT}.tmp "${text}")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
