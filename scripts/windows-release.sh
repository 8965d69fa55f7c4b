# The Windows release artefacts checked under Wine, sourced by
# scripts/windows.sh inside scripts/wine-run.sh (it brings `isolated`, `pass`,
# `fail`, $win, $root, $work, $KORVEX_WINDOWS_VERSION and an X display):
# the zip holds what a user needs; the installer installs silently into
# Program Files, with Start-menu entries and the .rom association; the
# installed programs start and show their File pages, kept as
# docs/windows-korvex.png and docs/windows-tamlo.png; the uninstaller
# removes it all silently.

zip=$win/korvex-windows-x64.zip
setup=$win/korvex-setup-$KORVEX_WINDOWS_VERSION.exe

# ---- The zip. ----
# The programs, Qt and MinGW's runtime, the platform plugin, Qt's texts
# where qt.conf sends Qt for them, and the manual with every file its
# pages point at.
zip_problems=$(python3 - "$zip" <<'PY'
import configparser, posixpath, re, sys, zipfile
names = set(zipfile.ZipFile(sys.argv[1]).namelist())
problems = []
want = ["korvex.exe", "tamlo.exe", "korvex-cli.exe", "qt.conf", "Qt6Core.dll", "Qt6Gui.dll",
        "Qt6Widgets.dll", "Qt6PrintSupport.dll", "libstdc++-6.dll", "libgcc_s_seh-1.dll",
        "libwinpthread-1.dll", "platforms/qwindows.dll", "styles/qwindowsvistastyle.dll",
        "doc/manual/style.css"]
conf = configparser.ConfigParser()
conf.optionxform = str
if "qt.conf" in names:
    conf.read_string(zipfile.ZipFile(sys.argv[1]).read("qt.conf").decode())
translations = conf.get("Paths", "Translations", fallback="translations")
want += [posixpath.join(translations, f"qtbase_{l}.qm") for l in ("ru", "en")]
for language in ("ru", "en"):
    page = f"doc/manual/{language}/index.html"
    want.append(page)
    if page not in names:
        continue
    html = zipfile.ZipFile(sys.argv[1]).read(page).decode()
    for target in re.findall(r'(?:src|href)="([^"#:]+)"', html):
        path = posixpath.normpath(posixpath.join(posixpath.dirname(page), target))
        if path not in names:
            problems.append(f"{path} (which {page} shows)")
problems = [w for w in want if w not in names] + problems
print(", ".join(problems))
PY
) || zip_problems="it cannot be read"
if [ -z "$zip_problems" ]; then pass; else fail "korvex-windows-x64.zip lacks $zip_problems"; fi

# ---- The installer, silently, into Program Files as a user's would. ----
installed=$WINEPREFIX/drive_c/Program\ Files/Korvex
installed_windows='C:\Program Files\Korvex'
menu=$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Korvex
# The installed programs find everything they need beside them.
saved_winepath=$WINEPATH
unset WINEPATH
set +e
isolated wine "$setup" /S >"$win/setup.log" 2>&1
status=$?
set -e
if [ "$status" -eq 0 ]; then pass; else fail "installer: exit status $status: $(tail -3 "$win/setup.log")"; fi
# The same files as the zip, and the uninstaller.
(cd "$work" && rm -rf unzipped && mkdir unzipped && cd unzipped && unzip -q "$zip" && find . -type f | sort >../zip.list)
if [ -d "$installed" ]; then
  (cd "$installed" && find . -type f ! -name uninstall.exe | sort >"$work/installed.list")
  if cmp -s "$work/zip.list" "$work/installed.list"; then pass; else
    fail "installer: the installed files differ from the zip's: $(diff "$work/zip.list" "$work/installed.list" | grep '^[<>]' | head -5 | tr '\n' ' ')"
  fi
  if [ -f "$installed/uninstall.exe" ]; then pass; else fail "installer: no uninstall.exe"; fi
else
  fail "installer: nothing in $installed_windows"
fi
for entry in Korvex.lnk Tamlo.lnk "Удалить Korvex.lnk"; do
  if [ -f "$menu/$entry" ]; then pass; else fail "installer: no Start-menu entry $entry"; fi
done
# reg_value KEY: the key's default value, empty when there is no such key.
reg_value() {
  isolated wine reg query "$1" /ve 2>/dev/null | tr -d '\r' | sed -n 's/^ *(Default) *REG_SZ *//p' || true
}
open_command="\"$installed_windows\\korvex.exe\" \"%1\""
if [ "$(reg_value 'HKLM\Software\Classes\.rom')" = Korvex.Project ]; then pass; else
  fail "installer: .rom is not Korvex's"; fi
if [ "$(reg_value 'HKLM\Software\Classes\Korvex.Project\shell\open\command')" = "$open_command" ]; then pass; else
  fail "installer: .rom files open with \"$(reg_value 'HKLM\Software\Classes\Korvex.Project\shell\open\command')\""
fi
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Korvex'
if isolated wine reg query "$uninstall_key" /v UninstallString >/dev/null 2>&1; then pass; else
  fail "installer: no entry in Add or Remove Programs"; fi

# The console tool answers.
set +e
version_line=$(cd "$work" && isolated wine "$installed_windows\\korvex-cli.exe" --version 2>&1 | tr -d '\r')
set -e
if [ "$version_line" = "korvex-cli $KORVEX_WINDOWS_VERSION" ]; then pass; else
  fail "installed korvex-cli.exe --version: $version_line"; fi

# ---- The installed window programs: started, their File pages grabbed, closed. ----
# Wine's desktop takes the X display it starts with: a server started before
# the display was there ends first, so that the programs' windows reach it.
isolated wineserver -w
# grab WINDOW PNG: the window's picture.
grab() { xwd -id "$1" -silent 2>/dev/null | xwdtopnm 2>/dev/null | pnmtopng >"$2" 2>/dev/null && [ -s "$2" ]; }
# settled WINDOW PNG [OTHER]: waits until two grabs in a row are the same
# picture (the window is drawn), one unlike OTHER when given (the page has
# changed); keeps it as PNG.
settled() {
  local w=$1 png=$2 other=${3:-} previous=$work/grab.previous deadline=$((SECONDS + 60))
  rm -f "$previous"
  while [ "$SECONDS" -lt "$deadline" ]; do
    if grab "$w" "$png"; then
      if [ -f "$previous" ] && cmp -s "$png" "$previous" && { [ -z "$other" ] || ! cmp -s "$png" "$other"; }; then
        return 0
      fi
      cp "$png" "$previous"
    fi
    sleep 0.3
  done
  return 1
}
# shoot EXE TITLE KEY PNG: starts an installed program, waits for its
# window, shows its File page with KEY, keeps the window as PNG, and
# closes it by its window (Alt+F4); the program must end with status 0.
shoot() {
  local exe=$1 title=$2 key=$3 png=$4 pid w status
  isolated timeout 300 wine "$installed_windows\\$exe" >"$win/$exe.log" 2>&1 &
  pid=$!
  w=$(timeout 120 xdotool search --sync --onlyvisible --name "$title" 2>/dev/null | head -1) || true
  if [ -z "$w" ]; then
    fail "$exe: no window \"$title\" came up: $(tail -3 "$win/$exe.log")"
    isolated wine taskkill /F /IM "$exe" >/dev/null 2>&1 || true
  else
    xdotool windowfocus --sync "$w" 2>/dev/null || true
    if settled "$w" "$work/first.png"; then
      xdotool key "$key"
      if settled "$w" "$png" "$work/first.png"; then pass; else fail "$exe: its File page did not come up"; fi
    else
      fail "$exe: its window was never drawn"
    fi
    xdotool windowfocus --sync "$w" 2>/dev/null || true
    xdotool key alt+F4
  fi
  set +e
  wait "$pid"
  status=$?
  set -e
  if [ "$status" -eq 0 ]; then pass; else fail "$exe: ended with status $status: $(tail -3 "$win/$exe.log")"; fi
}
rm -f "$win/windows-korvex.png" "$win/windows-tamlo.png"
# Korvex opens on no page: Ctrl+1 is its first, File. Tamlo's File button has the focus.
shoot korvex.exe 'Korvex$' ctrl+1 "$win/windows-korvex.png"
# Tamlo in Russian, as chosen in its Help > Language: the choice kept where
# Qt keeps a Windows program's settings, read back at its start.
if isolated wine reg add 'HKCU\Software\tamlo\tamlo' /v language /t REG_SZ /d ru /f >"$win/reg-language.log" 2>&1
then pass; else fail "could not keep Tamlo's language: $(tail -2 "$win/reg-language.log")"; fi
shoot tamlo.exe 'Tamlo$' space "$win/windows-tamlo.png"
for png in windows-korvex.png windows-tamlo.png; do
  [ ! -s "$win/$png" ] || cp "$win/$png" "$root/docs/$png"
done

# ---- The uninstaller, silently. ----
# It runs from a copy of itself in %TEMP% (so that it can remove its own
# file) and returns at once: the server ends once that copy has.
set +e
isolated wine "$installed_windows\\uninstall.exe" /S >"$win/uninstall.log" 2>&1
status=$?
isolated wineserver -w
set -e
if [ "$status" -eq 0 ]; then pass; else fail "uninstaller: exit status $status: $(tail -3 "$win/uninstall.log")"; fi
if [ ! -e "$installed" ]; then pass; else
  fail "uninstaller: left $(cd "$installed" && find . | head -5 | tr '\n' ' ')"; fi
if [ ! -e "$menu" ]; then pass; else fail "uninstaller: left the Start-menu entries"; fi
if [ -z "$(reg_value 'HKLM\Software\Classes\.rom')" ] &&
  ! isolated wine reg query 'HKLM\Software\Classes\Korvex.Project' >/dev/null 2>&1; then pass; else
  fail "uninstaller: left the .rom association"; fi
if ! isolated wine reg query "$uninstall_key" >/dev/null 2>&1; then pass; else
  fail "uninstaller: left its entry in Add or Remove Programs"; fi
export WINEPATH=$saved_winepath
