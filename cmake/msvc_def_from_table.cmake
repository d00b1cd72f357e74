# cmake -DHEADER=include/lyrobe.h -DOUTPUT=lyrobeDLL-msvc.def -P msvc_def_from_table.cmake
#
# The module definition from which llvm-dlltool builds lyrobeDLL.lib, the MSVC-format import
# library, written from the header's export table (LYROBE_EXPORTS, one row per export:
# result, export name, C name, ordinal, argument bytes, parameters). Each export is listed by
# its C name with its stdcall argument bytes, the symbol an MSVC compiler references
# (_Play@0, __imp__Play@0), and llvm-dlltool -k imports it by the undecorated name (Play).
# Where the C name differs from the export name (LyrobeGetVersion for the export GetVersion,
# clear of kernel32's), the symbol imports by the export's fixed ordinal instead: llvm-dlltool
# has no alias that imports one name under another, and its "==" form binds kernel32's.
if(NOT HEADER OR NOT OUTPUT)
  message(FATAL_ERROR "usage: cmake -DHEADER=lyrobe.h -DOUTPUT=file.def -P ${CMAKE_CURRENT_LIST_FILE}")
endif()
# Read whole: the table's rows end in a backslash, which a CMake list would take for an escape.
file(READ ${HEADER} header)
set(rows "")
set(count 0)
set(expected_count "")
if(header MATCHES "#define LYROBE_EXPORT_COUNT ([0-9]+)")
  set(expected_count ${CMAKE_MATCH_1})
endif()
set(word "[A-Za-z_][A-Za-z_0-9]*")
string(REGEX MATCHALL "[ \t]X\\([^,\n]+,[ \t]*${word},[ \t]*${word},[ \t]*[0-9]+,[ \t]*[0-9]+,"
       matches "${header}")
foreach(row IN LISTS matches)
  string(REGEX MATCH "X\\([^,]+,[ \t]*(${word}),[ \t]*(${word}),[ \t]*([0-9]+),[ \t]*([0-9]+),"
         row "${row}")
  set(name ${CMAKE_MATCH_1})
  set(cname ${CMAKE_MATCH_2})
  set(ordinal ${CMAKE_MATCH_3})
  set(bytes ${CMAKE_MATCH_4})
  math(EXPR count "${count} + 1")
  if(NOT ordinal EQUAL count)
    message(FATAL_ERROR "${HEADER}: export ${name} has ordinal ${ordinal}, expected ${count} (rows in ordinal order)")
  endif()
  if(name STREQUAL cname)
    string(APPEND rows "  ${cname}@${bytes} @${ordinal}\n")
  else()
    string(APPEND rows "  ${cname}@${bytes} @${ordinal} NONAME  ; the export ${name}, by ordinal\n")
  endif()
endforeach()
if(count EQUAL 0 OR NOT count EQUAL expected_count)
  message(FATAL_ERROR "${HEADER}: ${count} export rows read, LYROBE_EXPORT_COUNT is '${expected_count}'")
endif()
file(WRITE ${OUTPUT}.tmp
  "; Generated from include/lyrobe.h's export table by cmake/msvc_def_from_table.cmake: the\n"
  "; input of llvm-dlltool for lyrobeDLL.lib. Symbols are the C names with their stdcall bytes.\n"
  "LIBRARY lyrobeDLL.dll\nEXPORTS\n${rows}")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
