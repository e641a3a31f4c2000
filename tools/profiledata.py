#!/usr/bin/env python3
"""Writes the profile data of Tarvane Corvalis from the tables below.

    tools/profiledata.py [OUTDIR]

OUTDIR defaults to resources/. Writes res/Format.dat (the profile catalogue), res/Profile.dat
(the category table) and upc.xml (the user profile file shipped beside the program). The three
files are committed; a test checks that this script still makes them byte for byte.

To change a profile, edit its row and run the script. Each row names a codec preset (the codecs,
audio defaults and choice lists) and gives the device's own values: output size, frame rate and
video bit rate. Use only codec names the media engine resolves.
"""

import os
import sys

BLANK14 = " " * 14  # a blank codec name: no video (audio profiles) or the container's default audio

# --- categories, in the order of the category table --------------------------------------------
# id, title, type, icon, class, BackColor, FontColor, skip
CATEGORIES = [
    (1000, "Recent", "recent", "MenuRecent", "Custom", "$000D3A64", "clWhite", ""),
    (1001, "My Favourites", "custom", "MenuUserDefined", "Custom", "$00A4A5A2", "clWhite", ""),
    (1003, "DVD", "", "MenuBurnDVD", "DVD", "$00456100", "clWhite", "True"),
    (22, "Current Devices and Web", "", "MenuCurrent", "Format", "$005A083A", "clWhite", "True"),
    (1, "Common Video", "", "MenuCommonVideo", "Format", "$005A083A", "clWhite", "True"),
    (2, "Common Audio", "", "MenuCommonAudio", "Format", "$005A083A", "clWhite", "True"),
    (3, "HD Video", "", "MenuHDVideo", "Format", "$005A083A", "clWhite", "True"),
    (21, "3D Video", "", "Menu3DVideo", "Format", "$005A083A", "clWhite", "True"),
    (4, "Online Video", "", "MenuOnlineVideo", "Format", "$005A083A", "clWhite", "True"),
    (5, "Apple", "", "MenuApple", "Device", "$00110337", "clWhite", ""),
    (6, "HTC", "", "MenuHTC", "Device", "$00110337", "clWhite", "True"),
    (7, "Motorola", "", "MenuMotorola", "Device", "$00110337", "clWhite", "True"),
    (8, "Nokia", "", "MenuNokia", "Device", "$00110337", "clWhite", "True"),
    (18, "LG", "", "MenuLG", "Device", "$00110337", "clWhite", "True"),
    (9, "BlackBerry", "", "MenuBlackBerry", "Device", "$00110337", "clWhite", "True"),
    (19, "Samsung", "", "MenuSamsung", "Device", "$00110337", "clWhite", "True"),
    (20, "Sony Ericsson", "", "MenuSonyEricsson", "Device", "$00110337", "clWhite", "True"),
    (10, "Game Hardware", "", "MenuGameHardware", "Device", "$00110337", "clWhite", "True"),
    (12, "Mobile Phones", "", "MenuWindowsMobile", "Device", "$00110337", "clWhite", "True"),
    (11, "Microsoft Zune", "", "MenuZune", "Device", "$00110337", "clWhite", "True"),
    (14, "Creative ZEN", "", "MenuZEN", "Device", "$00110337", "clWhite", "True"),
    (13, "Archos", "", "MenuArchos", "Device", "$00110337", "clWhite", "True"),
    (15, "Sandisk Sansa", "", "MenuSansa", "Device", "$00110337", "clWhite", "True"),
    (16, "Media Players", "", "MenuMediaPlayer", "Device", "$00110337", "clWhite", "True"),
    (17, "Get More Profiles", "more", "MenuGetMoreProfile", "Device", "$00110337", "$0002AE02", ""),
    (1002, "All Profiles", "all", "MenuAllProfiles", "Shortcut", "clNone", "clWhite", "True"),
]

# The first profile of "Recent" in the shipped user profile file: H.264 MP4, what most people want.
FIRST_RECENT = 1004

# --- choice lists ------------------------------------------------------------------------------
SIZES = ["128*96", "176*144", "220*176", "240*180", "320*240", "352*288", "400*240", "480*272",
         "480*320", "480*360", "640*360", "640*480", "720*480", "720*576", "800*480", "854*480",
         "960*540", "960*640", "1024*576", "1024*600", "1024*768", "1280*720", "1280*800",
         "1440*1080", "1920*1080"]
H263_SIZES = ["128*96", "176*144", "352*288"]
DVD_SIZES = ["720*576", "720*480"]
DV_SIZES = ["720*576", "720*480"]

FPS_ANY = "12 fps,15 fps,20 fps,23.97 fps,24 fps,25 fps,29.97 fps,30 fps"
FPS_MPEG = "23.97 fps,24 fps,25 fps,29.97 fps,30 fps"
FPS_DVD = "25 fps,29.97 fps"
KEEP = "Keep original,"

VBR_LOW = [128, 192, 256, 384, 512, 768, 1000]
VBR_MID = [256, 384, 512, 768, 1000, 1200, 1500, 2000, 2500, 3000]
VBR_HIGH = [1000, 1500, 2000, 2500, 3000, 4000, 5000, 6000, 8000]
VBR_HD = [2000, 3000, 4000, 5000, 6000, 8000, 10000, 12000, 15000]
VBR_DVD = [3000, 4000, 5000, 6000, 8000, 9000]

AB_AAC = "32 kbps,48 kbps,64 kbps,96 kbps,128 kbps,160 kbps,192 kbps"
AB_MP3 = "32 kbps,64 kbps,96 kbps,128 kbps,160 kbps,192 kbps,256 kbps,320 kbps"
AB_WMA = "32 kbps,48 kbps,64 kbps,96 kbps,128 kbps,160 kbps,192 kbps"
AB_AC3 = "128 kbps,192 kbps,224 kbps,256 kbps,320 kbps,384 kbps,448 kbps"
AB_MP2 = "128 kbps,160 kbps,192 kbps,224 kbps,256 kbps,320 kbps,384 kbps"
AB_VORBIS = "64 kbps,96 kbps,128 kbps,160 kbps,192 kbps,256 kbps"
AB_PCM = "1411 kbps"
AB_AMRLIKE = "16 kbps,24 kbps,32 kbps,48 kbps,64 kbps"

SR_ALL = "22050 Hz,32000 Hz,44100 Hz,48000 Hz"
SR_MP3 = "11025 Hz,22050 Hz,32000 Hz,44100 Hz,48000 Hz"
SR_FLV = "11025 Hz,22050 Hz,44100 Hz"
SR_AC3 = "32000 Hz,44100 Hz,48000 Hz"
SR_PCM = "8000 Hz,11025 Hz,22050 Hz,32000 Hz,44100 Hz,48000 Hz"
SR_LOW = "8000 Hz,16000 Hz,22050 Hz,32000 Hz"
SR_48 = "48000 Hz"

CH_2 = "1 Channel Mono,2 Channels Stereo"
CH_6 = "1 Channel Mono,2 Channels Stereo,6 Channels"

# --- codec presets -----------------------------------------------------------------------------
# Each preset: video codec, video codec list, audio codec, audio codec list, sample rate,
# audio bit rate, sample rate list, channel list, audio bit rate list, video bit rate tier,
# size list, frame rate list.
P = {}


def preset(key, venc, venclist, aenc, aenclist, srate, abitrate, srlist, chlist, ablist, vbrs,
           sizes=None, fps=FPS_ANY, channels=2):
    P[key] = dict(venc=venc, venclist=venclist, aenc=aenc, aenclist=aenclist, srate=srate,
                  abitrate=abitrate, srlist=srlist, chlist=chlist, ablist=ablist, vbrs=vbrs,
                  sizes=sizes if sizes is not None else SIZES, fps=fps, channels=channels)


preset("mp4", "libx264", "libx264,mpeg4", "libvo_aacenc", "libvo_aacenc", 44100, 128000,
       SR_ALL, CH_2, AB_AAC, VBR_MID)
preset("mp4hd", "libx264", "libx264,mpeg4", "libvo_aacenc", "libvo_aacenc,ac3", 48000, 192000,
       SR_ALL, CH_6, AB_AAC, VBR_HD)
preset("mp4sp", "mpeg4", "mpeg4,libx264", "libvo_aacenc", "libvo_aacenc", 44100, 128000,
       SR_ALL, CH_2, AB_AAC, VBR_LOW)
preset("m4v", "m4v", "m4v,libx264", "libvo_aacenc", "libvo_aacenc", 44100, 128000,
       SR_ALL, CH_2, AB_AAC, VBR_MID)
preset("mov", "libx264", "libx264,mpeg4", "libvo_aacenc", "libvo_aacenc", 44100, 128000,
       SR_ALL, CH_2, AB_AAC, VBR_MID)
preset("movhd", "libx264", "libx264,mpeg4", "libvo_aacenc", "libvo_aacenc,ac3", 48000, 192000,
       SR_ALL, CH_6, AB_AAC, VBR_HD)
preset("mkv", "libx264", "libx264,mpeg4,libxvid", "ac3", "ac3,libvo_aacenc,mp3,vorbis", 48000,
       192000, SR_AC3, CH_6, AB_AC3, VBR_MID)
preset("mkvhd", "libx264", "libx264,mpeg4", "ac3", "ac3,libvo_aacenc,mp3", 48000, 192000,
       SR_AC3, CH_6, AB_AC3, VBR_HD)
preset("xvid", "libxvid", "libxvid,mpeg4,msmpeg4", "mp3", "mp3,ac3", 44100, 128000,
       SR_MP3, CH_2, AB_MP3, VBR_MID)
preset("xvid_", "libxvid", "libxvid,mpeg4,msmpeg4", "mp3 ", "mp3,ac3", 44100, 128000,
       SR_MP3, CH_2, AB_MP3, VBR_MID)
preset("divx", "mpeg4", "mpeg4,libxvid,msmpeg4", "mp3 ", "mp3,ac3", 44100, 128000,
       SR_MP3, CH_2, AB_MP3, VBR_MID)
preset("avi", "mpeg4", "mpeg4,libxvid,msmpeg4", "mp3", "mp3,ac3,pcm_s16le", 44100, 128000,
       SR_MP3, CH_2, AB_MP3, VBR_MID)
preset("avihd", "libxvid", "libxvid,mpeg4,libx264", "ac3", "ac3,mp3", 48000, 192000,
       SR_AC3, CH_6, AB_AC3, VBR_HD)
preset("avilow", "libxvid", "libxvid,mpeg4", "mp3", "mp3", 44100, 128000,
       SR_MP3, CH_2, AB_MP3, VBR_LOW)
preset("asf", "msmpeg4", "msmpeg4,wmv1,wmv2", "wmav2", "wmav2,wmav1", 44100, 128000,
       SR_ALL, CH_2, AB_WMA, VBR_MID)
preset("wmv", "wmv2", "wmv2,wmv1", "wmav2", "wmav2,wmav1", 44100, 128000,
       SR_ALL, CH_2, AB_WMA, VBR_MID)
preset("wmvlow", "wmv2", "wmv2,wmv1", "wmav2", "wmav2,wmav1", 44100, 96000,
       SR_ALL, CH_2, AB_WMA, VBR_LOW)
preset("wmvhd", "wmv2", "wmv2,wmv1", "wmav2", "wmav2", 48000, 192000,
       SR_ALL, CH_2, AB_WMA, VBR_HD)
preset("webm", "vp8", "vp8", "vorbis", "vorbis", 44100, 128000,
       SR_ALL, CH_2, AB_VORBIS, VBR_MID)
preset("dv", "dvvideo", "dvvideo", "pcm_s16le", "pcm_s16le", 48000, 1536000,
       SR_48, CH_2, "1536 kbps", [25000], DV_SIZES, FPS_DVD)
preset("mpeg1", "mpeg1video", "mpeg1video", "mp2", "mp2", 44100, 224000,
       SR_AC3, CH_2, AB_MP2, [1150, 1500, 2000, 3000], ["352*240", "352*288"], FPS_MPEG)
preset("mpeg2", "mpeg2video", "mpeg2video", "mp2", "mp2,ac3", 48000, 224000,
       SR_AC3, CH_2, AB_MP2, VBR_DVD, ["352*288", "480*576", "704*576", "720*480", "720*576"],
       FPS_MPEG)
preset("dvd", "mpeg2video", "mpeg2video", "ac3", "ac3,mp2", 48000, 448000,
       SR_48, CH_6, AB_AC3, VBR_DVD, DVD_SIZES, FPS_DVD)
preset("mpeg2hd", "mpeg2video", "mpeg2video", "ac3", "ac3,mp2", 48000, 192000,
       SR_AC3, CH_6, AB_AC3, VBR_HD, ["1280*720", "1440*1080", "1920*1080"], FPS_MPEG)
preset("ts", "libx264", "libx264,mpeg2video", "ac3", "ac3,libvo_aacenc,mp2", 48000, 192000,
       SR_AC3, CH_6, AB_AC3, VBR_HD)
preset("flv", "flv", "flv", "mp3", "mp3", 44100, 128000,
       SR_FLV, CH_2, AB_MP3, VBR_MID)
preset("f4v", "libx264", "libx264", "libvo_aacenc", "libvo_aacenc", 44100, 128000,
       SR_ALL, CH_2, AB_AAC, VBR_MID)
preset("web_", "libx264", "libx264,mpeg4", "libvo_aacenc ", "libvo_aacenc", 44100, 128000,
       SR_ALL, CH_2, AB_AAC, VBR_HIGH)
preset("h263", "h263", "h263,mpeg4", "libvo_aacenc", "libvo_aacenc", 22050, 32000,
       SR_LOW, CH_2, AB_AMRLIKE, [64, 96, 128, 192, 256, 384], H263_SIZES, "10 fps,12 fps,15 fps")
preset("mjpeg", "mjpeg", "mjpeg", "pcm_s16le", "pcm_s16le", 44100, 1411200,
       SR_PCM, CH_2, AB_PCM, [2000, 3000, 4000, 6000, 8000])
preset("nds", "mpeg4", "mpeg4,libxvid", "mp3", "mp3", 32000, 96000,
       SR_MP3, CH_2, AB_MP3, [128, 192, 256, 384], ["256*192"], "10 fps,12 fps,15 fps,20 fps")
# 3D: the container picks its own audio codec.
preset("3dmp4", "HAVC", "HAVC,libx264", BLANK14, "libvo_aacenc,ac3", 48000, 192000,
       SR_ALL, CH_6, AB_AAC, VBR_HD, fps=FPS_MPEG)
preset("3dwmv", "wmv2", "wmv2", BLANK14, "wmav2", 48000, 192000,
       SR_ALL, CH_2, AB_WMA, VBR_HD, fps=FPS_MPEG)
preset("3dmkv", "HAVC", "HAVC,libx264", BLANK14, "ac3,libvo_aacenc", 48000, 192000,
       SR_AC3, CH_6, AB_AC3, VBR_HD, fps=FPS_MPEG)
preset("3davi", "libxvid", "libxvid,mpeg4", BLANK14, "mp3,ac3", 48000, 192000,
       SR_AC3, CH_6, AB_MP3, VBR_HD, fps=FPS_MPEG)


def audio(key, aenc, aenclist, srate, abitrate, srlist, ablist, chlist=CH_2, channels=2):
    P[key] = dict(venc=BLANK14, venclist="", aenc=aenc, aenclist=aenclist, srate=srate,
                  abitrate=abitrate, srlist=srlist, chlist=chlist, ablist=ablist, vbrs=None,
                  sizes=None, fps=None, channels=channels)


audio("mp3", "mp3", "mp3", 44100, 128000, SR_MP3, AB_MP3)
audio("aac", "libvo_aacenc", "libvo_aacenc", 44100, 128000, SR_ALL, AB_AAC)
audio("aac_", "libvo_aacenc ", "libvo_aacenc", 44100, 128000, SR_ALL, AB_AAC)
audio("m4b", "libvo_aacenc", "libvo_aacenc", 44100, 64000, SR_ALL, AB_AAC)
audio("ac3", "ac3", "ac3", 48000, 192000, SR_AC3, AB_AC3, CH_6)
audio("wma", "wmav2", "wmav2,wmav1", 44100, 128000, SR_ALL, AB_WMA)
audio("wav", "pcm_s16le", "pcm_s16le", 44100, 1411200, SR_PCM, AB_PCM, CH_6)
audio("ogg", "vorbis", "vorbis", 44100, 128000, SR_ALL, AB_VORBIS, CH_6)
audio("ape", "ape", "ape", 44100, 1411200, SR_PCM, AB_PCM)
audio("mka", "vorbis", "vorbis,ac3,libvo_aacenc,mp3", 48000, 192000, SR_AC3, AB_VORBIS, CH_6)
audio("au", "pcm_s16be", "pcm_s16be", 44100, 1411200, SR_PCM, AB_PCM)
audio("aiff", "pcm_s16be", "pcm_s16be", 44100, 1411200, SR_PCM, AB_PCM, CH_6)
audio("flac", "flac", "flac", 44100, 1411200, SR_PCM, AB_PCM, CH_6)

# --- current targets ---------------------------------------------------------------------------
# Today's players take the source's frame rate; the picture is fitted into the size and padded.
FPS_TODAY = "23.97 fps,24 fps,25 fps,29.97 fps,30 fps,50 fps,59.94 fps,60 fps"
SIZES_1080 = ["640*360", "854*480", "1280*720", "1920*1080"]
SIZES_4K = ["1920*1080", "2560*1440", "3840*2160"]
SR_OPUS = "48000 Hz"
AB_OPUS = "48 kbps,64 kbps,96 kbps,128 kbps,160 kbps,192 kbps,256 kbps"
AB_AAC_TODAY = "96 kbps,128 kbps,160 kbps,192 kbps,256 kbps"
SR_TODAY = "44100 Hz,48000 Hz"
# 0 keeps the source's sample rate and channels: lossless means nothing is resampled or mixed down.
SR_KEEP = "Keep original,44100 Hz,48000 Hz,88200 Hz,96000 Hz"
CH_KEEP = "Keep original,1 Channel Mono,2 Channels Stereo,6 Channels"

preset("phone264", "libx264", "libx264,libx265", "aac", "aac", 48000, 160000,
       SR_TODAY, CH_6, AB_AAC_TODAY, [2000, 3000, 4000, 5000, 6000, 8000, 10000, 12000],
       SIZES_1080, FPS_TODAY)
preset("phone265", "libx265", "libx265,libx264", "aac", "aac", 48000, 160000,
       SR_TODAY, CH_6, AB_AAC_TODAY, [1500, 2000, 3000, 4000, 5000, 6000, 8000], SIZES_1080, FPS_TODAY)
# "hevc_main10" is the engine's name for HEVC with 10-bit samples, which 4K televisions expect.
preset("tv4k", "hevc_main10", "hevc_main10,libx265", "aac", "aac,ac3", 48000, 192000,
       SR_TODAY, CH_6, AB_AC3, [8000, 12000, 16000, 20000, 25000, 30000, 40000], SIZES_4K, FPS_TODAY)
preset("webvp9", "libvpx-vp9", "libvpx-vp9", "libopus", "libopus", 48000, 128000,
       SR_OPUS, CH_6, AB_OPUS, [1000, 1500, 2000, 2500, 3000, 4000, 6000], SIZES_1080, FPS_TODAY)
preset("webav1", "av1", "av1", "libopus", "libopus", 48000, 128000,
       SR_OPUS, CH_6, AB_OPUS, [800, 1000, 1500, 2000, 2500, 3000, 4000], SIZES_1080, FPS_TODAY)
# 900 + 96 kbit/s: about 7.5 MB a minute, under what messengers and mail take.
preset("share", "libx264", "libx264", "aac", "aac", 48000, 96000,
       SR_TODAY, CH_2, "64 kbps,96 kbps,128 kbps", [500, 700, 900], ["640*360", "854*480", "1280*720"],
       FPS_TODAY)
audio("flacsrc", "flac", "flac", 0, 0, SR_KEEP, "", CH_KEEP, channels=0)
audio("opus", "libopus", "libopus", 48000, 128000, SR_OPUS, AB_OPUS, CH_6)

# --- the catalogue, in file order --------------------------------------------------------------
# Column "size" is W*H ("-" for audio), "fps" the default frame rate in fps ("0" keeps the source),
# "kbps" the default video bit rate. Optional keyword overrides follow in a dict.
# category id: (FormatType, [(id, name, preset, extension, FourCC, size, fps, kbps, extra)...])
KEEP_SRC = "0"

ROWS = {}


def cat(catid, ftype, rows):
    ROWS[catid] = (ftype, rows)


cat(1003, 2, [
    (1023, "DVD", "dvd", ".mpg", "BURN", "720*576", "25", 6000,
     dict(icon="IconDVD", Formate="8", Norm="2", desc="DVD-Video disc, PAL, to be burnt")),
])
cat(1, 2, [
    (1000, "ASF", "asf", ".asf", "asf ", "640*480", KEEP_SRC, 1200, dict(icon="IconAsf")),
    (1001, "MOV", "mov", ".mov", "MOV ", "640*480", KEEP_SRC, 1200, dict(icon="IconMov")),
    (1002, "M4V", "mp4", ".m4v", "M4V ", "640*480", KEEP_SRC, 1200, dict(icon="IconM4v")),
    (1004, "MP4 Video", "mp4", ".mp4", "MP4 ", "640*480", KEEP_SRC, 1200, dict(icon="IconMp4")),
    (1005, "WMV", "wmv", ".wmv", "WMV ", "640*480", KEEP_SRC, 1200, dict(icon="IconWmv")),
    (1006, "MKV", "mkv", ".mkv", "MKV ", "640*480", KEEP_SRC, 1200, dict(icon="IconMkv")),
    (1007, "AVI", "avi", ".avi", "AVI ", "640*480", KEEP_SRC, 1200, dict(icon="IconAvi")),
    (1008, "xvid", "xvid_", ".avi", "XVID", "640*480", KEEP_SRC, 1200, dict(icon="IconXvid")),
    (1022, "DIVX", "divx", ".avi", "DIVX", "640*480", KEEP_SRC, 1200, dict(icon="IconDivx")),
    (1021, "WEBM", "webm", ".webm", "WEBM", "640*480", KEEP_SRC, 1200, dict(icon="IconWebm")),
    (1009, "DV", "dv", ".dv", "DV  ", "720*576", "25", 25000,
     dict(icon="IconDv", FormatType="0", desc="DV video for camcorders and editing, PAL")),
    (1010, "MPEG-1", "mpeg1", ".mpg", "MPG1", "352*288", "25", 1150,
     dict(icon="IconMpeg1", desc="MPEG-1 video, VCD size, plays almost anywhere")),
    (1013, "MPEG-2", "mpeg2", ".mpg", "MPG2", "720*576", "25", 6000,
     dict(icon="IconMpeg2", desc="MPEG-2 program stream, PAL DVD size")),
    (1016, "DVD-Video", "dvd", ".vob", "VOB ", "720*576", "25", 6000,
     dict(icon="IconDvdVideo", Formate="3", Norm="2",
          desc="DVD-Video compatible MPEG-2 with AC-3 sound, PAL")),
])
cat(2, 3, [
    (1200, "MP3", "mp3", ".mp3", "MP3 ", None, None, None, dict(icon="IconMp3")),
    (1201, "M4A", "aac", ".m4a", "M4A ", None, None, None, dict(icon="IconM4a")),
    (1203, "AC3", "ac3", ".ac3", "AC3 ", None, None, None, dict(icon="IconAc3")),
    (1204, "aac", "aac_", ".aac", "AAC ", None, None, None, dict(icon="IconAac")),
    (1205, "WMA", "wma", ".wma", "WMA ", None, None, None, dict(icon="IconWma")),
    (1206, "WAV", "wav", ".wav", "WAV ", None, None, None, dict(icon="IconWav")),
    (1207, "OGG", "ogg", ".ogg", "OGG ", None, None, None, dict(icon="IconOgg")),
    (1208, "APE", "ape", ".ape", "APE ", None, None, None,
     dict(icon="IconApe", desc="Monkey's Audio lossless sound")),
    (1209, "MKA", "mka", ".mka", "MKA ", None, None, None, dict(icon="IconMka")),
    (1210, "AU", "au", ".au", "AU  ", None, None, None, dict(icon="IconAu")),
    (1211, "AIFF", "aiff", ".aiff", "AIFF", None, None, None, dict(icon="IconAiff")),
    (1212, "FLAC", "flac", ".flac", "FLAC", None, None, None, dict(icon="IconFlac")),
    (1213, "M4B", "m4b", ".m4b", "M4B ", None, None, None,
     dict(icon="IconM4b", desc="AAC audio book for iPod and iPhone")),
    (1214, "M4R", "aac", ".m4r", "M4R ", None, None, None,
     dict(icon="IconM4r", desc="AAC ringtone for iPhone")),
])
cat(3, 1, [
    (1107, "MKV", "mkvhd", ".mkv", "MKV ", "1280*720", "24", 10000, dict(icon="IconMkvHD")),
    (1100, "TS", "ts", ".ts", "TS  ", "1280*720", KEEP_SRC, 8000, dict(icon="IconTsHD")),
    (1101, "TRP", "mpeg2hd", ".trp", "TRP ", "1920*1080", "25", 15000, dict(icon="IconTrpHD")),
    (1102, "AVI", "avihd", ".avi", "AVI ", "1280*720", KEEP_SRC, 8000, dict(icon="IconAviHD")),
    (1103, "MP4", "mp4hd", ".mp4", "MP4 ", "1280*720", KEEP_SRC, 6000, dict(icon="IconMp4HD")),
    (1104, "MPG", "mpeg2hd", ".mpg", "MPG2", "1920*1080", "25", 15000, dict(icon="IconMpgHD")),
    (1105, "WMV", "wmvhd", ".wmv", "WMV ", "1280*720", KEEP_SRC, 8000, dict(icon="IconWmvHD")),
    (1106, "MOV", "movhd", ".mov", "MOV ", "1280*720", KEEP_SRC, 6000, dict(icon="IconMovHD")),
])
cat(21, 4, [
    (2901, "MP4", "3dmp4", ".mp4", "MP4 ", "1280*720", "24", 10000, dict(icon="Icon3DMp4", d3=1)),
    (2902, "MP4", "3dmp4", ".mp4", "MP4 ", "1280*720", "24", 10000, dict(icon="Icon3DMp4", d3=2)),
    (2903, "WMV", "3dwmv", ".wmv", "WMV ", "1280*720", "24", 10000, dict(icon="Icon3DWmv", d3=1)),
    (2904, "WMV", "3dwmv", ".wmv", "WMV ", "1280*720", "24", 10000, dict(icon="Icon3DWmv", d3=2)),
    (2905, "MKV", "3dmkv", ".mkv", "MKV ", "1280*720", "24", 10000, dict(icon="Icon3DMkv", d3=1)),
    (2906, "MKV", "3dmkv", ".mkv", "MKV ", "1280*720", "24", 10000, dict(icon="Icon3DMkv", d3=2)),
    (2907, "AVI", "3davi", ".avi", "AVI ", "1280*720", "24", 10000, dict(icon="Icon3DAvi", d3=1)),
    (2908, "AVI", "3davi", ".avi", "AVI ", "1280*720", "24", 10000, dict(icon="Icon3DAvi", d3=2)),
    (2909, "Youtube Video HD", "3dmp4", ".mp4", "MP4 ", "1280*720", "24", 8000,
     dict(icon="Icon3DYoutube", d3=1)),
    (2910, "Youtube Video HD", "3dmp4", ".mp4", "MP4 ", "1280*720", "24", 8000,
     dict(icon="Icon3DYoutube", d3=2)),
])
cat(4, 0, [
    (2408, "Vimeo", "web_", ".mp4", "MP4 ", "1280*720", KEEP_SRC, 5000, dict(icon="IconVimeo")),
    (2400, "FLV", "flv", ".flv", "FLV ", "640*480", KEEP_SRC, 800, dict(icon="IconFlv")),
    (2401, "F4V", "f4v", ".f4v", "F4V ", "640*480", KEEP_SRC, 1000, dict(icon="IconF4v")),
    (2402, "SWF", "flv", ".swf", "SWF ", "480*360", KEEP_SRC, 600, dict(icon="IconSwf")),
    (2403, "Youtube Video", "web_", ".mp4", "MP4 ", "640*360", KEEP_SRC, 1000,
     dict(icon="IconYoutube")),
    (2404, "Youtube Video HD", "web_", ".mp4", "MP4 ", "1280*720", KEEP_SRC, 5000,
     dict(icon="IconYoutubeHD")),
    (2405, "Facebook Video", "web_", ".mp4", "MP4 ", "640*360", KEEP_SRC, 1000,
     dict(icon="IconFacebook")),
    (2406, "Yahoo Video", "web_", ".mp4", "MP4 ", "640*360", KEEP_SRC, 1000,
     dict(icon="IconYahoo")),
    (2407, "Vkontakte.ru Video", "flv", ".flv", "FLV ", "640*360", KEEP_SRC, 800,
     dict(icon="IconVkontakte", noAudioBitrateLevel=True)),
])
cat(5, 0, [
    (1800, "iPod touch", "mp4", ".mp4", "IPOD", "480*320", "30", 768, {}),
    (1812, "iPod touch 4", "mp4", ".mp4", "IPOD", "640*480", "30", 1500, {}),
    (1813, "iPod touch 4 HD", "mp4", ".mp4", "IPOD", "1280*720", "30", 2500, {}),
    (1801, "iPod nano", "mp4", ".mp4", "IPOD", "320*240", "30", 512, {}),
    (1802, "iPod classic", "m4v", ".mp4", "IPOD", "320*240", "30", 512, dict(skip="False")),
    (1803, "iPhone All", "mp4", ".mp4", "IPHN", "480*320", "30", 768, {}),
    (1804, "iPhone 3G", "mp4", ".mp4", "IPHN", "480*320", "30", 768, {}),
    (1805, "iPhone 3GS", "mp4", ".mp4", "IPHN", "640*480", "30", 1200, {}),
    (1806, "iPhone 4,4S", "mp4", ".mp4", "IPHN", "960*640", "30", 2000, {}),
    (1807, "iPhone 4,4S HD", "mp4", ".mp4", "IPHN", "1280*720", "30", 3000, {}),
    (1808, "iPad", "mp4", ".mp4", "IPAN", "1024*768", "30", 2000, {}),
    (1809, "iPad,iPad 2 HD", "mp4", ".mp4", "IPAN", "1280*720", "30", 3000, {}),
    (1814, "New iPad", "mp4", ".mp4", "IPAN", "1920*1080", "30", 5000, {}),
    (1810, "Apple TV", "mp4", ".mp4", "ATV ", "960*540", "30", 2500, {}),
    (1811, "Apple TV HD", "mp4", ".mp4", "ATV ", "1280*720", "30", 5000, {}),
])
cat(6, 0, [
    (2132, "Flyer", "mp4", ".mp4", "HTC ", "1024*600", "30", 2000, {}),
    (2133, "Sensation", "mp4", ".mp4", "HTC ", "960*540", "30", 2000, {}),
    (2134, "Vivid", "mp4", ".mp4", "HTC ", "960*540", "30", 2000, {}),
    (2116, "HTC Surround", "mp4", ".mp4", "HTC ", "800*480", "30", 1500, {}),
    (2117, "HTC HD7", "mp4", ".mp4", "HTC ", "800*480", "30", 1500, {}),
    (2115, "Aria", "mp4", ".mp4", "HTC ", "480*320", "30", 768, {}),
    (2100, "Droid Incredible", "mp4", ".mp4", "HTC ", "800*480", "30", 1500, {}),
    (2101, "Droid Eris", "mp4", ".mp4", "HTC ", "480*320", "30", 768, {}),
    (2102, "Desire", "mp4", ".mp4", "HTC ", "800*480", "30", 1500, {}),
    (2103, "Hero", "mp4", ".mp4", "HTC ", "480*320", "30", 768, {}),
    (2104, "Legend", "mp4", ".mp4", "HTC ", "480*320", "30", 768, {}),
    (2105, "Wildfire", "mp4", ".mp4", "HTC ", "320*240", "30", 512, {}),
    (2106, "Magic", "mp4", ".mp4", "HTC ", "480*320", "30", 768, {}),
    (2107, "Tattoo", "mp4", ".mp4", "HTC ", "320*240", "30", 512, {}),
    (2108, "Dream", "mp4", ".mp4", "HTC ", "480*320", "30", 768, {}),
    (2109, "T-Mobile G1", "mp4", ".mp4", "HTC ", "480*320", "30", 768, {}),
    (2110, "Mytouch 3G", "mp4", ".mp4", "HTC ", "480*320", "30", 768, {}),
    (2111, "Diamond", "wmv", ".wmv", "WMV ", "640*480", "25", 768, {}),
    (2112, "HD2", "mp4", ".mp4", "HTC ", "800*480", "30", 1500, {}),
    (2113, "EVO 4G", "mp4", ".mp4", "HTC ", "800*480", "30", 1500, {}),
    (2114, "Android OS", "mp4", ".mp4", "ANDR", "480*320", "30", 768,
     dict(desc="H.264 MP4 video for most Android phones")),
])
cat(7, 0, [
    (1919, "XOOM", "mp4", ".mp4", "MOTO", "1280*720", "30", 3000, {}),
    (1920, "RAZR", "mp4", ".mp4", "MOTO", "960*540", "30", 2000, {}),
    (1912, "Droid 2", "mp4", ".mp4", "MOTO", "854*480", "30", 1500, {}),
    (1911, "Droid X", "mp4", ".mp4", "MOTO", "854*480", "30", 1500, {}),
    (1900, "Droid", "mp4", ".mp4", "MOTO", "854*480", "30", 1500, {}),
    (1901, "i1", "mp4", ".mp4", "MOTO", "480*320", "30", 768, {}),
    (1902, "XT720", "mp4", ".mp4", "MOTO", "854*480", "30", 1500, {}),
    (1903, "Milestone", "mp4", ".mp4", "MOTO", "854*480", "30", 1500, {}),
    (1904, "CLIQ", "mp4", ".mp4", "MOTO", "480*320", "30", 768, {}),
    (1905, "CLIQ XT", "mp4", ".mp4", "MOTO", "480*320", "30", 768, {}),
    (1906, "DEVOUR", "mp4", ".mp4", "MOTO", "480*320", "30", 768, {}),
    (1907, "Flipout", "mp4", ".mp4", "MOTO", "320*240", "30", 512, {}),
    (1908, "BACKFLIP", "mp4", ".mp4", "MOTO", "480*320", "30", 768, {}),
    (1909, "DEXT", "mp4", ".mp4", "MOTO", "480*320", "30", 768, {}),
    (1910, "Quench", "mp4", ".mp4", "MOTO", "480*320", "30", 768, {}),
])
cat(8, 0, [
    (2310, "N8", "mp4", ".mp4", "NOKI", "640*360", "30", 1200, {}),
    (2311, "N70", "h263", ".3gp", "3GP ", "176*144", "15", 128, {}),
    (2312, "6300", "mp4sp", ".mp4", "NOKI", "320*240", "15", 384, {}),
    (2313, "C6", "mp4", ".mp4", "NOKI", "640*360", "30", 1200, {}),
    (2314, "5530", "mp4", ".mp4", "NOKI", "640*360", "30", 1000, {}),
    (2300, "N900", "mp4", ".mp4", "NOKI", "800*480", "30", 1500, {}),
    (2301, "X6", "mp4", ".mp4", "NOKI", "640*360", "30", 1000, {}),
    (2302, "X3", "mp4sp", ".mp4", "NOKI", "320*240", "15", 384, {}),
    (2303, "5800 XpressMusic", "mp4", ".mp4", "NOKI", "640*360", "30", 1000, {}),
    (2304, "E63", "mp4sp", ".mp4", "NOKI", "320*240", "15", 384, {}),
    (2305, "5230", "mp4", ".mp4", "NOKI", "640*360", "30", 1000, {}),
    (2306, "E72", "mp4sp", ".mp4", "NOKI", "320*240", "15", 384, {}),
    (2307, "N97", "mp4", ".mp4", "NOKI", "640*360", "30", 1000, {}),
    (2308, "N95", "mp4sp", ".mp4", "NOKI", "320*240", "30", 512, {}),
    (2309, "N73", "mp4sp", ".mp4", "NOKI", "320*240", "15", 384, {}),
])
cat(18, 0, [
    (2601, "Prime", "mp4sp", ".mp4", "LG  ", "400*240", "15", 384, {}),
    (2602, "enV touch VX11000", "mp4sp", ".mp4", "LG  ", "400*240", "15", 384, {}),
    (2603, "Xenon GR500", "mp4sp", ".mp4", "LG  ", "400*240", "15", 384, {}),
    (2604, "KP500", "mp4sp", ".mp4", "LG  ", "400*240", "15", 384, {}),
    (2605, "Quantum", "mp4", ".mp4", "LG  ", "800*480", "30", 1500, {}),
    (2607, "Bliss UX700", "mp4sp", ".mp4", "LG  ", "400*240", "15", 384, {}),
    (2608, "Spyder II LG840", "mp4sp", ".mp4", "LG  ", "400*240", "15", 384, {}),
    (2609, "Versa VX9600", "mp4sp", ".mp4", "LG  ", "400*240", "15", 384, {}),
    (2610, "GW820", "wmvlow", ".wmv", "WMV ", "800*480", "25", 768, {}),
    (2611, "Dare VX9700", "mp4sp", ".mp4", "LG  ", "400*240", "15", 384, {}),
    (2612, "Vu CU920", "mp4sp", ".mp4", "LG  ", "400*240", "15", 384, {}),
    (2613, "Tritan UX840", "mp4sp", ".mp4", "LG  ", "400*240", "15", 384, {}),
    (2614, "Incite CT810", "wmvlow", ".wmv", "WMV ", "400*240", "25", 512, {}),
])
cat(9, 0, [
    (2212, "PlayBook", "mp4", ".mp4", "BBRY", "1024*600", "30", 2000, {}),
    (2211, "Torch 9800", "mp4", ".mp4", "BBRY", "480*360", "30", 768, {}),
    (2200, "Tour series", "mp4", ".mp4", "BBRY", "480*360", "30", 768, {}),
    (2201, "Storm series", "mp4", ".mp4", "BBRY", "480*360", "30", 768, {}),
    (2202, "Bold series", "mp4", ".mp4", "BBRY", "480*320", "30", 768, {}),
    (2203, "Curve 8900", "mp4", ".mp4", "BBRY", "480*360", "30", 768, {}),
    (2204, "Curve 8500", "mp4", ".mp4", "BBRY", "320*240", "30", 512, {}),
    (2205, "Curve 8300", "mp4sp", ".mp4", "BBRY", "320*240", "15", 384, {}),
    (2206, "Curve 8310", "mp4sp", ".mp4", "BBRY", "320*240", "15", 384, {}),
    (2207, "Pearl Flip", "mp4sp", ".mp4", "BBRY", "240*180", "15", 256, {}),
    (2208, "Pearl 8800", "mp4sp", ".mp4", "BBRY", "320*240", "15", 384, {}),
    (2209, "Pearl 3G", "mp4", ".mp4", "BBRY", "320*240", "30", 512, {}),
    (2210, "Pearl 8100", "mp4sp", ".mp4", "BBRY", "240*180", "15", 256, {}),
])
cat(19, 0, [
    (2756, "Galaxy S X", "mp4", ".mp4", "SAMS", "800*480", "30", 1500, {}),
    (2707, "Fascinate", "mp4", ".mp4", "SAMS", "800*480", "30", 1500, {}),
    (2708, "Epic 4G ", "mp4", ".mp4", "SAMS", "800*480", "30", 1500, {}),
    (2709, "Mesmerize", "mp4", ".mp4", "SAMS", "800*480", "30", 1500, {}),
    (2710, "Intercept", "mp4", ".mp4", "SAMS", "400*240", "30", 512, {}),
    (2712, "Note x", "mp4", ".mp4", "SAMS", "1280*720", "30", 3000, {}),
    (2713, "Solstice", "mp4sp", ".mp4", "SAMS", "400*240", "15", 384, {}),
    (2714, "Reality", "mp4sp", ".mp4", "SAMS", "400*240", "15", 384, {}),
    (2715, "Mythic", "mp4sp", ".mp4", "SAMS", "400*240", "15", 384, {}),
    (2716, "Galaxy Tab", "mp4", ".mp4", "SAMS", "1024*600", "30", 2000, {}),
    (2717, "Focus ", "mp4", ".mp4", "SAMS", "800*480", "30", 1500, {}),
    (2701, "Galaxy S", "mp4", ".mp4", "SAMS", "800*480", "30", 1500, {}),
    (2702, "Captivate", "mp4", ".mp4", "SAMS", "800*480", "30", 1500, {}),
    (2703, "i7500", "mp4", ".mp4", "SAMS", "480*320", "30", 768, {}),
    (2704, "Behold", "mp4sp", ".mp4", "SAMS", "400*240", "15", 384, {}),
    (2705, "Moment", "mp4", ".mp4", "SAMS", "480*320", "30", 768, {}),
    (2706, "Galaxy Spica", "mp4", ".mp4", "SAMS", "480*320", "30", 768, {}),
])
cat(20, 0, [
    (2801, "XPERIA x10", "mp4", ".mp4", "SONE", "854*480", "30", 1500, {}),
    (2802, "Xperia X8", "mp4", ".mp4", "SONE", "480*320", "30", 768, {}),
    (2803, "Vivaz", "mp4", ".mp4", "SONE", "640*360", "30", 1000, {}),
])
cat(10, 0, [
    (1300, "PSP", "mp4", ".mp4", "PSP ", "480*272", "30", 768, {}),
    (1301, "PS3", "mp4", ".mp4", "PS3 ", "720*480", "30", 2500, {}),
    (1302, "PS3 HD", "mp4hd", ".mp4", "PS3 ", "1920*1080", "30", 8000, {}),
    (1303, "Xbox 360", "wmv", ".wmv", "XBOX", "720*480", "30", 2500, {}),
    (1304, "Xbox 360 HD", "mp4hd", ".mp4", "XBOX", "1280*720", "30", 6000, {}),
    (1305, "Wii", "mjpeg", ".avi", "WII ", "640*480", "30", 4000,
     dict(desc="Motion JPEG AVI for the Wii Photo Channel")),
    (1306, "NDS", "nds", ".avi", "NDS ", "256*192", "15", 256,
     dict(desc="Small MPEG-4 AVI for media players on the Nintendo DS")),
])
cat(12, 0, [
    (2018, "Dell Venue Pro", "mp4", ".mp4", "DELL", "800*480", "30", 1500, {}),
    (2019, "Dell Streak", "mp4", ".mp4", "DELL", "800*480", "30", 1500, {}),
    (2000, "Nexus one", "mp4", ".mp4", "NEXS", "800*480", "30", 1500, {}),
    (2002, "3GP", "h263", ".3gp", "3GP ", "176*144", "15", 128,
     dict(desc="3GP video for older mobile phones")),
    (2003, "3GP2", "h263", ".3g2", "3G2 ", "176*144", "15", 128,
     dict(desc="3GPP2 video for CDMA mobile phones")),
    (2004, "Pocket PC", "wmvlow", ".wmv", "WMV ", "320*240", "25", 384,
     dict(desc="Windows Media video for Pocket PC")),
    (2005, "Palm Pre", "mp4", ".mp4", "PALM", "480*320", "30", 768, {}),
    (2006, "HP IPAQ", "wmvlow", ".wmv", "WMV ", "320*240", "25", 384, {}),
    (2007, "Palm Pixi", "mp4", ".mp4", "PALM", "320*240", "30", 512, {}),
])
cat(11, 0, [
    (1400, "Zune", "mp4", ".mp4", "ZUNE", "320*240", "30", 768, {}),
    (1401, "Zune HD", "mp4", ".mp4", "ZUNE", "480*272", "30", 1200, {}),
])
cat(14, 0, [
    (1705, "Creative ZiiO 10", "mp4", ".mp4", "ZEN ", "1024*600", "30", 2000, {}),
    (1706, "ZCreative ZiiO 7", "mp4", ".mp4", "ZEN ", "800*480", "30", 1500, {}),
    (1700, "X-Fi", "avilow", ".avi", "AVI ", "320*240", "30", 768, {}),
    (1701, "X-Fi2", "avilow", ".avi", "AVI ", "480*272", "30", 1000, {}),
    (1702, "VPLUS", "avilow", ".avi", "AVI ", "320*240", "30", 512, {}),
    (1703, "Creative Vision", "avilow", ".avi", "AVI ", "640*480", "30", 1000, {}),
    (1704, "Creative MX", "avilow", ".avi", "AVI ", "320*240", "30", 512, {}),
])
cat(13, 0, [
    (1608, "101 internet tablet", "mp4", ".mp4", "ARCH", "1024*600", "30", 2000, {}),
    (1609, "70 internet tablet", "mp4", ".mp4", "ARCH", "800*480", "30", 1500, {}),
    (1610, "43 internet tablet", "mp4", ".mp4", "ARCH", "854*480", "30", 1500, {}),
    (1611, "28 internet tablet", "mp4", ".mp4", "ARCH", "320*240", "30", 768, {}),
    (1612, "7 home tablet", "mp4", ".mp4", "ARCH", "800*480", "30", 1500, {}),
    (1613, "5 internet tablet", "mp4", ".mp4", "ARCH", "800*480", "30", 1500, {}),
    (1614, "3 vision(AVI)", "avilow", ".avi", "AVI ", "400*240", "30", 768, {}),
    (1602, "605/704/705", "avi", ".avi", "AVI ", "800*480", "30", 1500, {}),
    (1603, "504/604", "avi", ".avi", "AVI ", "480*272", "30", 1000, {}),
    (1604, "404/405", "avilow", ".avi", "AVI ", "320*240", "30", 768, {}),
    (1605, "AV500/AV700", "avi", ".avi", "AVI ", "640*480", "30", 1200, {}),
    (1606, "105", "avilow", ".avi", "AVI ", "176*144", "15", 192, {}),
    (1607, "Player", "avilow", ".avi", "AVI ", "320*240", "30", 768, {}),
])
cat(15, 0, [
    (1500, "E200 serise", "wmvlow", ".wmv", "WMV ", "220*176", "20", 384,
     dict(desc="Windows Media video for SanDisk Sansa e200 series")),
    (1501, "View", "wmvlow", ".wmv", "WMV ", "320*240", "30", 512, {}),
    (1502, "Fuze", "avilow", ".avi", "AVI ", "220*176", "20", 384, {}),
])
cat(16, 0, [
    (2500, "SONY Walkman", "mp4", ".mp4", "SONY", "320*240", "30", 768, {}),
    (2501, "Dell Player", "wmvlow", ".wmv", "WMV ", "320*240", "30", 768, {}),
    (2502, "iRiver P7", "avilow", ".avi", "AVI ", "480*272", "30", 1000, {}),
    (2503, "iRiver SPINN", "avilow", ".avi", "AVI ", "400*240", "30", 768, {}),
    (2504, "iRiver E100", "avilow", ".avi", "AVI ", "220*176", "20", 384, {}),
])

cat(22, 0, [
    (3000, "H.264 Mobile", "phone264", ".mp4", "MP4 ", "1920*1080", KEEP_SRC, 6000,
     dict(icon="IconPhoneH264", desc="H.264 MP4 up to 1080p with AAC sound, for any phone or tablet")),
    (3001, "HEVC Mobile", "phone265", ".mp4", "MP4 ", "1920*1080", KEEP_SRC, 4000,
     dict(icon="IconPhoneHEVC", desc="HEVC MP4 up to 1080p with AAC sound, half the size of H.264")),
    (3002, "4K TV", "tv4k", ".mp4", "MP4 ", "3840*2160", KEEP_SRC, 20000,
     dict(icon="IconTV4K", FormatType="1", desc="HEVC Main 10 MP4 at 3840x2160 for 4K televisions")),
    (3003, "Web VP9", "webvp9", ".webm", "WEBM", "1920*1080", KEEP_SRC, 3000,
     dict(icon="IconWebVP9", FormatType="2", desc="VP9 and Opus in WebM for web pages, up to 1080p")),
    (3004, "Web AV1", "webav1", ".webm", "WEBM", "1920*1080", KEEP_SRC, 2000,
     dict(icon="IconWebAV1", FormatType="2", desc="AV1 and Opus in WebM for web pages, up to 1080p")),
    (3005, "Share 720p", "share", ".mp4", "MP4 ", "1280*720", KEEP_SRC, 900,
     dict(icon="IconShare720", FormatType="2", desc="Small 720p H.264 MP4 to send, about 7.5 MB a minute")),
    (3006, "FLAC Lossless", "flacsrc", ".flac", "FLAC", None, None, None,
     dict(icon="IconFlacLossless", FormatType="3",
          desc="FLAC lossless sound at the source's own sample rate and channels")),
    (3007, "Opus Audio", "opus", ".opus", "OPUS", None, None, None,
     dict(icon="IconOpus", FormatType="3", desc="Opus sound in an Ogg file, small at any quality")),
])

# The catalogue file groups its entries in this order of category ids; the current targets
# follow the classic 214 profiles, which stay as they were.
FILE_ORDER = [1, 1003, 3, 2, 10, 11, 15, 13, 14, 5, 7, 12, 6, 9, 8, 4, 16, 18, 19, 20, 21, 22]

# --- derived text ------------------------------------------------------------------------------
CODEC_WORDS = {
    "libx264": "H.264", "HAVC": "H.264", "mpeg4": "MPEG-4", "m4v": "MPEG-4", "libxvid": "Xvid",
    "msmpeg4": "MS MPEG-4", "wmv2": "Windows Media", "wmv1": "Windows Media", "vp8": "VP8",
    "dvvideo": "DV", "mpeg1video": "MPEG-1", "mpeg2video": "MPEG-2", "flv": "Flash",
    "h263": "H.263", "mjpeg": "Motion JPEG",
}
AUDIO_WORDS = {
    "mp3": "MP3", "libvo_aacenc": "AAC", "ac3": "AC-3", "wmav2": "Windows Media Audio",
    "pcm_s16le": "uncompressed PCM", "pcm_s16be": "uncompressed PCM", "vorbis": "Ogg Vorbis",
    "flac": "FLAC lossless", "ape": "APE lossless",
}
CATEGORY_TITLE = {c[0]: c[1] for c in CATEGORIES}
BRAND = {5: "", 6: "HTC ", 7: "Motorola ", 8: "Nokia ", 18: "LG ", 9: "BlackBerry ",
         19: "Samsung ", 20: "Sony Ericsson ", 10: "", 12: "", 11: "", 14: "Creative ",
         13: "Archos ", 15: "SanDisk Sansa ", 16: ""}
ICON_BRAND = {5: "", 6: "HTC", 7: "Motorola", 8: "Nokia", 18: "LG", 9: "BlackBerry",
              19: "Samsung", 20: "SonyEricsson", 10: "", 12: "", 11: "", 14: "Creative",
              13: "Archos", 15: "Sansa", 16: ""}


def description(catid, name, pr, ext, size, extra):
    if "desc" in extra:
        return extra["desc"]
    vword = CODEC_WORDS.get(pr["venc"].strip(), "")
    aword = AUDIO_WORDS.get(pr["aenc"].strip(), "")
    if not vword:
        return "%s audio file (%s)" % (aword, ext)
    kind = "%s video (%s)" % (vword, ext)
    if catid == 21:
        layout = "red/cyan anaglyph" if extra["d3"] == 1 else "side by side"
        return "3D %s, %s, %s" % (kind, layout, size.replace("*", "x"))
    if catid in BRAND:
        device = BRAND[catid] + name.strip()
        if name.lower().startswith(BRAND[catid].lower().strip()) and BRAND[catid]:
            device = name.strip()
        return "%s for %s, %s" % (kind, device, size.replace("*", "x"))
    return "%s with %s sound, %s" % (kind, aword or "the container's", size.replace("*", "x"))


def icon_name(catid, name, extra):
    if "icon" in extra:
        return extra["icon"]
    model = "".join(ch for ch in name if ch.isalnum() or ch == "/")
    return "Icon" + ICON_BRAND[catid] + model


def size_list(catid, pr, size):
    # A device offers only what fits its screen; format profiles offer the common sizes of
    # their kind (HD from 720p up).
    w, h = (int(v) for v in size.split("*")) if catid in BRAND else (99999, 99999)
    least = (0, 0)
    if catid not in BRAND and pr["sizes"] is SIZES:
        least = (1280, 720) if catid in (3, 21) else (320, 240)

    def fits_in(s):
        sw, sh = (int(v) for v in s.split("*"))
        return least[0] <= sw <= w and least[1] <= sh <= h

    fits = [s for s in pr["sizes"] if fits_in(s)]
    if size not in fits:
        fits.append(size)
    return sorted(set(fits), key=lambda s: tuple(int(v) for v in s.split("*")))


def bitrate_list(pr, kbps):
    rates = sorted(set(pr["vbrs"]) | {kbps})
    # Top rates of the HD tier are written without the blank, as the dialog reads both forms.
    return ",".join(("%dkbps" if r >= 15000 else "%d kbps") % r for r in rates)


def fps_default(fps):
    return {"0": 0, "15": 15000, "20": 20000, "23.97": 23970, "24": 24000, "25": 25000,
            "29.97": 29970, "30": 30000}[fps]


def fps_list(pr, fps):
    text = pr["fps"]
    if fps == "0":
        return KEEP + text
    shown = {"15": "15 fps", "20": "20 fps", "24": "24 fps", "25": "25 fps", "30": "30 fps"}[fps]
    assert shown in text.split(","), (fps, text)
    return text


def esc(text):
    return (text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
            .replace('"', "&quot;"))


def element(indent, tag, text):
    text = str(text)
    if text == "":
        return "%s<%s/>" % (" " * indent, tag)
    return "%s<%s>%s</%s>" % (" " * indent, tag, esc(text), tag)


def format_entries():
    out = []
    for catid in FILE_ORDER:
        ftype, rows = ROWS[catid]
        for (pid, name, key, ext, fourcc, size, fps, kbps, extra) in rows:
            pr = P[key]
            assert len(fourcc) == 4, fourcc
            is_audio = size is None
            venc = pr["venc"]
            attrs = [
                ("id", str(pid)), ("Enabled", "True"), ("skip", extra.get("skip", "True")),
                ("icon", icon_name(catid, name, extra)), ("categoryid", str(catid)),
                ("FourCC", fourcc), ("FormatType", extra.get("FormatType", str(ftype))),
                ("Format3Dtype", str(extra.get("d3", 0))), ("Format", ext),
                ("SupportCUDA", "-1" if venc in ("libx264", "HAVC") else "0"),
            ]
            width, height = (0, 0) if is_audio else (int(v) for v in size.split("*"))
            enc = [
                ("Interpolation", 0), ("ResizeStyle", 1), ("SampleRate", pr["srate"]),
                ("Width", width), ("Height", height), ("AudioEncoder", pr["aenc"]),
                ("VideoEncoder", venc), ("Channels", pr["channels"]),
                ("FrameRate", 0 if is_audio else fps_default(fps)),
                ("AudioBitrate", pr["abitrate"]),
                ("VideoBitrate", 0 if is_audio else kbps * 1000),
                ("Formate", extra.get("Formate", "0")), ("Norm", extra.get("Norm", "0")),
                ("VideoVBR", 0), ("AudioVBR", 0), ("SplitStyle", 0), ("SplitSize", 0),
            ]
            out.append("  <FormatInfo %s>" % " ".join('%s="%s"' % (k, esc(v)) for k, v in attrs))
            out.append(element(4, "name", name))
            out.append(element(4, "description", description(catid, name, pr, ext, size, extra)))
            out.append("    <EncParam>")
            out.extend(element(6, k, v) for k, v in enc)
            out.append("    </EncParam>")
            out.append(element(4, "Resolution", "" if is_audio else ",".join(size_list(catid, pr, size))))
            out.append(element(4, "FrameRate", "" if is_audio else fps_list(pr, fps)))
            out.append(element(4, "VideoBitrate", "" if is_audio else bitrate_list(pr, kbps)))
            out.append(element(4, "VideoBitrateLevel", ""))
            out.append(element(4, "AudioBitrate", pr["ablist"]))
            if not extra.get("noAudioBitrateLevel"):
                out.append(element(4, "AudioBitrateLevel", ""))
            out.append(element(4, "SampleRate", pr["srlist"]))
            out.append(element(4, "Channel", pr["chlist"]))
            out.append(element(4, "VideoEnclist", pr["venclist"]))
            out.append(element(4, "AudioEnclist", pr["aenclist"]))
            out.append("  </FormatInfo>")
    return out


def format_dat():
    return "\r\n".join(["<Product>"] + format_entries() + ["</Product>", ""])


def profile_dat():
    lines = ["<profile>"]
    for (cid, title, ctype, icon, cls, back, font, skip) in CATEGORIES:
        attrs = [("id", str(cid)), ("title", title), ("type", ctype), ("icon", icon),
                 ("class", cls), ("BackColor", back), ("FontColor", font)]
        if skip:
            attrs.append(("skip", skip))
        lines.append("  <category %s/>" % " ".join('%s="%s"' % (k, esc(v)) for k, v in attrs))
    return "\r\n".join(lines + ["</profile>", ""])


def upc_xml():
    # Laid out the way the program's XML library prints it, so that the first save keeps the look.
    groups = [("UserProfiles", ["Custom"]), ("DVDProfiles", ["DVD"]),
              ("FormatsProfiles", ["Format"]), ("DeviceProfiles", ["Device"])]
    lines = ["<Config>"]
    for group, classes in groups:
        lines.append("    <%s>" % group)
        for (cid, title, ctype, icon, cls, _b, _f, _s) in CATEGORIES:
            if cls not in classes or ctype == "more":
                continue  # "Get More Profiles" has nothing to offer here
            head = '        <Category title="%s" icon="%s"' % (esc(title), esc(icon))
            if ctype == "recent":
                ids = [FIRST_RECENT]
                entries = ['            <Format id="%d"/>' % i for i in ids]
            else:
                ids = [r[0] for r in ROWS.get(cid, (0, []))[1]]
                entries = ['            <Format id="%d" skip="false"/>' % i for i in ids]
            if not entries:
                lines.append(head + "/>")
                continue
            lines.append(head + ">")
            lines.extend(entries)
            lines.append("        </Category>")
        lines.append("    </%s>" % group)
    lines.append("</Config>")
    return "\n".join(lines) + "\n"


def check():
    ids = [r[0] for _t, rows in ROWS.values() for r in rows]
    assert len(ids) == 214 + len(ROWS[22][1]) and len(set(ids)) == len(ids), len(ids)
    assert sorted(ROWS) == sorted(FILE_ORDER)
    assert FIRST_RECENT in ids


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(text.encode("ascii"))


def main():
    check()
    here = os.path.dirname(os.path.abspath(__file__))
    outdir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources")
    write(os.path.join(outdir, "res", "Format.dat"), format_dat())
    write(os.path.join(outdir, "res", "Profile.dat"), profile_dat())
    write(os.path.join(outdir, "upc.xml"), upc_xml())


if __name__ == "__main__":
    main()
