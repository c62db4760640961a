#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts a program in the user's documents folder. The programs read and write
# their data files in the folder that is current when they start, and a menu
# starts them in no particular one. A desktop entry cannot name such a folder
# itself (its Path= expands nothing), hence this script. Without a documents
# folder (or without xdg-user-dir to name it) the program starts at home.
#
#   start-in-documents PROGRAM [ARGUMENT...]
dir=$(xdg-user-dir DOCUMENTS 2>/dev/null) || dir=
if [ -z "$dir" ] || ! cd "$dir" 2>/dev/null; then
    cd "$HOME" 2>/dev/null || :
fi
exec "$@"
