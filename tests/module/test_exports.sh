#!/usr/bin/env bash
# The library's dynamic symbol table defines the host's three entry points and nothing else:
# anything more would be bound by whatever else the host loads.
set -euo pipefail
lib=${1:?usage: test_exports.sh libconfirma_compra.so}
defined=$(nm -D --defined-only "$lib" | awk '{print $NF}' | sort)
expected=$(printf '%s\n' DBSync LibExit executa_confirma_compra | sort)
if [ "$defined" != "$expected" ]; then
  echo "exported: $(echo $defined)"
  echo "expected: $(echo $expected)"
  exit 1
fi
# and they are functions
[ "$(nm -D --defined-only "$lib" | awk '$2 != "T"' | wc -l)" = 0 ] ||
  { nm -D --defined-only "$lib"; echo "an export is not a function"; exit 1; }
echo "exports ok"
