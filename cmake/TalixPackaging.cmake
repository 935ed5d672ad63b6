# Debian packages (scripts/package): talix-confirma-compra holds what a workstation needs
# (the module, its access library, translations, the launcher); talix-confirma-compra-server
# holds talix-dbsetup and the server objects, for whoever looks after the database.
# Dependencies of the binaries are computed by dpkg-shlibdeps.
set(TALIX_PACKAGE_VERSION ${PROJECT_VERSION}.0)
set(TALIX_MAINTAINER "TALIX ERP team <erp@talix.example>")

# Each package's copyright and changelog, as Debian policy places them.
foreach(component runtime server)
  if(component STREQUAL runtime)
    set(PACKAGE talix-confirma-compra)
  else()
    set(PACKAGE talix-confirma-compra-server)
  endif()
  set(VERSION ${TALIX_PACKAGE_VERSION})
  set(MAINTAINER ${TALIX_MAINTAINER})
  set(doc ${CMAKE_BINARY_DIR}/debian/${PACKAGE})
  configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/changelog.in ${doc}/changelog @ONLY)
  # -n: no name or time in the header, so the same text gives the same file
  execute_process(COMMAND gzip -9nf ${doc}/changelog COMMAND_ERROR_IS_FATAL ANY)
  install(FILES ${PROJECT_SOURCE_DIR}/cmake/debian/copyright ${doc}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${PACKAGE} COMPONENT ${component})
endforeach()
foreach(program talix-launcher:runtime talix-dbsetup:server)
  string(REPLACE ":" ";" program ${program})
  list(GET program 0 name)
  list(GET program 1 component)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/${name}.1 ${CMAKE_BINARY_DIR}/debian/${name}.1 COPYONLY)
  execute_process(COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/debian/${name}.1 COMMAND_ERROR_IS_FATAL ANY)
  install(FILES ${CMAKE_BINARY_DIR}/debian/${name}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
          COMPONENT ${component})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME talix-confirma-compra)
set(CPACK_PACKAGE_VERSION ${TALIX_PACKAGE_VERSION})
set(CPACK_PACKAGE_VENDOR "TALIX")
set(CPACK_PACKAGE_CONTACT ${TALIX_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TALIX_MAINTAINER})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime server)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME talix-confirma-compra)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS ON)
# Qt's PostgreSQL driver is a plugin, loaded by name: no binary links it, so it is listed.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "libqt6sql6-psql")
# Qt's own windows (print preview, save as PDF) in Portuguese and Spanish
set(CPACK_DEBIAN_RUNTIME_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION "TALIX ERP purchase-request approval module
The screen with which purchase approvers list the requests waiting for them
and approve, reject or redirect them: libconfirma_compra.so, which the ERP's
main program loads, its database access library, its Spanish and English
translations, and talix-launcher, a stand-in main program that logs in and
opens the screen.")

set(CPACK_DEBIAN_SERVER_PACKAGE_NAME talix-confirma-compra-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS "postgresql-client")
set(CPACK_COMPONENT_SERVER_DESCRIPTION "server objects of the TALIX purchase-request approval module
talix-dbsetup and the SQL it applies: it creates the module's server objects
in a PostgreSQL database, or brings a database from any earlier version of
them to the current one, one recorded migration at a time.")

include(CPack)
