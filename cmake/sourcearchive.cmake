# Packs the source of this release into a gzipped tarball whose files lie in
# one folder, <name>/, as a source release is unpacked. Run by the build
# (the source_archive target) as
#   cmake -DSOURCE_DIR=<checkout> -DNAME=<korvanel-version> -DOUTPUT=<file.tar.gz> -P sourcearchive.cmake
#
# It holds what builds Korvanel: the top-level files and folders of the
# checkout, except what the checkout itself ignores (build folders, out/,
# *.user), Git's and the CI's own files (whatever starts with a dot), and any
# folder that holds a CMakeCache.txt, which is a build folder by whatever
# name. The archive is made again only when that list of files, or the time
# or size of one of them, changed since the last time.
cmake_minimum_required(VERSION 3.16)
foreach(variable SOURCE_DIR NAME OUTPUT)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "sourcearchive.cmake needs -D${variable}=...")
    endif()
endforeach()

file(GLOB entries LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
set(files "")
foreach(entry IN LISTS entries)
    if(entry MATCHES "^(\\.|build|out$)")
        continue()
    endif()
    if(NOT IS_DIRECTORY ${SOURCE_DIR}/${entry})
        list(APPEND files ${entry})
        continue()
    endif()
    file(GLOB_RECURSE builds RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${entry}/CMakeCache.txt)
    file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${entry}/*)
    foreach(build IN LISTS builds)
        get_filename_component(folder ${build} DIRECTORY)
        list(FILTER found EXCLUDE REGEX "^${folder}/")
    endforeach()
    list(APPEND files ${found})
endforeach()
list(FILTER files EXCLUDE REGEX "\\.user$")
list(SORT files)

set(manifest "")
foreach(file IN LISTS files)
    file(TIMESTAMP ${SOURCE_DIR}/${file} time "%s" UTC)
    file(SIZE ${SOURCE_DIR}/${file} size)
    string(APPEND manifest "${file} ${time} ${size}\n")
endforeach()
set(manifest_file ${OUTPUT}.files)
if(EXISTS ${OUTPUT} AND EXISTS ${manifest_file})
    file(READ ${manifest_file} before)
    if(before STREQUAL manifest)
        return()
    endif()
endif()

# Copied into a folder of the release's name, then packed from beside it.
set(staging ${OUTPUT}.staging)
file(REMOVE_RECURSE ${staging})
foreach(file IN LISTS files)
    get_filename_component(folder ${file} DIRECTORY)
    file(COPY ${SOURCE_DIR}/${file} DESTINATION ${staging}/${NAME}/${folder})
endforeach()
list(TRANSFORM files PREPEND "${NAME}/")
string(REPLACE ";" "\n" list "${files}")
file(WRITE ${staging}/files "${list}\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E tar czf ${OUTPUT}.part --format=gnutar --files-from=files
                WORKING_DIRECTORY ${staging} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "could not pack ${OUTPUT}: ${result}")
endif()
file(RENAME ${OUTPUT}.part ${OUTPUT})
file(REMOVE_RECURSE ${staging})
file(WRITE ${manifest_file} "${manifest}")
list(LENGTH files count)
message(STATUS "Packed ${count} files into ${OUTPUT}")
