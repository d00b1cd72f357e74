# cmake -DC_COMPILER=... -DCXX_COMPILER=... -DINCLUDE=<include dir> -DSOURCE=plain_string_refused.c -DSTAMP=...
#   -P expect_refused.cmake
# Compiles SOURCE as C99 and as C++ with every warning an error: as written it must build; with
# LYROBE_MISUSE=1 and =2 it must fail, and the compiler's diagnostic must name
# LyrobeCountedString (so the failure is the refused plain string, not some other error).
set(C_FLAGS -x c -std=c99 -pedantic -Wall -Wextra -Werror)
set(CXX_FLAGS -x c++ -std=c++11 -pedantic -Wall -Wextra -Werror)
foreach(lang C CXX)
  set(compiler ${${lang}_COMPILER})
  set(flags ${${lang}_FLAGS} -fsyntax-only -I${INCLUDE})
  execute_process(COMMAND ${compiler} ${flags} ${SOURCE}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${lang}: the correct counted-string call does not compile:\n${out}${err}")
  endif()
  foreach(misuse 1 2)
    execute_process(COMMAND ${compiler} ${flags} -DLYROBE_MISUSE=${misuse} ${SOURCE}
      RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(rc EQUAL 0)
      message(FATAL_ERROR "${lang}: a plain string passed as a counted string compiled "
                          "(LYROBE_MISUSE=${misuse}); it must be refused")
    endif()
    if(NOT err MATCHES "LyrobeCountedString")
      message(FATAL_ERROR "${lang}: LYROBE_MISUSE=${misuse} failed, but not on the counted "
                          "string:\n${out}${err}")
    endif()
  endforeach()
endforeach()
file(WRITE ${STAMP} "plain strings refused in C and C++\n")
