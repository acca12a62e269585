# Writes the checksum ccache hashes in place of a precompiled header (see larkwell_pch in
# cmake/Larkwell.cmake): the SHA-256 of the header's preprocessed text, with the clone's root
# mapped to "." so that every clone of the same commit gets the same checksum.
# Arguments: COMPILER, ROOT, HEADER (relative to ROOT), OUTPUT, DEPFILE.
execute_process(
  COMMAND "${COMPILER}" -x c++-header -std=c++20 -E -P -I "${ROOT}" "-fmacro-prefix-map=${ROOT}=."
          -MD -MF "${DEPFILE}" -MT "${OUTPUT}" "${ROOT}/${HEADER}"
  OUTPUT_VARIABLE text
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Could not preprocess ${HEADER}")
endif()
string(SHA256 sum "${text}")
# Written only when it changes, so that nothing depending on it is rebuilt for nothing.
file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT "${sum}\n")
