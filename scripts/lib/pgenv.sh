# The scripts log in to servers of their own, through their own sockets and password files.
# A libpq setting in the user's environment (PGPASSWORD or PGPASSFILE for another server,
# PGPORT, PGSERVICE, PGOPTIONS, ...) would change where or as whom they log in: sourcing
# this file takes every PG* variable out of the script's environment and its children's.
pg_env_clear() {
  local v
  for v in $(compgen -e); do
    case $v in PG*) unset "$v" ;; esac
  done
}
pg_env_clear
