function(brochette_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers
    # GCC 12's optimiser reports out-of-bounds reads inside the standard containers' inlined code
    # that cannot happen (false positives at -O2 and above); the Debug and sanitizer builds keep them.
    # clang knows none of these warnings and has no such reports.
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<CONFIG:Release,RelWithDebInfo>>:-Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread -Wno-restrict>)
endfunction()
