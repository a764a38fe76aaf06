# The source archive as someone who has only it builds Korvanel: unpacked
# into a folder of its own, it must hold one folder of the release's name,
# no build folder, and everything a build of Korvanel.scr needs, which then
# answers --version with the release's version. Run by CTest as
#   cmake -DARCHIVE=<.tar.gz> -DNAME=<korvanel-version> -DVERSION=<version>
#         -DWORK=<folder> -DBUILD_TYPE=<type> -P sourcearchive.cmake
# The folder WORK is made for the test and removed again, pass or fail.
cmake_minimum_required(VERSION 3.16)

macro(fail message)
    file(REMOVE_RECURSE ${WORK})
    message(FATAL_ERROR "${message}")
endmacro()

if(NOT EXISTS ${ARCHIVE})
    message(FATAL_ERROR "no source archive: ${ARCHIVE}")
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xzf ${ARCHIVE} WORKING_DIRECTORY ${WORK} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    fail("could not unpack ${ARCHIVE}: ${result}")
endif()

file(GLOB top RELATIVE ${WORK} ${WORK}/*)
if(NOT top STREQUAL NAME)
    fail("the archive should hold the one folder ${NAME}, not: ${top}")
endif()
set(source ${WORK}/${NAME})
foreach(needed CMakeLists.txt LICENSE README.md scripts/build packaging/windows/third-party-notices.txt.in)
    if(NOT EXISTS ${source}/${needed})
        fail("the archive lacks ${needed}")
    endif()
endforeach()
file(GLOB_RECURSE caches ${source}/CMakeCache.txt)
file(GLOB builds LIST_DIRECTORIES true ${source}/build* ${source}/out ${source}/.git)
if(caches OR builds)
    fail("the archive holds what a build or the checkout left: ${caches} ${builds}")
endif()

set(build ${WORK}/build)
execute_process(COMMAND ${CMAKE_COMMAND} -S ${source} -B ${build} -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    fail("configuring the unpacked source failed:\n${output}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} --target korvanel -j2
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    fail("building Korvanel.scr from the unpacked source failed:\n${output}")
endif()
execute_process(COMMAND ${build}/Korvanel.scr --version
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE error)
if(NOT result EQUAL 0 OR NOT output STREQUAL "Korvanel ${VERSION}\n")
    fail("Korvanel.scr built from the archive answers --version with ${result}: ${output}${error}")
endif()
file(REMOVE_RECURSE ${WORK})
