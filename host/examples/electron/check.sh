#!/usr/bin/env bash
# The example's check: installs the packages its lock pins without running install scripts
# (Electron's would download the Electron binary, which none of this needs), type-checks the
# main process and the signing hook against Electron's and the client's declarations, and
# runs the signing hook's test.
#
# The example installs the client from host/node as its package publishes it, that is from
# its built dist/, which the repository carries; after changing the client's sources, build
# it first (cd host/node && npm ci && npm run build).
set -euo pipefail
cd "$(dirname "$0")"

if [ ! -d ../../node/dist ]; then
    echo "host/node has no dist/: build the client first (cd host/node && npm ci && npm run build)" >&2
    exit 1
fi
npm ci --ignore-scripts --no-audit --no-fund
npm run typecheck
npm test
