#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The package's strip, as Debian's dh_strip does it: symbols, and the .comment
# and .note sections nothing reads at run time.
exec strip --remove-section=.comment --remove-section=.note "$@"
