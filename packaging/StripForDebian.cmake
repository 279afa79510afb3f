# Run by cpack before it packs (CPACK_PRE_BUILD_SCRIPTS): strips the installed programs and the
# plugin as dh_strip does, without the .comment and .note sections that lintian flags.
file(GLOB_RECURSE candidates LIST_DIRECTORIES false
    "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/*" "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/lib/*")
foreach(file IN LISTS candidates)
    file(READ "${file}" magic LIMIT 4 HEX)
    if(NOT magic STREQUAL "7f454c46")
        continue()
    endif()
    set(unneeded)
    if(file MATCHES "\\.so$")
        set(unneeded --strip-unneeded)
    endif()
    execute_process(
        COMMAND strip --remove-section=.comment --remove-section=.note ${unneeded} "${file}"
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()
