#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Time, peak memory and theme bytes of lumivane-cli generate, side by side in one run with
#  - the ImageMagick anchor: the same frames made by ImageMagick alone (one process coalescing and resizing with the
#    Mitchell filter Lumivane uses, one converting the background, both at once), written as Lumivane wrote them
#    before (RGBA PNG frames, RGB background), under the same raised resource policy Lumivane gives ImageMagick
#    (Debian's stock 256 MiB would make the anchor slower than it is);
#  - the floor: ffmpeg decoding the animation once, scaling and encoding the PNG frames, and the background; for
#    WebP, which this ffmpeg cannot read animated, bench-webp-floor (libwebp's animation decoder, Qt's PNG writer);
#    for a photo background, bench-background-floor (libjpeg's decoding, scaling and zlib's fastest level for the
#    background and its preview, on a thread of its own) beside the frames.
# A photo background (a .jpg) is generated with its preview, as the window makes it; every other case without.
# The outputs are compared before anything is timed, frame by frame, by PSNR and the largest difference of a
# channel: resized frames within 1/255 of the anchor's, unresized ones equal to the anchor's or the floor's.
# Memory is the peak of the whole process tree (ffmpeg or ImageMagick beside Lumivane counts), sampled every 20 ms
# in a run of its own, so that the sampling never slows a timed run.
# Every ratio is printed with its target beside it. Run it under `taskset -c 0,1` to measure two cores. EARLIER_CLI,
# another build's lumivane-cli, is measured beside this one in the same runs (its frames are not checked), and the
# theme's bytes beside its theme's. ONLY, a part of the cases' titles, runs only the cases whose title holds it.
#   bench/generation-bench.sh [BUILD_DIR] [RUNS] [LARGE_FRAMES] [EARLIER_CLI] [ONLY]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-5}
large_frames=${3:-300}
earlier_cli=${4:-}
only=${5:-}
for tool in ffmpeg convert compare; do
    command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install ffmpeg imagemagick)" >&2; exit 1; }
done

cmake -S . -B "$build" >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target lumivane-cli bench-webp-floor bench-background-floor >/dev/null
cli=$build/src/cli/lumivane-cli
webp_floor=$build/bench/bench-webp-floor
background_floor=$build/bench/bench-background-floor
cores=$(nproc)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ffmpeg -v error -f lavfi -i testsrc2=size=480x480:rate=20 -frames:v 120 "$work/anim.gif"
ffmpeg -v error -f lavfi -i testsrc=size=800x600:rate=25 -frames:v 400 "$work/long.gif"
ffmpeg -v error -f lavfi -i testsrc2=size=1920x1080:rate=25 -frames:v "$large_frames" "$work/large.gif"
ffmpeg -v error -f lavfi -i testsrc2=size=480x480:rate=20 -frames:v 120 -f apng -plays 0 "$work/anim.apng"
ffmpeg -v error -f lavfi -i testsrc2=size=480x480:rate=20 -frames:v 60 -c:v libwebp_anim -loop 0 "$work/anim.webp"
# A disc of fading alpha moving over transparency, its colours changing: frames with alpha, as a logo fading in has.
ffmpeg -v error -f lavfi -i "color=c=black@0:s=480x480:r=20,format=rgba,geq=r='128+127*sin(X/20+T)':g='128+127*cos(Y/15)':b=200:a='if(lt(hypot(X-240-120*sin(T*3),Y-240),150),255*(1-hypot(X-240,Y-240)/340),0)'" \
    -frames:v 60 -f apng -plays 0 "$work/alpha.apng"
convert -size 1920x1080 gradient:navy-black "$work/background.png"
# A 12-megapixel phone photo stands in as a fractal landscape: smooth areas, fine detail and JPEG's own noise.
convert -size 4000x3000 -seed 5 plasma:fractal -blur 0x1.5 -quality 92 "$work/photo.jpg"

# The policy ImageMagick loads, with its memory cap raised to the memory available, as Lumivane raises it for an
# animation that needs it; map, disk and area raised alike, so that no cap decides the anchor's time.
policy=$(convert -list policy | awk '/^Path:/ && $2 ~ /policy.xml$/ { print $2; exit }')
mkdir "$work/policy"
available=$(awk '/^MemAvailable:/ { printf "%dMiB", $2 / 1024 }' /proc/meminfo)
sed -E -e "s/(name=\"(memory|map)\" value=)\"[^\"]*\"/\1\"$available\"/" \
    -e 's/(name="disk" value=)"[^"]*"/\1"16GiB"/' -e 's/(name="area" value=)"[^"]*"/\1"16GP"/' \
    -e 's/(name="(width|height)" value=)"[^"]*"/\1"64KP"/' "$policy" >"$work/policy/policy.xml"
export MAGICK_CONFIGURE_PATH=$work/policy

# Runs a command; prints its wall time in milliseconds. Its output goes to $work/run.log.
timed() {
    local start end
    start=$(date +%s%N)
    "$@" >"$work/run.log" 2>&1 || { cat "$work/run.log" >&2; exit 1; }
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}

# tree_peak CMD…: the peak memory of the command and its descendants together, in MiB.
source bench/tree-peak.sh

# The three ways to the same theme, each into a fresh folder; WIDTH empty keeps the frames' size.
generate() { # CLI OUTPUT ANIMATION WIDTH BACKGROUND
    rm -rf "$2" && mkdir "$2"
    local args=(generate --name bench --output "$2" --animation "$3")
    [[ ${5:-} == *.jpg ]] || args+=(--no-preview)
    [ -n "$4" ] && args+=(--width "$4")
    [ -n "$5" ] && args+=(--background "$5")
    "$1" "${args[@]}" >/dev/null 2>"$2.log" || { cat "$2.log" >&2; return 1; }
}
lumivane() { generate "$cli" "$work/out" "$@"; }
earlier() { generate "$earlier_cli" "$work/earlier" "$@"; }
anchor() { # ANIMATION WIDTH BACKGROUND
    rm -rf "$work/anchor" && mkdir "$work/anchor"
    local resize=() input=$1
    [ -n "$2" ] && resize=(-filter Mitchell -resize "$2x")
    [ "${1##*.}" = apng ] && input=APNG:$1
    [ -n "$3" ] && convert "$3" -alpha off -strip -depth 8 -type TrueColor -define png:color-type=2 \
        "PNG24:$work/anchor/background.png" &
    convert "$input" -coalesce "${resize[@]}" -background none -alpha on -strip -depth 8 -type TrueColorMatte \
        -define png:color-type=6 "PNG32:$work/anchor/frame_%04d.png"
    wait
}
floor() { # ANIMATION WIDTH BACKGROUND
    rm -rf "$work/floor" && mkdir "$work/floor"
    if [[ $3 == *.jpg ]]; then
        "$background_floor" "$3" "$work/floor" &
    elif [ -n "$3" ]; then
        ffmpeg -v error -nostdin -i "$3" "$work/floor/background.png" &
    fi
    if [ "${1##*.}" = webp ]; then
        "$webp_floor" "$1" "$work/floor" ${2:+"$2"}
    else
        local scale=()
        [ -n "$2" ] && scale=(-vf "scale=$2:-1:flags=bicubic")
        ffmpeg -v error -nostdin -i "$1" -vsync passthrough "${scale[@]}" -pix_fmt rgba -start_number 0 \
            "$work/floor/frame_%04d.png"
    fi
    wait
}
export -f generate lumivane earlier anchor floor
export work cli earlier_cli webp_floor background_floor

# The file each frame of the generated theme shows, one a line in playing order, read from its script: a frame
# with a file of its own names it (frame_file[N]="…"), a repeated frame the earlier frame whose file it shows
# (frame_same[N]=M).
shown_frames() {
    awk -F'"' '/^frame_file\[[0-9]+\]="/ { split($0, a, /[][]/); file[a[2]] = $2; print $2; next }
               /^frame_same\[[0-9]+\]=[0-9]+;/ { split($0, a, /[][=;]/); print file[a[4]] }' \
        "$work/out/bench/bench.script"
}

# Compares the theme's frames with another folder's, frame for frame, by PSNR and by the largest difference of a
# channel (ImageMagick's PAE, in 1/255); fails beyond LARGEST.
check_frames() { # FOLDER LARGEST LABEL
    local i=0 shown expected
    expected=$(find "$1" -name 'frame_*.png' | wc -l)
    mapfile -t shown < <(shown_frames)
    [ "${#shown[@]}" -eq "$expected" ] || { echo "$3: ${#shown[@]} frames against $expected" >&2; exit 1; }
    for name in "${shown[@]}"; do
        printf '%s %s\n' "$work/out/bench/$name" "$1/$(printf 'frame_%04d.png' "$i")"
        i=$((i + 1))
    done | xargs -P "$cores" -n 2 sh -c 'printf "%s %s\n" "$(compare -metric PSNR "$0" "$1" null: 2>&1)" \
        "$(compare -metric PAE "$0" "$1" null: 2>&1 | sed -E "s/.*\(([0-9.e+-]+)\).*/\1/")"' >"$work/metrics"
    read -r psnr largest < <(awk '{ p = ($1 == "inf") ? 1e9 : $1 + 0; if (NR == 1 || p < low) low = p;
                                    d = $2 * 255; if (d > high) high = d }
                                  END { printf "%s %d\n", (low >= 1e9) ? "inf" : sprintf("%.1f", low), high + 0.5 }' \
        "$work/metrics")
    [ "$largest" -le "$2" ] || { echo "$3: frames differ by up to $largest/255 (PSNR $psnr dB)" >&2; exit 1; }
    echo "  outputs checked: ${#shown[@]} frames against the $3: PSNR at least $psnr dB, largest difference" \
        "$largest/255 (target: at most $2/255)"
}

bytes() { du -sb --apparent-size "$@" | awk '{ s += $1 } END { print s }'; }
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : int((a[NR/2] + a[NR/2+1]) / 2)}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

echo "cores: $cores"
echo "runs: $runs"

# Alternates the ways given (lumivane, anchor, floor) so that a busy moment of the machine hits them alike; prints
# the median of each in that order.
measure() { # RUNS "WAYS" ANIMATION WIDTH BACKGROUND
    local count=$1 ways=$2 way
    shift 2
    declare -A times
    for _ in $(seq "$count"); do
        for way in $ways; do times[$way]+="$(timed bash -c "$way \"\$@\"" _ "$@") "; done
    done
    for way in $ways; do printf '%s ' "$(printf '%s\n' ${times[$way]} | median)"; done
    echo
}

# One case: outputs checked, then timed side by side; the floor's target given, the anchor's when it runs.
bench_case() { # TITLE ANIMATION WIDTH BACKGROUND FLOOR_TARGET ANCHOR(yes/no) RUNS
    local title=$1 animation=$2 width=$3 background=$4 floor_target=$5 with_anchor=$6 count=$7
    local reference=floor ways="lumivane floor" largest=0 ours anchor_ms floor_ms earlier_ms
    [[ $title == *"$only"* ]] || return 0
    echo "$title:"
    lumivane "$animation" "$width" "$background"
    if [ "$with_anchor" = yes ]; then
        reference=anchor ways="lumivane anchor floor"
        anchor "$animation" "$width" "$background"
        [ -n "$width" ] && largest=1
        check_frames "$work/anchor" "$largest" "ImageMagick anchor"
    else
        floor "$animation" "$width" "$background"
        # ffmpeg's bicubic scaler is not the Mitchell filter: only unresized frames can be held to the floor's.
        if [ -n "$width" ]; then
            echo "  outputs not compared: the floor scales with another filter (resized frames are checked above)"
        else
            check_frames "$work/floor" 0 "floor"
        fi
    fi
    local theme_bytes reference_bytes
    theme_bytes=$(bytes "$work/out/bench/frames")
    reference_bytes=$(bytes "$work/$reference")
    echo "  peak memory of the process tree: lumivane-cli $(tree_peak bash -c 'lumivane "$@"' _ "$animation" \
        "$width" "$background") MiB$([ "$with_anchor" = yes ] && echo ", ImageMagick anchor $(tree_peak bash -c \
        'anchor "$@"' _ "$animation" "$width" "$background") MiB"), floor $(tree_peak bash -c 'floor "$@"' _ \
        "$animation" "$width" "$background") MiB"
    [ -n "$earlier_cli" ] && ways+=" earlier"
    local medians
    read -r -a medians < <(measure "$count" "$ways" "$animation" "$width" "$background")
    ours=${medians[0]}
    floor_ms=${medians[-1]}
    [ -n "$earlier_cli" ] && { earlier_ms=${medians[-1]}; floor_ms=${medians[-2]}; }
    if [ "$with_anchor" = yes ]; then
        anchor_ms=${medians[1]}
        echo "  ImageMagick anchor (median): $anchor_ms ms; lumivane ratio $(ratio "$ours" "$anchor_ms")" \
            "(target: at most 1.00)"
    fi
    echo "  lumivane-cli generate (median): $ours ms"
    echo "  floor (median): $floor_ms ms; lumivane ratio $(ratio "$ours" "$floor_ms") (target: at most $floor_target)"
    [ -n "$earlier_cli" ] && echo "  earlier lumivane-cli (median): $earlier_ms ms; its ratio to the floor" \
        "$(ratio "$earlier_ms" "$floor_ms")"
    echo "  frames: $theme_bytes bytes, $(ratio $((theme_bytes * 100)) "$reference_bytes") % of the $reference's" \
        "RGBA frames"
    if [ -n "$earlier_cli" ]; then
        # What goes into the initramfs: the whole theme but its preview, which is never installed.
        local ours_bytes earlier_bytes
        ours_bytes=$(find "$work/out/bench" -type f ! -name preview.png -print0 | du -cb --apparent-size --files0-from=- |
            tail -1 | cut -f1)
        earlier_bytes=$(find "$work/earlier/bench" -type f ! -name preview.png -print0 |
            du -cb --apparent-size --files0-from=- | tail -1 | cut -f1)
        echo "  theme without its preview: $ours_bytes bytes, $(ratio $((ours_bytes * 100)) "$earlier_bytes") % of" \
            "the earlier lumivane-cli's (target: within 2 %)"
    fi
}

# The frames alone are held to the floor closely: a frames-only generation twice as slow as it should be fails.
if [ "$cores" -ge 8 ]; then
    small_target="2.0 on 8 or more cores" frames_target="1.3 on 8 or more cores"
else
    small_target="3.0 on fewer than 8 cores" frames_target="1.5 on fewer than 8 cores"
fi
bench_case "120 frames 480x480 GIF -> 240 px, 1920x1080 background" "$work/anim.gif" 240 "$work/background.png" \
    "$small_target" yes "$runs"
bench_case "120 frames 480x480 GIF unresized" "$work/anim.gif" "" "" "$frames_target" yes "$runs"
bench_case "120 frames 480x480 GIF -> 240 px, 4000x3000 photo background with its preview" "$work/anim.gif" 240 \
    "$work/photo.jpg" 1.5 no "$runs"
bench_case "120 frames 480x480 APNG -> 240 px" "$work/anim.apng" 240 "" "$frames_target" yes "$runs"
# ImageMagick 6 reads this APNG's alpha otherwise than ffmpeg does: it is held to the floor's frames.
bench_case "60 frames 480x480 APNG with alpha unresized" "$work/alpha.apng" "" "" "$frames_target" no "$runs"
bench_case "60 frames 480x480 WebP unresized" "$work/anim.webp" "" "" "$frames_target" yes "$runs"
# Coalescing 400 frames of 800x600 takes ImageMagick about 1.6 GB, and $large_frames of 1920x1080 far more, so
# only the floor is run.
bench_case "400 frames 800x600 GIF unresized" "$work/long.gif" "" "" "$frames_target" no "$runs"
bench_case "$large_frames frames 1920x1080 GIF -> 1280 px" "$work/large.gif" 1280 "" "$frames_target" no \
    "$(( runs < 3 ? runs : 3 ))"
