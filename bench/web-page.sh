#!/usr/bin/env bash
# The static page's figures (bench/web_page_bench.js), name=value lines, from the page built
# by bash scripts/build-web.sh and the native command line (VELMAR_NATIVE_CLI, by default
# build/test/cli/velmar-grille-cli).
set -euo pipefail
cd "$(dirname "$0")/.."
(cd tests/web/page && npm ci --no-audit --no-fund --silent)
exec node bench/web_page_bench.js
