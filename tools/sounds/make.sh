#!/usr/bin/env bash
# Makes the local site's sound files: a sine tone of three seconds, mono at 22 050 Hz, in each
# format games ship their sound in: MP3 (32 kbit/s), AAC in MP4 (M4A, 32 kbit/s) and Ogg
# Vorbis, a different pitch in each. They are in the repository (a few KiB each); run this only
# to make them again. Needs gst-launch-1.0 (Debian gstreamer1.0-tools) with
# gstreamer1.0-plugins-base and -good (Vorbis, Ogg, LAME, MP4) and gstreamer1.0-libav (AAC).
set -euo pipefail
cd "$(dirname "$0")"

# 30 buffers of 2205 samples: 3 s.
tone() {
  echo "audiotestsrc num-buffers=30 samplesperbuffer=2205 wave=sine freq=$1 volume=0.5" \
       "! audio/x-raw,rate=22050,channels=1 ! audioconvert"
}
# shellcheck disable=SC2046 # the pipelines are words for gst-launch
gst-launch-1.0 -q $(tone 440) ! lamemp3enc target=bitrate bitrate=32 cbr=true ! xingmux \
  ! filesink location=tone.mp3
# shellcheck disable=SC2046
gst-launch-1.0 -q $(tone 550) ! avenc_aac bitrate=32000 ! aacparse ! mp4mux faststart=true \
  ! filesink location=tone.m4a
# shellcheck disable=SC2046
gst-launch-1.0 -q $(tone 660) ! vorbisenc quality=0.0 ! oggmux ! filesink location=tone.ogg
