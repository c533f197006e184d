#!/usr/bin/env bash
# Every program prints the version and the host client reads the VERSION file
# itself, so configuration accepts only one line holding MAJOR.MINOR.PATCH and a
# line feed, and stops on anything else with the file named.
#
#   versionfile.sh <cmake> <ProjectVersion.cmake>
set -euo pipefail
cmake=$1
module=$2

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cat >"$scratch/read.cmake" <<SCRIPT
cmake_minimum_required(VERSION 3.22)
include("$module")
recorder_read_version("\${file}" version)
message("read [\${version}]")
SCRIPT

failures=0
# expect <description> <file contents, as printf's format> <version read, or "refused">
expect() {
    local description=$1 contents=$2 wanted=$3 output status=0
    rm -f "$scratch/VERSION"
    [[ $contents == "(none)" ]] || printf "$contents" >"$scratch/VERSION"
    output=$("$cmake" -Dfile="$scratch/VERSION" -P "$scratch/read.cmake" 2>&1) || status=$?
    if [[ $wanted == refused ]]; then
        if ((status == 0)) || ! grep -q "$scratch/VERSION" <<<"$output"; then
            echo "FAIL $description: expected a refusal that names the file, got status $status: $output" >&2
            failures=$((failures + 1))
        fi
    elif ((status != 0)) || [[ $output != "read [$wanted]" ]]; then
        echo "FAIL $description: expected $wanted, got status $status: $output" >&2
        failures=$((failures + 1))
    fi
}

expect "the form" '0.2.0\n' 0.2.0
expect "numbers of several digits" '10.0.123\n' 10.0.123
expect "no file" '(none)' refused
expect "an empty file" '' refused
expect "no line feed" '0.2.0' refused
expect "a carriage return" '0.2.0\r\n' refused
expect "a second line" '0.2.0\n0.3.0\n' refused
expect "an empty second line" '0.2.0\n\n' refused
expect "two numbers" '0.2\n' refused
expect "four numbers" '0.2.0.1\n' refused
expect "a prefix" 'v0.2.0\n' refused
expect "a pre-release" '0.2.0-rc1\n' refused
expect "a leading zero" '0.02.0\n' refused
expect "a leading space" ' 0.2.0\n' refused
expect "a trailing space" '0.2.0 \n' refused
expect "a byte-order mark" '\xef\xbb\xbf0.2.0\n' refused

if ((failures > 0)); then
    echo "$failures VERSION forms answered wrongly" >&2
    exit 1
fi
echo "VERSION forms: all answered as expected"
