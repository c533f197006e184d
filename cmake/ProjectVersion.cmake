# The one version of every program, read from the VERSION file at the root. The
# host client reads the same file, so its form is fixed: one line holding
# MAJOR.MINOR.PATCH (no leading zeros) and a line feed, nothing else.
function(recorder_read_version file out_var)
  set(form "one line, MAJOR.MINOR.PATCH and a line feed (such as \"0.2.0\\n\")")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "${file} is missing; it must hold ${form}")
  endif()
  file(READ "${file}" text)
  # file(READ) drops carriage returns, which the client would not; the size tells.
  file(SIZE "${file}" bytes)
  string(LENGTH "${text}" characters)
  if(NOT bytes EQUAL characters)
    message(FATAL_ERROR "${file} holds a carriage return or another control character; it must hold ${form}")
  endif()
  set(number "(0|[1-9][0-9]*)")
  if(NOT text MATCHES "^${number}\\.${number}\\.${number}\n$")
    string(REPLACE "\n" "\\n" shown "${text}")
    message(FATAL_ERROR "${file} must hold ${form}, not \"${shown}\"")
  endif()
  string(STRIP "${text}" version)
  set(${out_var} "${version}" PARENT_SCOPE)
endfunction()
