# cmake -DSQLITE3=... -DOUT=... -DSCHEMA=... -DSEEDS=a.sql|b.sql -P BuildDatabase.cmake
string(REPLACE "|" ";" seeds "${SEEDS}")
get_filename_component(out_dir "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${out_dir}")
set(script "${OUT}.sql")
set(tmp "${OUT}.tmp")
file(REMOVE "${tmp}")

file(READ "${SCHEMA}" text)
file(WRITE "${script}" "PRAGMA foreign_keys=OFF;\nBEGIN;\n${text}\n")
foreach(seed IN LISTS seeds)
  file(READ "${seed}" text)
  file(APPEND "${script}" "${text}\n")
endforeach()
file(APPEND "${script}" "COMMIT;\nPRAGMA integrity_check;\n")

execute_process(COMMAND "${SQLITE3}" -bail "${tmp}" INPUT_FILE "${script}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^ok")
  file(REMOVE "${tmp}")
  message(FATAL_ERROR "Building the game database failed:\n${err}${out}")
endif()
file(RENAME "${tmp}" "${OUT}")
file(REMOVE "${script}")
