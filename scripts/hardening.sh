# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by package.sh and its test: Debian's hardening of compiled code.
#
# hardening_flags SOURCE_DIR sets VD_HARDENED_CXXFLAGS and
# VD_HARDENED_LDFLAGS to the flags of dpkg-buildflags with every hardening
# feature on: fortified libc calls, the stack protector, read-only
# relocations and immediate binding. CMake reads no CPPFLAGS, so the
# preprocessor's part (_FORTIFY_SOURCE) goes in with the compiler's. No -g:
# the package ships stripped binaries.
#
# check_hardened FILE... says which ELF files lack one of the features, the
# way lintian looks for them, and fails if one does.

hardening_flags() {
    # Run in the source folder: the flags map its paths to "." in the
    # binaries' debugging and assertion texts.
    local root=$1 options="DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP=-g" cppflags
    cppflags=$(cd "$root" && env $options dpkg-buildflags --get CPPFLAGS)
    # Level 3 also checks copies whose target's size is only known at run
    # time (a slot of a table picked by index, a buffer of computed size);
    # level 2 leaves them to the plain functions, and a binary whose
    # checkable calls are all of that kind has no fortified call at all.
    # glibc falls back to level 2 with compilers older than GCC 12.
    cppflags=$(sed -E 's/-D_FORTIFY_SOURCE=[0-9]+/-D_FORTIFY_SOURCE=3/' <<<"$cppflags")
    VD_HARDENED_CXXFLAGS="$cppflags $(cd "$root" && env $options dpkg-buildflags --get CXXFLAGS)"
    VD_HARDENED_LDFLAGS=$(cd "$root" && env $options dpkg-buildflags --get LDFLAGS)
}

# The C library's functions that have a checking __NAME_chk twin, one a
# line, read from the library the compiler links against.
fortifiable_functions() {
    local libc
    libc=$(${CXX:-c++} -print-file-name=libc.so.6)
    [[ -f $libc ]] || { echo "check_hardened: the C library (libc.so.6) not found" >&2; return 1; }
    readelf --dyn-syms --wide "$libc" | awk '$7 != "UND" { sub(/@.*/, "", $8); print $8 }' \
        | sed -nE 's/^__([a-z0-9_]+)_chk$/\1/p' | sort -u
}

check_hardened() {
    local file status=0 dynamic headers imported fortifiable unchecked
    fortifiable=$(fortifiable_functions) || return 1
    for file in "$@"; do
        dynamic=$(readelf --dynamic --wide "$file")
        headers=$(readelf --program-headers --wide "$file")
        # Names of the functions the file takes from shared libraries.
        imported=$(readelf --dyn-syms --wide "$file" | awk '$7 == "UND" { sub(/@.*/, "", $8); print $8 }' | sort -u)
        grep -q 'GNU_RELRO' <<<"$headers" || { echo "$file: no read-only relocations (relro)"; status=1; }
        grep -Eq 'BIND_NOW|FLAGS_1.*NOW' <<<"$dynamic" || { echo "$file: no immediate binding (bindnow)"; status=1; }
        grep -qx '__stack_chk_fail' <<<"$imported" || { echo "$file: no stack protector"; status=1; }
        # As lintian judges it: built without fortification is a file that
        # calls a function the C library has a checking twin of and calls no
        # checking function at all. A file with nothing to check (or whose
        # every call is proven safe at compile time) passes.
        if ! grep -Eqx '__[a-z0-9_]+_chk' <<<"$imported"; then
            unchecked=$(comm -12 <(echo "$fortifiable") <(echo "$imported") | tr '\n' ' ')
            [[ -z $unchecked ]] || { echo "$file: no fortified functions (unchecked: ${unchecked% })"; status=1; }
        fi
    done
    return $status
}
