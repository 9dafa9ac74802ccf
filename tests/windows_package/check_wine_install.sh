#!/usr/bin/env bash
# Installs the Windows Installer package as a user would, under Debian's 64-bit Wine in a Wine prefix of its own
# (msiexec /qn: no window, no program started), and checks what lands there: the program file, the Start-menu
# shortcut with the program icon, the entry among the installed programs. Then a package of a higher version,
# built here by the build's own step, replaces it; another build of that version (another program file) replaces it
# in turn; the older package refuses to replace the newer; and uninstalling leaves nothing the package made. Last,
# the package installs per machine (ALLUSERS=1) into Program Files and the common Start menu, and uninstalls from
# there leaving nothing. The 32-bit package installs under the host's 64-bit loader, as on a 64-bit Windows: only
# files and registry values are written, no 32-bit code runs (the program itself is run by the Windows build's tests,
# through scripts/run-windows; check_running_upgrade.sh replaces a running one).
# Usage: check_wine_install.sh PACKAGE SOURCE_DIR WORK_DIR -- BUILD_PACKAGE_ARGUMENTS...
# Exits 77 (skipped) while the package has not been built.
set -euo pipefail
package=$1 source_dir=$2 work=$3
shift 3
[[ ${1:-} == -- ]] && shift
step_arguments=("$@")

source "$source_dir/tests/packaging/check_support.sh"

if [[ ! -f $package ]]; then
    echo "SKIP: $package has not been built (cmake --build --preset windows)"
    exit 77
fi
dist=$(dirname "$package")
program="$dist/varnolite.exe"

# ---- the checksums a user checks before installing
(cd "$dist" && sha256sum --check --strict SHA256SUMS >/dev/null) || fail "SHA256SUMS does not match the files in $dist"
grep -q -F "  $(basename "$package")" "$dist/SHA256SUMS" || fail "SHA256SUMS does not list $(basename "$package")"

rm -rf "$work"
mkdir -p "$work"
prefix="$work/wine-prefix"
wine=("$source_dir/cmake/toolchains/run-under-wine" "$prefix")
"${wine[@]}" --start-server
trap '"${wine[@]}" --stop-server' EXIT

property() { msiinfo export "$1" Property | tr -d '\r' | awk -F '\t' -v name="$2" '$1 == name { print $2 }'; }
windows_path() {
    local path
    path=$(realpath "$1")
    printf 'Z:%s' "${path//\//\\}"
}
# The key Windows Installer keeps a product's registration under: the product code's hex digits, each of its first
# three groups reversed, each byte of the rest with its two digits swapped.
packed_code() {
    local hex=${1//[\{\}-]/} packed="" i
    packed=$(rev <<<"${hex:0:8}")$(rev <<<"${hex:8:4}")$(rev <<<"${hex:12:4}")
    for ((i = 16; i < 32; i += 2)); do
        packed+=${hex:i+1:1}${hex:i:1}
    done
    printf '%s' "$packed"
}
# A registry value as Wine's reg tool prints it; empty when the key or the value does not exist. The 32-bit
# program's view of the registry unless `view` says another.
registry_value() {
    { "${wine[@]}" reg query "$1" /v "$2" "${view:-/reg:32}" 2>/dev/null || true; } | tr -d '\r' |
        awk -v name="$2" '$1 == name { sub(/^ *[^ ]+ +REG_[A-Z_]+ */, ""); print }'
}
registry_key_exists() { "${wine[@]}" reg query "$1" "${view:-/reg:32}" >/dev/null 2>&1; }
msiexec() {
    local log=$1
    shift
    "${wine[@]}" msiexec "$@" /qn /l*v "$(windows_path "$work")\\$log"
}

version=$(property "$package" ProductVersion)
code=$(property "$package" ProductCode)
name=$(property "$package" ProductName)
publisher=$(property "$package" Manufacturer)
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

profile=$(find "$prefix/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -n 1)
windows_profile="C:\\users\\$(basename "$profile")"
# Where each scope installs: the user's programs folder and Start menu, or Program Files (the 32-bit one on a 64-bit
# Windows) and the common Start menu.
user_folder="$profile/AppData/Local/Programs/$name"
user_folder_windows="$windows_profile\\AppData\\Local\\Programs\\$name"
user_shortcut="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/$name.lnk"
machine_folder="$prefix/drive_c/Program Files (x86)/$name"
machine_folder_windows="C:\\Program Files (x86)\\$name"
set_scope() {
    if [[ $1 == user ]]; then
        install_folder=$user_folder install_folder_windows=$user_folder_windows shortcut=$user_shortcut
        products_key='HKCU\Software\Microsoft\Installer\Products' products_view=/reg:32
        settings_key="HKCU\\Software\\$name"
    else
        install_folder=$machine_folder install_folder_windows=$machine_folder_windows
        # Windows Installer's own registration of a per-machine product is in the registry's native view.
        products_key='HKLM\Software\Classes\Installer\Products' products_view=/reg:64
        settings_key="HKLM\\Software\\$name"
    fi
}
set_scope user
(cd "$prefix/drive_c" && find . | sort) >"$work/files-before.txt"

# Checks the installed product of the given version and code, and that it holds the given program file.
check_installed() {
    local version=$1 code=$2 installed_program=${3:-$program}
    [[ -d $install_folder ]] || { fail "$version: no folder $install_folder"; return; }
    [[ $(ls "$install_folder" | tr '\n' ' ') == "LICENSE.txt varnolite.exe " ]] ||
        fail "$version: $install_folder holds $(ls "$install_folder")"
    cmp -s "$installed_program" "$install_folder/varnolite.exe" ||
        fail "$version: the installed program differs from $installed_program"
    cmp -s "$source_dir/LICENSE" "$install_folder/LICENSE.txt" || fail "$version: the installed licence is not LICENSE"

    # The shortcut starts the installed program and shows the program icon that the installer put in its folder.
    [[ -f $shortcut ]] || { fail "$version: no Start-menu shortcut $shortcut"; return; }
    local strings icon
    # The link's target path is in ANSI, its working folder and icon path in UTF-16.
    strings=$(strings -n 6 "$shortcut" && strings -n 6 -e l "$shortcut")
    grep -q -F "$install_folder_windows\\varnolite.exe" <<<"$strings" ||
        fail "$version: the shortcut does not lead to the installed program: $strings"
    icon=$(grep -E -o '[A-Z]:\\.*\.ico$' <<<"$strings" | head -n 1 || true)
    [[ -n $icon ]] || fail "$version: the shortcut names no icon"
    local icon_file="$prefix/drive_c/${icon#C:\\}"
    cmp -s "$source_dir/assets/varnolite.ico" "${icon_file//\\//}" ||
        fail "$version: the shortcut's icon $icon is not the program icon"

    # The entry among the installed programs: name, version, publisher, how to uninstall, and the program icon of the
    # product's registration.
    local key="$uninstall_key\\$code" field value
    local -A expected=([DisplayName]=$name [DisplayVersion]=$version [Publisher]=$publisher
        [UninstallString]="MsiExec.exe /X$code")
    for field in "${!expected[@]}"; do
        value=$(registry_value "$key" "$field")
        [[ $value == "${expected[$field]}" ]] || fail "$version: $field is '$value', not '${expected[$field]}'"
    done
    local product_icon
    product_icon=$(view=$products_view registry_value "$products_key\\$(packed_code "$code")" ProductIcon)
    product_icon="$prefix/drive_c/${product_icon#C:\\}"
    cmp -s "$source_dir/assets/varnolite.ico" "${product_icon//\\//}" ||
        fail "$version: the registration's ProductIcon $product_icon is not the program icon"
}

# ---- install
msiexec install.log /i "$(windows_path "$package")" || fail "msiexec /i $package exited with $?"
check_installed "$version" "$code"

# ---- a newer version replaces it
IFS=. read -r major minor patch <<<"$version"
newer_version="$major.$minor.$((patch + 1))"
cmake "${step_arguments[@]}" "-DPROGRAM=$program" "-DOUTPUT_DIR=$work/newer" "-DPRODUCT_VERSION=$newer_version" \
    -P "$source_dir/packaging/windows/build_package.cmake"
newer_package=$(find "$work/newer" -name '*.msi')
newer_code=$(property "$newer_package" ProductCode)
[[ $newer_code != "$code" ]] || fail "the package of $newer_version has the product code of $version"
msiexec upgrade.log /i "$(windows_path "$newer_package")" || fail "msiexec /i $newer_package exited with $?"
check_installed "$newer_version" "$newer_code"
if registry_key_exists "$uninstall_key\\$code"; then
    fail "$version is still listed after the upgrade"
fi
if view=$products_view registry_key_exists "$products_key\\$(packed_code "$code")"; then
    fail "$version is still registered after the upgrade"
fi

# ---- another build of the same version (here: another program file) replaces it: one product, the new file
rebuilt_program="$work/rebuilt/varnolite.exe"
mkdir -p "$work/rebuilt"
cp "$program" "$rebuilt_program"
printf 'another build' >>"$rebuilt_program"
cmake "${step_arguments[@]}" "-DPROGRAM=$rebuilt_program" "-DOUTPUT_DIR=$work/rebuilt/package" \
    "-DPRODUCT_VERSION=$newer_version" -P "$source_dir/packaging/windows/build_package.cmake"
rebuilt_package=$(find "$work/rebuilt/package" -name '*.msi')
rebuilt_code=$(property "$rebuilt_package" ProductCode)
[[ $rebuilt_code != "$newer_code" ]] || fail "another build of $newer_version has the same product code"
msiexec rebuild.log /i "$(windows_path "$rebuilt_package")" || fail "msiexec /i $rebuilt_package exited with $?"
check_installed "$newer_version" "$rebuilt_code" "$rebuilt_program"
if registry_key_exists "$uninstall_key\\$newer_code"; then
    fail "the first build of $newer_version is still listed after another build replaced it"
fi
newer_code=$rebuilt_code

# ---- the older one does not replace the newer
if msiexec downgrade.log /i "$(windows_path "$package")"; then
    fail "$version installed over $newer_version"
fi
check_installed "$newer_version" "$newer_code" "$rebuilt_program"

# ---- uninstall leaves nothing the package made; Windows Installer's own folders may stay, empty
# Compares the prefix's files with those before the first install.
check_nothing_left() {
    (cd "$prefix/drive_c" && find . | sort) >"$work/files-after.txt"
    local installer_folders='^\./(windows/Installer|users/[^/]+/AppData/Roaming/Microsoft/Installer)$' left gone
    left=$(comm -13 "$work/files-before.txt" "$work/files-after.txt" | grep -v -E "$installer_folders" || true)
    [[ -z $left ]] || fail "$1: uninstalling left: $left"
    gone=$(comm -23 "$work/files-before.txt" "$work/files-after.txt")
    [[ -z $gone ]] || fail "$1: uninstalling removed what was there before: $gone"
}
msiexec uninstall.log /x "$newer_code" || fail "msiexec /x $newer_code exited with $?"
for code_left in "$code" "$newer_code"; do
    if registry_key_exists "$uninstall_key\\$code_left"; then
        fail "$code_left is still listed after uninstalling"
    fi
    if view=$products_view registry_key_exists "$products_key\\$(packed_code "$code_left")"; then
        fail "$code_left is still registered after uninstalling"
    fi
done
if registry_key_exists "$settings_key"; then
    fail "$settings_key stays after uninstalling"
fi
check_nothing_left "per user"

# ---- per machine: Program Files, the common Start menu, the product registered for the machine; then nothing left
set_scope machine
msiexec machine.log /i "$(windows_path "$package")" ALLUSERS=1 || fail "msiexec /i $package ALLUSERS=1 exited with $?"
# The Start menu of the scope is what Windows Installer resolves ProgramMenuFolder to: the common one on Windows; Wine
# resolves it to the user's for either scope.
menu=$(tr -d '\r' <"$work/machine.log" | sed -n 's/^Property(S): ProgramMenuFolder = //p' | tail -n 1)
menu=${menu#C:\\}
shortcut="$prefix/drive_c/${menu//\\//}$name.lnk"
check_installed "$version" "$code"
[[ ! -e $user_folder ]] || fail "the per-machine install wrote into the user's programs folder"
registry_key_exists "$settings_key" || fail "the per-machine install keeps its key paths elsewhere than $settings_key"
msiexec machine-uninstall.log /x "$code" ALLUSERS=1 || fail "msiexec /x $code ALLUSERS=1 exited with $?"
if registry_key_exists "$uninstall_key\\$code"; then
    fail "$code is still listed after uninstalling per machine"
fi
if view=$products_view registry_key_exists "$products_key\\$(packed_code "$code")"; then
    fail "$code is still registered after uninstalling per machine"
fi
if registry_key_exists "$settings_key"; then
    fail "$settings_key stays after uninstalling per machine"
fi
check_nothing_left "per machine"

end_when_failed "the logs and the Wine prefix are in $work"
echo "installed $version, upgraded to $newer_version and to another build of it, refused $version over it," \
    "uninstalled, installed and uninstalled per machine: nothing left"
