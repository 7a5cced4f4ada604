#!/usr/bin/env bash
# Installs the game's .deb with apt on a fresh Debian 12 (bookworm) root made by
# debootstrap, then, as a plain user there, runs --version, --help and level 1's
# replay headless from the installed game. Needs root, debootstrap and the Debian
# package mirror (debootstrap's default; set MIRROR to use another).
#   tools/deb_fresh_check.sh PATH/TO/loologic_<version>_amd64.deb WORK_DIR
# WORK_DIR must not hold a root yet; the root, apt's log, the list of packages apt
# pulled in and the game's logs are left there. Exits non-zero on any failure.
# shellcheck disable=SC2016 # the single-quoted ${...} are dpkg-query formats
set -euo pipefail

if [[ $# -ne 2 ]]; then
    sed -n '2,8p' "$0" >&2
    exit 2
fi
[[ $(id -u) -eq 0 ]] || { echo "needs root" >&2; exit 2; }
[[ -f $1 ]] || { echo "no such .deb: $1" >&2; exit 2; }
deb=$(realpath "$1")
mkdir -p "$2"
work=$(realpath "$2")
root=$work/root
replay=$(cd "$(dirname "$0")/.." && pwd)/tests/replays/L_Guide.jsonl
[[ -f $replay ]] || { echo "no replay at $replay" >&2; exit 2; }
# A root left from an earlier run already has the packages, which would hide a missing one.
[[ ! -e $root ]] || { echo "$root exists: use a new WORK_DIR" >&2; exit 2; }

fail() { echo "FAIL: $*" >&2; exit 1; }

echo "== debootstrap into $root"
debootstrap --variant=minbase bookworm "$root" ${MIRROR:+"$MIRROR"} > "$work/debootstrap.log" 2>&1 ||
    fail "debootstrap (see $work/debootstrap.log)"

mounted=()
cleanup() {
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount "${mounted[i]}" || umount -l "${mounted[i]}"; done
}
trap cleanup EXIT
mnt() { mount "$@"; mounted+=("${@: -1}"); }
mnt -t proc proc "$root/proc"
mnt --bind /dev "$root/dev"
mnt --bind /dev/pts "$root/dev/pts"
cp /etc/resolv.conf "$root/etc/resolv.conf"

in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"; }
as_player() { chroot "$root" runuser -u player -- env -i HOME=/home/player PATH=/usr/bin:/bin LANG=C.UTF-8 "$@"; }

echo "== apt-get install $(basename "$deb")"
cp "$deb" "$root/tmp/"
in_root dpkg-query -W -f '${Package}\n' | sort > "$work/before.txt"
{ in_root apt-get update && in_root apt-get install -y "/tmp/$(basename "$deb")"; } > "$work/apt.log" 2>&1 ||
    { tail -20 "$work/apt.log" >&2; fail "apt-get (see $work/apt.log)"; }
! grep -q '^E:' "$work/apt.log" || fail "apt reported errors (see $work/apt.log)"
[[ -z $(in_root dpkg --audit) ]] || fail "dpkg --audit lists half-installed packages"
in_root dpkg-query -W -f '${Status}' loologic | grep -qx 'install ok installed' || fail "loologic not installed"
in_root dpkg-query -W -f '${Package}\n' | sort | comm -13 "$work/before.txt" - | grep -vx loologic \
    > "$work/pulled-in.txt" || true
echo "apt pulled in $(wc -l < "$work/pulled-in.txt") packages besides loologic (list in $work/pulled-in.txt)"
# A library the Depends line forgot shows here even when apt is content.
missing=$(in_root sh -c 'ldd /usr/bin/loologic /usr/lib/loologic/*.so' | grep 'not found' | sort -u || true)
[[ -z $missing ]] || fail "libraries not found on the fresh root: $missing"

echo "== run as a plain user"
in_root useradd -m player
install -o "$(stat -c %u "$root/home/player")" -m 644 "$replay" "$root/home/player/L_Guide.jsonl"
version=$(as_player loologic --version) || fail "--version"
echo "$version"
[[ $version == "loologic "* ]] || fail "--version printed: $version"
as_player loologic --help > "$work/help.txt" || fail "--help"
grep -q -- '--headless' "$work/help.txt" || fail "--help does not list --headless"

tmp=$(as_player mktemp -d)
status=0
as_player timeout 120 loologic --headless --script /home/player/L_Guide.jsonl --save "$tmp/save.db" \
    --data-dir "$tmp/data" > "$work/replay.out" 2> "$work/replay.log" || status=$?
echo "replay exit status $status"
[[ $status -eq 0 ]] || { tail -20 "$work/replay.log" >&2; fail "level 1's replay (see $work/replay.log)"; }
grep -F 'started:' "$work/replay.log" || true
grep -qF 'assets /usr/share/loologic/assets' "$work/replay.log" || fail "the game did not read /usr/share/loologic/assets"
! grep -F 'audio: no sound "' "$work/replay.log" || fail "a sound file is missing from the package"
echo "OK: the .deb installs on a fresh bookworm root and level 1's replay wins"
