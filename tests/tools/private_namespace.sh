# shellcheck shell=bash
# Sourced by the tests that mount a file system of their own: in_private_namespace
# runs the calling script again in a private mount namespace (as root, or as
# the root of a user namespace of its own), so that nothing outside the test
# sees what it mounts, with a work folder as its last argument; where no
# namespace can be made it says SKIPPED and exits 77.
#   in_private_namespace "WHAT CANNOT BE DONE THEN" "$0" ARGS...
# Inside the namespace (ORVENIT_IN_NAMESPACE set) it returns at once.
in_private_namespace() {
    [ -z "${ORVENIT_IN_NAMESPACE:-}" ] || return 0
    local without=$1 script=$2 ns
    shift 2
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    for ns in "unshare --mount --propagation private" \
              "unshare --user --map-root-user --mount --propagation private"; do
        if $ns true 2>/dev/null; then
            ORVENIT_IN_NAMESPACE=1 $ns bash "$script" "$@" "$work"
            exit $?
        fi
    done
    echo "SKIPPED: no private mount namespace here (unshare refused), so $without"
    exit 77
}
