#!/usr/bin/env bash
# Remakes docs/web-*.png, the page's pictures in the README, from the page built by
# bash scripts/build-web.sh, in chromium at 1280 x 800.
set -euo pipefail
cd "$(dirname "$0")/.."
(cd tests/web/page && npm ci --no-audit --no-fund --silent)
exec node tests/web/page/screenshots.js docs
