# Builds share/jyxz-toolbox/SJK.db from data/questions.sql,
# data/question_spelling.sql, data/schema.sql, the canon of the game world
# (data/canon/*.sql), the rules every row keeps (data/constraints.sql) and
# data/seed/*.sql (name order), with our own build step so that what
# triggers cannot compute (question keys, the folded text and pinyin of each
# question) is filled as the toolbox would.
file(GLOB GAME_DB_SEEDS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/seed/*.sql)
list(SORT GAME_DB_SEEDS)
file(GLOB GAME_DB_CANON CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/canon/*.sql)
list(SORT GAME_DB_CANON)
set(GAME_DB_SCRIPTS ${CMAKE_SOURCE_DIR}/data/questions.sql ${CMAKE_SOURCE_DIR}/data/question_spelling.sql
    ${CMAKE_SOURCE_DIR}/data/schema.sql ${GAME_DB_CANON} ${CMAKE_SOURCE_DIR}/data/constraints.sql ${GAME_DB_SEEDS})
set(GAME_DB_FILE ${TOOLBOX_BUILD_DATA_DIR}/SJK.db)

add_executable(build-game-database src/db/BuildGameDatabase.cpp src/db/QuestionKey.cpp src/db/QuestionKey.h
  src/db/QuestionSpelling.cpp src/db/QuestionSpelling.h)
target_include_directories(build-game-database PRIVATE src)
target_link_libraries(build-game-database PRIVATE Qt6::Core SQLite::SQLite3 PkgConfig::OpenCC ICU::uc ICU::i18n)
set_target_properties(build-game-database PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/build-tools)

add_custom_command(
  OUTPUT ${GAME_DB_FILE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TOOLBOX_BUILD_DATA_DIR}
  # A sanitizer build runs its own build step: Qt's static data is no leak.
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:build-game-database> ${GAME_DB_FILE} ${GAME_DB_SCRIPTS}
  DEPENDS build-game-database ${GAME_DB_SCRIPTS}
  COMMENT "Building the game database SJK.db"
  VERBATIM)
add_custom_target(game_database ALL DEPENDS ${GAME_DB_FILE})
