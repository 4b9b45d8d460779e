# Wraps the string table text in a raw string literal for the compiler.
file(READ "${IN}" _text)
file(WRITE "${OUT}" "R\"PELMAR_STRINGS(${_text})PELMAR_STRINGS\"\n")
