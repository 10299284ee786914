# Builds bin/data/SJK.db from data/schema.sql and data/seed/*.sql (name order).
file(GLOB GAME_DB_SEEDS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/seed/*.sql)
list(SORT GAME_DB_SEEDS)
set(GAME_DB_SCHEMA ${CMAKE_SOURCE_DIR}/data/schema.sql)
set(GAME_DB_FILE ${CMAKE_BINARY_DIR}/bin/data/SJK.db)

string(REPLACE ";" "|" seeds_arg "${GAME_DB_SEEDS}")
add_custom_command(
  OUTPUT ${GAME_DB_FILE}
  COMMAND ${CMAKE_COMMAND}
          -DSQLITE3=${SQLITE3_EXECUTABLE}
          -DOUT=${GAME_DB_FILE}
          -DSCHEMA=${GAME_DB_SCHEMA}
          "-DSEEDS=${seeds_arg}"
          -P ${CMAKE_SOURCE_DIR}/cmake/BuildDatabase.cmake
  DEPENDS ${GAME_DB_SCHEMA} ${GAME_DB_SEEDS} ${CMAKE_SOURCE_DIR}/cmake/BuildDatabase.cmake
  COMMENT "Building the game database SJK.db"
  VERBATIM)
add_custom_target(game_database ALL DEPENDS ${GAME_DB_FILE})
