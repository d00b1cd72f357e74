# cmake -DOBJDUMP=objdump -DFILES="a.obj;b.a" -P check_no_startup_sections.cmake
#
# The DLL links no C runtime, so nothing would run a static constructor or destructor, and the
# platform would run TLS callbacks at every thread start: fails when any object file of the
# DLL carries a section for them (.ctors, .dtors, .init_array, .fini_array, .tls, .CRT).
foreach(file IN LISTS FILES)
  execute_process(COMMAND ${OBJDUMP} -h ${file} OUTPUT_VARIABLE headers RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} -h ${file} failed")
  endif()
  string(REGEX MATCHALL "\n *[0-9]+ \\.(ctors|dtors|init_array|fini_array|tls|CRT)[^ ]*" found "${headers}")
  if(found)
    string(REGEX REPLACE "\n *[0-9]+ " " " found "${found}")
    message(FATAL_ERROR "${file}: start-up sections${found}: the DLL runs no static constructors, "
                        "destructors or TLS callbacks (no C runtime); make the object constant-initialised")
  endif()
endforeach()
