# Installs, through apt-get, the Debian packages named in the array `packages`
# that dpkg does not have installed: as root, or with sudo. Sourced by the
# set-up scripts; `who` names the script in its messages. Elsewhere than on
# Debian nothing is checked, and the packages are installed by hand (see the
# README).

# The packages of the list that dpkg does not have installed.
missing_packages() {
    local p
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
    done
}

install_missing() {
    if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
        echo "$who: not a Debian system; the packages are not checked" >&2
        return
    fi
    local missing
    mapfile -t missing < <(missing_packages)
    [ ${#missing[@]} -eq 0 ] && return
    local as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "$who: missing packages: ${missing[*]}" >&2
            echo "$who: install them as root (apt-get install ${missing[*]}) or install sudo" >&2
            exit 1
        fi
        as_root=(sudo)
    fi
    echo "$who: installing ${missing[*]}"
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}
