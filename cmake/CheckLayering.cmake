# CheckLayering: fails when code above the engine layer includes a back-end library header.
#
# The platform libraries link SDL2, SDL2_mixer, SQLite and Box2D privately, so game code gets
# none of their include folders; this check also catches the headers that sit in the
# compiler's default folders (sqlite3.h, box2d/) and would compile anyway.
# Run: cmake -DSOURCE_DIR=<checkout> -P cmake/CheckLayering.cmake
set(game_dirs shell menu raid mining upgrade)
set(forbidden "#include[ \t]*[<\"](SDL[^>\"]*|sqlite3\\.h|box2d/[^>\"]*|nlohmann/[^>\"]*)[>\"]")
set(found "")
foreach(dir ${game_dirs})
  file(GLOB_RECURSE sources ${SOURCE_DIR}/src/${dir}/*.h ${SOURCE_DIR}/src/${dir}/*.cpp)
  foreach(source ${sources})
    file(STRINGS ${source} lines REGEX "${forbidden}")
    foreach(line ${lines})
      file(RELATIVE_PATH shown ${SOURCE_DIR} ${source})
      list(APPEND found "${shown}: ${line}")
    endforeach()
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n  " listed)
  message(FATAL_ERROR "game code includes a back-end header (use the engine's types):\n  ${listed}")
endif()
message(STATUS "layering: no game file includes SDL, SQLite, Box2D or JSON headers")
