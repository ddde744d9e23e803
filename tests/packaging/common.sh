# The start of every packaging test, sourced first:
#   TEST.sh BUILD_FOLDER APPSTREAM_ID WORKBENCH_APPSTREAM_ID
# Sets build, id (the encryptor's) and workbench_id from the command line,
# makes scratch, an empty folder that is removed on exit, and brings the
# report's fail and finish. An empty workbench id, from a build without the
# workbench's desktop files, is reported as a problem by each test.
set -uo pipefail
if [ $# -ne 3 ] || [ ! -d "$1" ]; then
    echo "usage: $(basename "$0") BUILD_FOLDER APPSTREAM_ID WORKBENCH_APPSTREAM_ID" \
        "(the build folder must exist)" >&2
    exit 2
fi
build=$1
id=$2
workbench_id=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../check_report.sh"
