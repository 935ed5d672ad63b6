# Compile settings every target of the project takes through talix_settings.
add_library(talix_settings INTERFACE)
target_compile_features(talix_settings INTERFACE cxx_std_20)
target_compile_options(talix_settings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Woverloaded-virtual)
target_compile_definitions(talix_settings INTERFACE
  QT_NO_CAST_FROM_ASCII
  QT_NO_CAST_TO_ASCII
  QT_NO_CAST_FROM_BYTEARRAY
  QT_NO_URL_CAST_FROM_STRING
  QT_NO_CONTEXTLESS_CONNECT
  QT_USE_QSTRINGBUILDER
  QT_NO_FOREACH
  QT_STRICT_ITERATORS)
target_include_directories(talix_settings INTERFACE ${PROJECT_SOURCE_DIR})

# CI builds with warnings as errors (scripts/build passes it when CI is set).
option(TALIX_WERROR "Treat compiler warnings as errors" OFF)
if(TALIX_WERROR)
  target_compile_options(talix_settings INTERFACE -Werror)
endif()
