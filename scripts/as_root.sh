#!/usr/bin/env bash
# Runs a command as root: directly when already root, else through sudo.
#   as_root.sh COMMAND [ARGS...]
set -euo pipefail
if [ "$(id -u)" -eq 0 ]; then
    exec "$@"
fi
if ! command -v sudo >/dev/null; then
    # A fresh minimal Debian has no sudo: say what to do instead of failing
    # with "sudo: command not found".
    echo "as_root.sh: '$1' needs root and sudo is not installed: run the command again as root (su -)," \
        "or as root install sudo (apt-get install sudo) and add yourself to the sudo group (adduser $(id -un) sudo)" >&2
    exit 1
fi
exec sudo "$@"
