#!/usr/bin/env python3
"""Writes the hand-made seeds of the fuzz corpus (tests/fuzz/corpus/<target>/).

Run it from anywhere after changing a seed below; inputs the fuzzer found are added to the corpus
by tools/fuzz.sh and are not made here. The formats are described at the top of each target.
"""
import json
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus")
CONTENT = os.path.join(HERE, "..", "..", "content")

# --- saved_state: the key table's fixed places (FuzzSavedState.cpp checks they hold) ---
FIXED = ["level", "kinhnghiem", "kinhnghiemmax", "coin", "diamond", "dangbaykinhnghiem", "dangbaycoin",
         "dangbaydiamond", "thuongvideo", "thoigiancuoi", "music", "sound", "slphanbon1", "slphanbon2", "slnuoc1",
         "slnuoc2", "slmorong", "slodat", "move", "chonhatgiong", "chonnhamay", "hiendialog", "choncay",
         "choncaynongsan", "huongdan", "daydailymission", "bonus", "day", "received", "ActiveMissions",
         "Accomplished"]
NAMES = ["odat%d" % n for n in range(14)] + ["odat99999", "CayTao", "NhaMayBot"]
OBJECT = ["x", "y", "quay", "id", "time", "timethuc", "slvatnuoi", "slthucan", "slsp", "timethoat", "slmatong",
          "soosanxuat", "dangsanxuat", "sanxuatxong"]


def key(name):
    if name in FIXED:
        return FIXED.index(name)
    for q, prefix in enumerate(OBJECT):
        for p, n in enumerate(NAMES):
            if name == prefix + n:
                return len(FIXED) + p * 28 + q
    if name.startswith("slnongsan"):
        return len(FIXED) + len(NAMES) * 28 + int(name[len("slnongsan"):])
    raise KeyError(name)


def rec(name, value):
    k = struct.pack(">H", key(name))
    if isinstance(value, int):
        return k + b"\xc0" + struct.pack(">i", value)  # an int written out
    return k + value  # a value code of the tables


NAN, INF, ONE = bytes([0x40 | 5]), bytes([0x40 | 6]), bytes([0x40 | 2])
FAR_FUTURE = bytes([0x80 | 15])  # "9999-12-31T23:59:59"
END = b"\xff\xff"
I32MAX, I32MIN = 2**31 - 1, -2**31
# Action bytes (FuzzActions.h): 0 odat0, 3 odat6, 4 CayTao, 5 NhaMayBot, 10 btnShop, 11 btnKho,
# 12 btnFunction, 13 its buy-plot button, 15 btnDailyQuest, 20 MoRong0, 21 the move panel's yes.
SAVED_STATE = {
    "new_game": b"\x01",
    "empty_store": b"\x00",
    "tutorial_done": b"\x03",
    "vietnamese_new_year": bytes([0x01 | 0x04 | 0x08]),
    "plot_count_100000": b"\x03" + rec("slodat", 100000) + END + bytes([0, 12, 13]),
    "plot_count_negative": b"\x03" + rec("slodat", -1) + END + bytes([12, 13, 21]),
    "values_at_int_limit": b"\x03" + rec("coin", I32MAX) + rec("diamond", I32MAX) + rec("kinhnghiem", I32MAX)
    + rec("level", I32MAX) + rec("slnongsan1", I32MAX) + rec("dangbaycoin", I32MAX)
    + rec("dangbaykinhnghiem", I32MAX) + END + bytes([10, 11, 0]),
    "values_at_int_minimum": b"\x03" + rec("coin", I32MIN) + rec("diamond", I32MIN) + rec("kinhnghiemmax", 0)
    + rec("slphanbon1", I32MIN) + END + bytes([0, 4, 10]),
    "nan_position": b"\x03" + rec("slodat", 7) + rec("xodat6", NAN) + rec("yodat6", ONE) + rec("xCayTao", INF)
    + rec("yNhaMayBot", NAN) + END + bytes([3, 4]),
    "tutorial_step_12": b"\x01" + rec("huongdan", 12) + END + bytes([0]),
    "expansions_2_pow_30": b"\x03" + rec("slmorong", 2**30) + END + bytes([20, 12, 13]),
    "plot_crop_out_of_range": b"\x03" + rec("idodat0", 100000) + rec("timeodat0", I32MIN)
    + rec("timethucodat0", I32MAX) + END + bytes([0, 0]),
    "last_seen_far_future": b"\x03" + rec("thoigiancuoi", FAR_FUTURE) + rec("daydailymission", 367) + END
    + bytes([15]),
    "reopened_after_a_purchase": bytes([0x03 | 0x20]) + rec("coin", 100000) + END + bytes([12, 13, 21, 10]),
    "factory_queue_damaged": b"\x03" + rec("dangsanxuatNhaMayBot", I32MAX) + rec("sanxuatxongNhaMayBot", 100000)
    + rec("soosanxuatNhaMayBot", -1) + END + bytes([5, 5]),
}

# --- content: byte 0 the file (FuzzContent.cpp's kFiles), then its text ---
FILES = ["catalogues/DataNongSan.json", "catalogues/DataCayLauNam.json", "catalogues/DataVatNuoi.json",
         "catalogues/DataNhaMay.json", "catalogues/DataVpNhaMay.json", "catalogues/DataTrangTri.json",
         "catalogues/DataMission.json", "catalogues/LenCap.json", "catalogues/DailyQuest.json",
         "catalogues/DailyBonus.json", "catalogues/SupplyCards.json", "catalogues/FactorySlots.json",
         "texts/notices.json", "layout/farm.json"]


def content_seeds():
    seeds = {}
    for i, f in enumerate(FILES):
        with open(os.path.join(CONTENT, f), "rb") as fh:
            text = fh.read()
        base = os.path.splitext(os.path.basename(f))[0]
        seeds[base] = bytes([i]) + text
        j = json.loads(text)
        # Each catalogue's one table emptied, as by mistake.
        if f.startswith("catalogues/") and len(j) == 1 and isinstance(next(iter(j.values())), list):
            seeds[base + "_emptied"] = bytes([i]) + json.dumps({next(iter(j)): []}).encode()
    seeds["DataNongSan_cut_off"] = bytes([0]) + b'{"data": ['
    seeds["farm_layout_empty_object"] = bytes([FILES.index("layout/farm.json")]) + b"{}"
    return seeds


SCENARIO_SCRIPT = {
    "every_command": b"""# one of each
screen 1280x720
clock 2026-06-01T08:00:00
lang vi
fresh
start
wait 1.5
frames 10
tap odat0
press @1.5,-2
move screen:640,360
release
back
drag odat0 odat1 DialogMove/0/0
set coin int 2147483647
set name string two words # kept
set x float -1e30
delete coin
dump sl
expect coin >= 0
expect-missing huongdan
expect-shown GUI2
expect-hidden btnTick
expect-absent odat99
expect-text txtCoin 2,000 #
expect-picture odat0/0 none
expect-notice 3
expect-camera still
expect-over banTay odat0
shot out.png
video fail-first 2
quit
start loading
kill
restart
""",
    "wait_nan": b"start\nwait nan\n",
    "wait_huge": b"start\nwait 1e300\n",
    "point_past_float": b"start\ntap @1e300,0\n",
    "set_int_past_limit": b"set coin int 2147483648\n",
    "wheel_nan": b"start\nwheel odat0 nan\n",
    "wheel_past_float": b"start\nwheel odat0 1e300\n",
    "crlf_and_comments": b"start\r\n  # a comment\r\ntap  odat0   # aside\r\n\r\n",
}

OPTIONS = {
    "window_run": b"--lang\0vi\0--store\0/tmp/x.db\0--window\x001280x720\0--quit-after\x0060",
    "scenario_run": b"--headless\0--scenario\0a.scn\0--disk-limit\x001048576\0--video\0fail-first:2\0--video\0length:5",
    "screenshot": b"--screenshot\0a.png\0--frames\x003\0--fresh\0--demo",
    "video_nan": b"--headless\0--scenario\0a.scn\0--video\0fill:nan",
    "window_past_int": b"--window\x0099999999999x720",
}


def write(target, seeds):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(folder, name), "wb") as fh:
            fh.write(data)


write("saved_state", SAVED_STATE)
write("content", content_seeds())
write("scenario_script", SCENARIO_SCRIPT)
write("options", OPTIONS)
