# Installs the build into an empty prefix, so that what is checked there is what the install rules give.
#   cmake -DBUILD_DIR=<build tree> -DPREFIX=<scratch prefix> -P InstallIntoScratchPrefix.cmake
cmake_minimum_required(VERSION 3.25)
foreach(variable BUILD_DIR PREFIX)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "InstallIntoScratchPrefix: ${variable} is not set")
    endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}" COMMAND_ERROR_IS_FATAL ANY)
