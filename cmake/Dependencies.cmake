# Every outside library comes from Debian 12's packages (scripts/install-deps.sh).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
include(GoogleTest)
find_package(benchmark REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(CURL REQUIRED)
find_package(ZLIB REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(PNG REQUIRED)
find_package(utf8cpp REQUIRED)
# Boost.Beast and Asio (header-only) carry the backend service's HTTP engine.
find_package(Boost 1.74 REQUIRED)

pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
# The engine's video player and the sample-video generator.
pkg_check_modules(LIBAV REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswscale libswresample)

# cpp-httplib serves mirelo-backend and the tests' throwaway servers. Debian builds it as a
# shared library with TLS, zlib and brotli switched on; its pkg-config module carries the
# matching CPPHTTPLIB_* defines, which the header must see for the structs to agree.
pkg_check_modules(CPP_HTTPLIB REQUIRED IMPORTED_TARGET GLOBAL cpp-httplib)
add_library(mirelo_httplib INTERFACE)
target_link_libraries(mirelo_httplib INTERFACE PkgConfig::CPP_HTTPLIB Threads::Threads)

# The windowed web view draws its pages through WebKitGTK when it is installed; without it the
# build falls back to opening full-screen pages in the desktop's browser.
pkg_check_modules(MIRELO_WEBKIT QUIET IMPORTED_TARGET webkit2gtk-4.1)
if(MIRELO_WEBKIT_FOUND)
  message(STATUS "Web view: WebKitGTK ${MIRELO_WEBKIT_VERSION} (windowed pages drawn in the game)")
else()
  message(STATUS "Web view: webkit2gtk-4.1 not found; windowed pages open in the desktop's browser")
endif()
