# System libraries that are not KnownDLLs (uxtheme, msimg32, iphlpapi, netapi32) are never in a program's import
# table: the loader would look for them in the program's folder first, before any code of ours has run, so a DLL
# of that name left beside the program (in Downloads, say) would run, and with administrator rights in the
# elevated copy. They are delay-loaded instead: the first call loads them, by then under the search that the
# program's entry has restricted to the system folder. Each library's .def in cmake/delayload/ lists the functions
# taken from it; a function missing there does not link.
function(tarnelo_delay_loaded target scope)
    foreach(name IN LISTS ARGN)
        if(MINGW)
            set(def ${PROJECT_SOURCE_DIR}/cmake/delayload/${name}.def)
            set(lib ${CMAKE_BINARY_DIR}/delayload/lib${name}_delay.a)
            if(NOT CMAKE_DLLTOOL)
                find_program(CMAKE_DLLTOOL NAMES ${TOOLCHAIN_PREFIX}-dlltool dlltool REQUIRED)
            endif()
            if(NOT EXISTS ${lib} OR ${def} IS_NEWER_THAN ${lib})
                file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/delayload)
                execute_process(COMMAND ${CMAKE_DLLTOOL} --input-def ${def} --output-delaylib ${lib}
                                RESULT_VARIABLE failed)
                if(failed)
                    message(FATAL_ERROR "dlltool could not make ${lib}")
                endif()
            endif()
            set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${def})
            target_link_libraries(${target} ${scope} ${lib})
        elseif(MSVC)
            target_link_libraries(${target} ${scope} ${name} delayimp)
            target_link_options(${target} ${scope} /DELAYLOAD:${name}.dll)
        endif()
    endforeach()
endfunction()
