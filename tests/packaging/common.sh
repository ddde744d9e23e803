# The start of every packaging test, sourced first:
#   TEST.sh BUILD_FOLDER APPSTREAM_ID
# Sets build and id from the command line, makes scratch, an empty folder that
# is removed on exit, and brings the report's fail and finish.
set -uo pipefail
if [ $# -ne 2 ] || [ ! -d "$1" ]; then
    echo "usage: $(basename "$0") BUILD_FOLDER APPSTREAM_ID (the build folder must exist)" >&2
    exit 2
fi
build=$1
id=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../check_report.sh"
