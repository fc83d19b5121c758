# cmake -DLOCALE_DIR=.. -DLOCALES=el_GR,tr_TR,... -P make_locales.cmake
# Compiles UTF-8 locales from the system's locale sources into LOCALE_DIR (for
# LOCPATH), so that Wine can start in their code pages without changing the
# system's own locales.
string(REPLACE "," ";" LOCALES "${LOCALES}")
file(MAKE_DIRECTORY "${LOCALE_DIR}")
foreach(locale IN LISTS LOCALES)
  if(NOT EXISTS "${LOCALE_DIR}/${locale}.UTF-8/LC_CTYPE")
    execute_process(COMMAND localedef -i ${locale} -f UTF-8 "${LOCALE_DIR}/${locale}.UTF-8"
                    RESULT_VARIABLE status ERROR_VARIABLE errors TIMEOUT 120)
    if(NOT EXISTS "${LOCALE_DIR}/${locale}.UTF-8/LC_CTYPE")
      message(FATAL_ERROR "localedef ${locale} failed (${status}): ${errors}")
    endif()
  endif()
endforeach()
