# Import libraries that load their DLL on the first call instead of at start.
# Each DLL a program loads at start costs its working set, and some (the
# HTTP stack, the hashing provider, the file dialogs) bring in large system
# libraries of their own, though the first window needs none of them.
find_program(WQ_DLLTOOL NAMES ${triple}-dlltool REQUIRED)

# Makes the target `delay_<library>`: lib<library>.a of the toolchain with
# every export, rebuilt as a delay-import library of `dll`.
function(wq_delay_import library dll)
  find_library(import_library_${library} NAMES lib${library}.a REQUIRED)
  execute_process(COMMAND ${CMAKE_NM} -g ${import_library_${library}}
                  OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "__imp_[A-Za-z0-9_]+" imports "${symbols}")
  list(REMOVE_DUPLICATES imports)
  list(TRANSFORM imports REPLACE "^__imp_" "")
  list(JOIN imports "\n" exports)
  set(def ${CMAKE_BINARY_DIR}/delay_import/${library}.def)
  set(lib ${CMAKE_BINARY_DIR}/delay_import/lib${library}_delay.a)
  file(WRITE ${def} "LIBRARY ${dll}\nEXPORTS\n${exports}\n")
  add_custom_command(OUTPUT ${lib}
                     COMMAND ${WQ_DLLTOOL} --input-def ${def} --output-delaylib ${lib}
                             --dllname ${dll}
                     DEPENDS ${def} VERBATIM)
  add_custom_target(delay_import_${library} DEPENDS ${lib})
  add_library(delay_${library} STATIC IMPORTED GLOBAL)
  set_target_properties(delay_${library} PROPERTIES IMPORTED_LOCATION ${lib})
  add_dependencies(delay_${library} delay_import_${library})
endfunction()
