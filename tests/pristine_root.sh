# A minimal Debian root made by debootstrap once and kept as a tar file:
# sourced (after fail, seconds and elapsed are defined), then
#   keep_pristine_root SUITE CACHE MIRROR
# makes CACHE/SUITE-minbase.tar unless it is there, with the suite's main,
# updates and security archives in its sources.list, and sets base to it.
keep_pristine_root() {
    local suite=$1 cache=$2 mirror=$3 start
    base=$cache/$suite-minbase.tar
    if [ -f "$base" ]; then
        echo "debootstrap: the root kept in $base"
        return 0
    fi
    mkdir -p "$cache"
    rm -rf --one-file-system "$cache/make"
    start=$(seconds)
    debootstrap --variant=minbase "$suite" "$cache/make" "$mirror" >"$cache/debootstrap.log" 2>&1 ||
        fail "debootstrap $suite failed; see $cache/debootstrap.log"
    printf 'deb %s %s main\ndeb %s %s-updates main\ndeb http://deb.debian.org/debian-security %s-security main\n' \
        "$mirror" "$suite" "$mirror" "$suite" "$suite" >"$cache/make/etc/apt/sources.list"
    tar -C "$cache/make" -cf "$base.part" . && mv "$base.part" "$base"
    rm -rf --one-file-system "$cache/make"
    echo "debootstrap --variant=minbase $suite: $(elapsed "$start") s"
}
