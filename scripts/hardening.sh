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
    local root=$1 options="DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP=-g"
    VD_HARDENED_CXXFLAGS="$(cd "$root" && env $options dpkg-buildflags --get CPPFLAGS) $(cd "$root" && env $options dpkg-buildflags --get CXXFLAGS)"
    VD_HARDENED_LDFLAGS=$(cd "$root" && env $options dpkg-buildflags --get LDFLAGS)
}

check_hardened() {
    local file status=0 dynamic headers symbols
    for file in "$@"; do
        dynamic=$(readelf --dynamic --wide "$file")
        headers=$(readelf --program-headers --wide "$file")
        symbols=$(readelf --dyn-syms --wide "$file")
        grep -q 'GNU_RELRO' <<<"$headers" || { echo "$file: no read-only relocations (relro)"; status=1; }
        grep -Eq 'BIND_NOW|FLAGS_1.*NOW' <<<"$dynamic" || { echo "$file: no immediate binding (bindnow)"; status=1; }
        grep -q '__stack_chk_fail' <<<"$symbols" || { echo "$file: no stack protector"; status=1; }
        grep -Eq '__[a-z_]+_chk(@|$| )' <<<"$symbols" || { echo "$file: no fortified functions"; status=1; }
    done
    return $status
}
