# Writes OUTPUT, a header with the day of the build in the form the compiler's
# date macro has ("Aug 24 2022", "Aug  4 2022"). The file is rewritten only
# when the day changes, so a build on the same day recompiles nothing.
string(TIMESTAMP month "%b")
string(TIMESTAMP day "%d")
string(TIMESTAMP year "%Y")
string(REGEX REPLACE "^0" " " day "${day}")
set(content "// Written by the build: the day Korvanel was built.\n#define KORVANEL_BUILD_DATE \"${month} ${day} ${year}\"\n")
set(current "")
if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" current)
endif()
if(NOT current STREQUAL content)
    file(WRITE "${OUTPUT}" "${content}")
endif()
