# leaf_delay_load(<program>): the DLLs below load on the program's first call into them, which
# comes after its entry point's LoadDllsFromSystemFolderOnly() (common/LoadDllsFromSystemFolderOnly.h)
# has restricted the search to the system folder. At load time the programs then import only
# kernel32, user32, gdi32 and the C run-time's msvcrt: DLLs that Windows always takes from its own
# folder (known DLLs) and that Wine never takes from the program's folder. Wine does take shcore
# from there, which shlwapi and shell32 import.
include_guard(GLOBAL)

# Global, as programs in other folders than the one that included this file use it.
set_property(GLOBAL PROPERTY LEAF_DELAY_LOADED_DLLS advapi32 comctl32 crypt32 ole32 oleacc oleaut32 shell32 shlwapi wintrust)

# GNU ld has no /DELAYLOAD. dlltool makes a delay-import library of every name that the
# toolchain's import library holds; in the folder below the build tree it takes the import
# library's place on a program's link line, so that no part of the program imports the DLL at
# load time. mingw-w64's run-time has the helper that its thunks call.
function(leaf_make_delay_import_libraries folder)
  file(MAKE_DIRECTORY "${folder}")
  get_property(dlls GLOBAL PROPERTY LEAF_DELAY_LOADED_DLLS)
  foreach(dll IN LISTS dlls)
    find_library(import_library NAMES ${dll} REQUIRED NO_CACHE)
    execute_process(COMMAND "${CMAKE_DLLTOOL}" --identify "${import_library}"
      OUTPUT_VARIABLE dll_file OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND "${CMAKE_NM}" "${import_library}"
      OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
    unset(import_library)
    string(REGEX MATCHALL " I __imp_[^\r\n]+" exports "${symbols}")
    list(TRANSFORM exports REPLACE " I __imp_" "  ")
    list(REMOVE_DUPLICATES exports)
    list(JOIN exports "\n" exports)
    file(WRITE "${folder}/${dll}.def" "LIBRARY ${dll_file}\nEXPORTS\n${exports}\n")
    execute_process(COMMAND "${CMAKE_DLLTOOL}" --input-def "${dll}.def" --dllname "${dll_file}"
        --output-delaylib "lib${dll}.a.new"
      WORKING_DIRECTORY "${folder}" COMMAND_ERROR_IS_FATAL ANY)
    # Unchanged, it keeps its time, so that a new configuration relinks nothing.
    file(COPY_FILE "${folder}/lib${dll}.a.new" "${folder}/lib${dll}.a" ONLY_IF_DIFFERENT)
    file(REMOVE "${folder}/lib${dll}.a.new")
  endforeach()
endfunction()

if(MINGW)
  leaf_make_delay_import_libraries("${PROJECT_BINARY_DIR}/delayload")
endif()

function(leaf_delay_load program)
  get_property(dlls GLOBAL PROPERTY LEAF_DELAY_LOADED_DLLS)
  if(MINGW)
    target_link_directories(${program} BEFORE PRIVATE "${PROJECT_BINARY_DIR}/delayload")
  elseif(MSVC)
    foreach(dll IN LISTS dlls)
      target_link_options(${program} PRIVATE "/DELAYLOAD:${dll}.dll")
    endforeach()
    target_link_libraries(${program} PRIVATE delayimp)
  endif()
endfunction()
