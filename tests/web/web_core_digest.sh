#!/usr/bin/env bash
# The desktop build (g++, libstdc++) and the browser build (em++, libc++, under Node.js) run
# the same scripted program and must agree on every service call and on the final screen.
# usage: web_core_digest.sh NATIVE_DIGEST BUILD_WEB_DIR
set -euo pipefail
native=$("$1")
# Node's own fetch would take the wasm file's path for an address.
web=$(node --no-experimental-fetch "$2/novalik-core-digest.js")
echo "g++:  $native"
echo "em++: $web"
[ "$native" = "$web" ] && case "$native" in "end terminate "*) true ;; *) false ;; esac
