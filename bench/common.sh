# Shared by the benchmark scripts: source it.

# The median of the numbers on standard input, one a line.
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# make_source FILE SECONDS [SOUND_TRACKS]: a 1080p 30 fps H.264/AAC clip (8 Mbit/s, each sound
# track 192 kbit/s 48 kHz stereo; one track unless told).
make_source() {
  local tracks=${3:-1} inputs=() maps=(-map 0:v)
  echo "making the 1080p 30 fps $2 s source with $tracks sound track(s)..."
  for i in $(seq 1 "$tracks"); do
    inputs+=(-f lavfi -i "sine=frequency=$((330 + 110 * i)):sample_rate=48000:duration=$2")
    maps+=(-map "$i:a")
  done
  ffmpeg -hide_banner -loglevel error -y \
    -f lavfi -i "testsrc2=size=1920x1080:rate=30:duration=$2" "${inputs[@]}" "${maps[@]}" \
    -c:v libx264 -preset veryfast -b:v 8M -pix_fmt yuv420p -c:a aac -b:a 192k -ac 2 "$1"
}
