# Shared by the benchmark scripts: source it.

# The median of the numbers on standard input, one a line.
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# make_source FILE SECONDS: a 1080p 30 fps H.264/AAC clip (8 Mbit/s, 192 kbit/s 48 kHz stereo).
make_source() {
  echo "making the 1080p 30 fps $2 s source..."
  ffmpeg -hide_banner -loglevel error -y \
    -f lavfi -i "testsrc2=size=1920x1080:rate=30:duration=$2" \
    -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=$2" \
    -c:v libx264 -preset veryfast -b:v 8M -pix_fmt yuv420p -c:a aac -b:a 192k -ac 2 "$1"
}
