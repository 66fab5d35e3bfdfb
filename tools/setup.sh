# What ./play and ./test share. Sourced from the root of the repository.

say() {
    printf '\n==> %s\n' "$*"
}

install_packages() {
    local package missing=()
    for package in $(sed 's/#.*//' packages.txt); do
        [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    say "Installing ${missing[*]}"
    local apt=(env DEBIAN_FRONTEND=noninteractive apt-get)
    ((EUID == 0)) || apt=(sudo "${apt[@]}")
    "${apt[@]}" update
    "${apt[@]}" install -y --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    if [[ ! -f build/$preset/build.ninja || CMakePresets.json -nt build/$preset/build.ninja ]]; then
        say "Configuring the $preset build"
        cmake --preset "$preset"
    fi
    say "Building ($preset); the first time takes some minutes"
    # With paths relative to the checkout, every clone shares one compiler cache. It keeps what is compiled with the
    # precompiled headers only when told that their macros and times may be trusted.
    CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1 CCACHE_SLOPPINESS=pch_defines,time_macros \
        cmake --build --preset "$preset" --target "${@:-all}"
}
