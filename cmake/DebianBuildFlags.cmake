# The hardening flags a Debian package is built with, as dpkg-buildflags gives them
# (DEB_BUILD_MAINT_OPTIONS=hardening=+all: fortified functions, stack protector, relro, bindnow).
# Optimisation, debug and file-prefix flags stay the build type's: a prefix map would move
# __FILE__, which the tests use to find their data.
find_program(ORVEX_DPKG_BUILDFLAGS dpkg-buildflags)
option(ORVEX_HARDENING "Build with the hardening flags of dpkg-buildflags" ON)
if(NOT ORVEX_HARDENING OR NOT ORVEX_DPKG_BUILDFLAGS OR ORVEX_SANITIZE
    OR CMAKE_BUILD_TYPE STREQUAL "Debug")
    return()
endif()

function(orvex_dpkg_buildflags kind out)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                ${ORVEX_DPKG_BUILDFLAGS} --get ${kind}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^(-g|-O.*|-ffile-prefix-map=.*|-fdebug-prefix-map=.*)$")
    set(${out} ${flags} PARENT_SCOPE)
endfunction()

orvex_dpkg_buildflags(CPPFLAGS cppflags)
orvex_dpkg_buildflags(CXXFLAGS cxxflags)
orvex_dpkg_buildflags(LDFLAGS ldflags)
add_compile_options(${cppflags} ${cxxflags})
add_link_options(${ldflags})
message(STATUS "Hardening flags: ${cppflags} ${cxxflags} ${ldflags}")
