#!/usr/bin/env bash
# cmake --install of a built tree lays out the installation folder (program, layouts, help,
# pictures) and a desktop entry with the program's icon that starts the installed program.
# Arguments: the build folder.
set -uo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
prefix="$prefix/Program Files" # a blank in the path must survive the desktop entry
failed=0
passed=0
ok() { echo "PASS: $1"; passed=$((passed + 1)); }
bad() { echo "FAIL: $1"; failed=$((failed + 1)); }

if cmake --install "$build" --prefix "$prefix" >/dev/null; then ok "install runs"; else bad "install runs"; fi
for f in kiv/wkiv kiv/kivadmin reports help graphics/new.bmp \
    share/applications/kiv.desktop share/icons/hicolor/256x256/apps/kiv.png \
    share/icons/hicolor/16x16/apps/kiv.png; do
    if [ -e "$prefix/$f" ]; then ok "installs $f"; else bad "installs $f"; fi
done
[ -x "$prefix/kiv/wkiv" ] && ok "program is executable" || bad "program is executable"
# The run command builds only the target kiv_installation: every program installed into the
# program folder must be one it builds.
if [ -f "$build/build.ninja" ] && command -v ninja >/dev/null; then
    built=$(ninja -C "$build" -t query kiv_installation 2>/dev/null | sed -n 's|^ *[^ ]*/\([^/ ]*\)$|\1|p')
    for program in "$prefix"/kiv/*; do
        [ -f "$program" ] && [ -x "$program" ] || continue
        name=$(basename "$program")
        if grep -qxF "$name" <<<"$built"; then ok "the run command builds $name"
        else bad "the run command builds $name (install it with kiv_install_program)"; fi
    done
else
    echo "SKIP: the run command's target (no Ninja build folder)"
fi
entry="$prefix/share/applications/kiv.desktop"
grep -qxF "Exec=\"$prefix/kiv/wkiv\"" "$entry" && ok "entry starts the installed program" \
    || { bad "entry starts the installed program"; cat "$entry"; }
grep -qx "Icon=kiv" "$entry" && ok "entry has the icon" || bad "entry has the icon"
if command -v desktop-file-validate >/dev/null; then
    out=$(desktop-file-validate "$entry" 2>&1)
    [ -z "$out" ] && ok "entry is valid" || { bad "entry is valid"; echo "$out"; }
else
    echo "SKIP: desktop-file-validate (desktop-file-utils) is not installed"
fi
echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
