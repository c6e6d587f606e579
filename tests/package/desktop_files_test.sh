#!/usr/bin/env bash
# The desktop entry and the AppStream metainfo pass their own validators, the
# strictest way they offer, without the network.
#   desktop_files_test.sh DESKTOP METAINFO
set -uo pipefail
desktop=$1 metainfo=$2
for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed (bash scripts/setup.sh package installs it)"; exit 77; }
done
failed=0
# desktop-file-validate exits 0 on hints; a hint is still a fault here.
if ! report=$(desktop-file-validate "$desktop" 2>&1) || [ -n "$report" ]; then
    echo "FAIL: desktop-file-validate $desktop: $report" >&2
    failed=$((failed + 1))
fi
if ! report=$(appstreamcli validate --pedantic --no-net --no-color "$metainfo" 2>&1) ||
    # The mark before the verdict is a question mark where the locale is
    # ASCII; a verdict with hints counts them after a colon.
    ! grep -q '^[^ ]* Validation was successful\.$' <<<"$report"; then
    echo "FAIL: appstreamcli validate --pedantic $metainfo:" >&2
    echo "$report" >&2
    failed=$((failed + 1))
fi
echo "$((2 - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
