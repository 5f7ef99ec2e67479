#!/usr/bin/env python3
"""Archives made by other tools for the restore tests.

Usage: make_zip_fixtures.py FOLDER
Writes FOLDER/tree (the files the archives hold) and one archive per way of
writing it: Python's zipfile stored, deflated, with ZIP64 records forced and
with data descriptors; Info-ZIP's zip, when it is installed, plain, with
ZIP64 forced and streamed (data descriptors).
"""
import io
import os
import shutil
import struct
import subprocess
import sys
import zipfile
import zlib

FILES = {
    "Lists.ini": "\ufeff[BarList]\r\n工作=工作_List.ini\r\n".encode("utf-8"),
    "工作_List.ini": ("[常用]\r\n" + "".join(f"项目{i}=C:\\程序\\{i}.exe\r\n" for i in range(200))).encode("utf-16-le"),
    "Run_Record/2024-01-02.txt": b"",
    "子目录/深/a.ini": bytes(range(256)) * 3,
}
FOLDERS = ["空目录/"]


class Unseekable(io.RawIOBase):
    """A stream zipfile cannot seek in, so it writes data descriptors."""

    def __init__(self, target):
        self.target = target

    def writable(self):
        return True

    def write(self, data):
        return self.target.write(data)


def write_tree(root):
    for name, data in FILES.items():
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    for folder in FOLDERS:
        os.makedirs(os.path.join(root, folder), exist_ok=True)


def python_archive(path, method, zip64=False):
    with zipfile.ZipFile(path, "w", compression=method, compresslevel=6 if method else None) as z:
        for folder in FOLDERS:
            z.writestr(folder, b"")
        for name, data in FILES.items():
            info = zipfile.ZipInfo(name, date_time=(2024, 1, 2, 3, 4, 6))
            info.compress_type = method
            with z.open(info, "w", force_zip64=zip64) as f:
                f.write(data)


def python_streamed(path):
    with open(path, "wb") as out:
        with zipfile.ZipFile(Unseekable(out), "w", compression=zipfile.ZIP_DEFLATED) as z:
            for name, data in FILES.items():
                z.writestr(name, data)
            for folder in FOLDERS:
                z.writestr(folder, b"")


def unicode_path_archive(path):
    """Names in Info-ZIP's Unicode path field: one that matches its stored
    name, one whose checksum does not (the stored name counts then)."""
    with zipfile.ZipFile(path, "w") as z:
        for stored, crc_of in (("XXXX.ini", b"XXXX.ini"), ("YYYY.ini", b"other")):
            info = zipfile.ZipInfo(stored)
            field = struct.pack("<BI", 1, zlib.crc32(crc_of)) + "工作.ini".encode("utf-8")
            info.extra = struct.pack("<HH", 0x7075, len(field)) + field
            z.writestr(info, stored.encode())


def info_zip(root, path, *options, stream=False):
    names = sorted(os.listdir(root))
    # zip marks names as UTF-8 only when the locale says they are.
    env = dict(os.environ, LC_ALL="C.UTF-8")
    if stream:
        # Through a pipe, which zip cannot seek in: data descriptors.
        made = subprocess.run(["zip", "-q", "-r", "-X", *options, "-", *names], cwd=root,
                              env=env, stdout=subprocess.PIPE, check=True)
        with open(path, "wb") as out:
            out.write(made.stdout)
    else:
        subprocess.run(["zip", "-q", "-r", "-X", *options, path, *names], cwd=root, env=env,
                       check=True)


def main():
    folder = sys.argv[1]
    tree = os.path.join(folder, "tree")
    shutil.rmtree(tree, ignore_errors=True)
    write_tree(tree)
    python_archive(os.path.join(folder, "python_stored.zip"), zipfile.ZIP_STORED)
    python_archive(os.path.join(folder, "python_deflated.zip"), zipfile.ZIP_DEFLATED)
    python_archive(os.path.join(folder, "python_zip64.zip"), zipfile.ZIP_DEFLATED, zip64=True)
    python_streamed(os.path.join(folder, "python_streamed.zip"))
    unicode_path_archive(os.path.join(folder, "unicode_path.zip"))
    if shutil.which("zip"):
        info_zip(tree, os.path.abspath(os.path.join(folder, "infozip.zip")))
        info_zip(tree, os.path.abspath(os.path.join(folder, "infozip_zip64.zip")), "-fz")
        info_zip(tree, os.path.abspath(os.path.join(folder, "infozip_streamed.zip")), stream=True)


if __name__ == "__main__":
    main()
