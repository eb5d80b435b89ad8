# What the Windows build takes from the Linux machine it is made on.
# Unicode Windows API, nothing rarely used from windows.h, and Windows 10 as the oldest system.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)

# nlohmann-json is headers only: Debian's copy, seen alone so that no Linux header comes along.
set(KORVEX_TIERS "${CMAKE_BINARY_DIR}/tiers/include")
file(MAKE_DIRECTORY "${KORVEX_TIERS}")
file(CREATE_LINK /usr/include/nlohmann "${KORVEX_TIERS}/nlohmann" SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${KORVEX_TIERS}")

# GoogleTest from Debian's sources, built with the cross compiler.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
# Its build defines GTest::gtest and GTest::gtest_main itself.
