# Third-party libraries, wrapped once in interface targets of our own.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS aui core base)
find_package(PkgConfig REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(SQLite3 REQUIRED)
pkg_check_modules(MDB REQUIRED IMPORTED_TARGET libmdb)
# Text is drawn through pango on wx's cairo contexts (model/CairoTextLayouts.h).
pkg_check_modules(PANGOCAIRO REQUIRED IMPORTED_TARGET pangocairo)
find_package(Threads REQUIRED)

# FindwxWidgets hands out variables only; one interface target per use keeps
# the flags in a single place.
add_library(pelmar_wx INTERFACE)
target_include_directories(pelmar_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(pelmar_wx INTERFACE ${wxWidgets_DEFINITIONS}
  $<$<CONFIG:Debug>:${wxWidgets_DEFINITIONS_DEBUG}>)
separate_arguments(_wx_cxx_flags UNIX_COMMAND "${wxWidgets_CXX_FLAGS}")
target_compile_options(pelmar_wx INTERFACE ${_wx_cxx_flags})
target_link_libraries(pelmar_wx INTERFACE ${wxWidgets_LIBRARIES})

add_library(pelmar_imaging INTERFACE)
# zlib comes with libpng, which uses it; nothing of ours does.
target_link_libraries(pelmar_imaging INTERFACE PNG::PNG JPEG::JPEG)

find_package(GTest REQUIRED)
find_package(benchmark QUIET)
